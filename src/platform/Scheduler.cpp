#include "platform/Scheduler.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <unordered_map>

namespace zc {

namespace {

// Single-shot QTimers keyed by id; a timer that fires or is cancelled is forgotten and deleted.
class RealScheduler : public Scheduler {
public:
    RealScheduler() { clock_.start(); }
    ~RealScheduler() override {
        for (auto& [id, timer] : timers_)
            delete timer;
    }

    TaskId after(int ms, std::function<void()> task) override {
        const TaskId id = next_++;
        auto* timer = new QTimer;
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, task = std::move(task)]() {
            auto it = timers_.find(id);
            if (it == timers_.end())
                return;
            QTimer* t = it->second;
            timers_.erase(it);
            t->deleteLater();
            // The task may schedule or cancel others, or destroy this scheduler's owner's
            // state; it runs last and touches nothing of ours afterwards.
            auto run = task;
            run();
        });
        timers_.emplace(id, timer);
        timer->start(ms < 0 ? 0 : ms);
        return id;
    }

    void cancel(TaskId id) override {
        auto it = timers_.find(id);
        if (it == timers_.end())
            return;
        it->second->stop();
        it->second->deleteLater();
        timers_.erase(it);
    }

    int64_t nowMs() const override { return clock_.elapsed(); }

private:
    std::unordered_map<TaskId, QTimer*> timers_;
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
