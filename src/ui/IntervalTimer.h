// A repeating timer on the Scheduler (so tests run it on virtual time) that behaves like the
// timer component the forms were designed with: setting a new non-zero interval runs it and
// starts the count again, setting the interval it already has changes nothing, and an interval
// of 0 stops it. start(ms) and stop() are there for code written against QTimer.
#pragma once

#include <QObject>

#include "platform/Scheduler.h"

namespace zc {

class IntervalTimer : public QObject {
    Q_OBJECT
public:
    IntervalTimer(const QString& name, Scheduler& scheduler, QObject* parent);
    ~IntervalTimer() override;

    void setInterval(int ms);
    int interval() const { return interval_; }
    bool isActive() const { return interval_ > 0; }
    // Runs the timer with this interval, starting the count again even when it is unchanged.
    void start(int ms);
    void stop() { setInterval(0); }

signals:
    void timeout();

private:
    void Arm();
    Scheduler& scheduler_;
    Scheduler::TaskId task_ = 0;
    int interval_ = 0;
};

}  // namespace zc
