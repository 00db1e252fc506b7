// Every wait, pace and timer of the link and its workers goes through a Scheduler, on the GUI
// thread. The real one uses QTimer; VirtualScheduler runs on virtual time so that tests of slow
// exchanges take milliseconds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace zc {

class Scheduler {
public:
    using TaskId = uint64_t;
    virtual ~Scheduler() = default;
    // Runs `task` once on the GUI thread after `ms` milliseconds; returns an id for cancel().
    virtual TaskId after(int ms, std::function<void()> task) = 0;
    // Cancels a pending task; harmless for an id that already ran or was cancelled.
    virtual void cancel(TaskId id) = 0;
    // Milliseconds since an arbitrary start.
    virtual int64_t nowMs() const = 0;
};

// QTimer-based scheduler for the running program.
std::unique_ptr<Scheduler> MakeRealScheduler();

// Virtual time: nothing runs until advance() moves the clock; tasks run in time order, those due
// at the same time in the order they were scheduled. Tasks may schedule further tasks.
class VirtualScheduler : public Scheduler {
public:
    TaskId after(int ms, std::function<void()> task) override;
    void cancel(TaskId id) override;
    int64_t nowMs() const override { return now_; }
    // Moves the clock forward by `ms`, running every task that falls due on the way.
    void advance(int64_t ms);
    // Runs tasks until none is pending or `limitMs` of virtual time has passed.
    void runUntilIdle(int64_t limitMs = 3600 * 1000);
    size_t pending() const { return tasks_.size(); }

private:
    // Runs the tasks due at or before `until`, in time order, moving the clock to each.
    void runDue(int64_t until);
    struct Key {
        int64_t due;
        TaskId id;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : id < o.id; }
    };
    std::map<Key, std::function<void()>> tasks_;
    std::map<TaskId, int64_t> dueOf_;
    int64_t now_ = 0;
    TaskId next_ = 1;
};

}  // namespace zc
