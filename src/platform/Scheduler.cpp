#include "platform/Scheduler.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimerEvent>
#include <QTimer>

#include <unordered_map>

namespace zc {

namespace {

// One Qt timer per task, on one object: a task costs a timer registration, not an object of its
// own; a timer that fires or is cancelled is killed and forgotten. Task ids are never reused, so
// a late cancel() of a task that ran cannot reach a later task that got the same Qt timer id.
class RealScheduler : public QObject, public Scheduler {
public:
    RealScheduler() { clock_.start(); }

    TaskId after(int ms, std::function<void()> task) override {
        const TaskId id = next_++;
        const int timer = startTimer(ms < 0 ? 0 : ms, Qt::PreciseTimer);
        if (timer == 0) {
            // No timer to be had: run it from the event loop as soon as it can.
            QTimer::singleShot(0, this, [this, id] { Run(id); });
        } else {
            byTimer_.emplace(timer, id);
        }
        tasks_.emplace(id, Task{timer, std::move(task)});
        return id;
    }

    void cancel(TaskId id) override {
        auto it = tasks_.find(id);
        if (it == tasks_.end())
            return;
        if (it->second.timer != 0) {
            killTimer(it->second.timer);
            byTimer_.erase(it->second.timer);
        }
        tasks_.erase(it);
    }

    int64_t nowMs() const override { return clock_.elapsed(); }

protected:
    void timerEvent(QTimerEvent* e) override {
        const int timer = e->timerId();
        killTimer(timer);
        auto it = byTimer_.find(timer);
        if (it == byTimer_.end())
            return;
        const TaskId id = it->second;
        byTimer_.erase(it);
        Run(id);
    }

private:
    struct Task {
        int timer;
        std::function<void()> run;
    };

    void Run(TaskId id) {
        auto it = tasks_.find(id);
        if (it == tasks_.end())
            return;
        // The task may schedule or cancel others, or destroy this scheduler's owner's state; it
        // runs last and touches nothing of ours afterwards.
        std::function<void()> run = std::move(it->second.run);
        tasks_.erase(it);
        run();
    }

    std::unordered_map<TaskId, Task> tasks_;
    std::unordered_map<int, TaskId> byTimer_;
    TaskId next_ = 1;
    QElapsedTimer clock_;
};

} // namespace

std::unique_ptr<Scheduler> MakeRealScheduler() {
    return std::make_unique<RealScheduler>();
}

Scheduler::TaskId VirtualScheduler::after(int ms, std::function<void()> task) {
    const TaskId id = next_++;
    const int64_t due = now_ + (ms < 0 ? 0 : ms);
    tasks_.emplace(Key{due, id}, std::move(task));
    dueOf_.emplace(id, due);
    return id;
}

void VirtualScheduler::cancel(TaskId id) {
    auto it = dueOf_.find(id);
    if (it == dueOf_.end())
        return;
    tasks_.erase(Key{it->second, id});
    dueOf_.erase(it);
}

void VirtualScheduler::runDue(int64_t until) {
    while (!tasks_.empty() && tasks_.begin()->first.due <= until) {
        auto it = tasks_.begin();
        const Key key = it->first;
        std::function<void()> task = std::move(it->second);
        tasks_.erase(it);
        dueOf_.erase(key.id);
        if (key.due > now_)
            now_ = key.due;
        task();
    }
}

void VirtualScheduler::advance(int64_t ms) {
    const int64_t target = now_ + (ms < 0 ? 0 : ms);
    runDue(target);
    now_ = target;
}

void VirtualScheduler::runUntilIdle(int64_t limitMs) {
    const int64_t limit = now_ + (limitMs < 0 ? 0 : limitMs);
    runDue(limit);
    if (!tasks_.empty())
        now_ = limit;
}

} // namespace zc
