#include "ui/IntervalTimer.h"

namespace zc {

IntervalTimer::IntervalTimer(const QString& name, Scheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler) {
    setObjectName(name);
}

IntervalTimer::~IntervalTimer() { scheduler_.cancel(task_); }

void IntervalTimer::setInterval(int ms) {
    if (ms < 0) ms = 0;
    if (ms == interval_) return;
    start(ms);
}

void IntervalTimer::start(int ms) {
    scheduler_.cancel(task_);
    task_ = 0;
    interval_ = ms < 0 ? 0 : ms;
    Arm();
}

void IntervalTimer::Arm() {
    if (interval_ <= 0) return;
    task_ = scheduler_.after(interval_, [this] {
        task_ = 0;
        Arm();  // the next tick is counted from this one; a handler may stop or restart it
        emit timeout();
    });
}

}  // namespace zc
