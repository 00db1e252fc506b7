// Runs the event loop until `done` holds or `ms` milliseconds have passed; false on time-out.
#pragma once

#include <QElapsedTimer>
#include <QTest>

#include <functional>

inline bool WaitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(5);
    }
    return true;
}
