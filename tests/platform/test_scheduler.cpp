#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zc {
namespace {

TEST(VirtualScheduler, RunsInTimeOrderThenInOrderScheduled) {
    VirtualScheduler s;
    std::vector<std::string> ran;
    s.after(30, [&] { ran.push_back("c30"); });
    s.after(10, [&] { ran.push_back("a10"); });
    s.after(10, [&] { ran.push_back("b10"); });
    s.after(0, [&] { ran.push_back("z0"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs before the clock moves";
    s.advance(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"z0", "a10", "b10"}));
    EXPECT_EQ(s.nowMs(), 10);
    s.advance(19);
    EXPECT_EQ(ran.size(), 3u);
    s.advance(1);
    EXPECT_EQ(ran.back(), "c30");
    EXPECT_EQ(s.pending(), 0u);
}

TEST(VirtualScheduler, TaskSeesItsDueTimeAndMayScheduleMore) {
    VirtualScheduler s;
    std::vector<int64_t> at;
    // A chain of paced steps, as a worker makes them: each step schedules the next.
    std::function<void()> step = [&] {
        at.push_back(s.nowMs());
        if (at.size() < 5)
            s.after(100, step);
    };
    s.after(100, step);
    s.advance(450);
    EXPECT_EQ(at, (std::vector<int64_t>{100, 200, 300, 400}));
    EXPECT_EQ(s.nowMs(), 450);
    s.runUntilIdle();
    EXPECT_EQ(at.back(), 500);
    EXPECT_EQ(s.pending(), 0u);
}

TEST(VirtualScheduler, CancelBeforeAndAfterRunning) {
    VirtualScheduler s;
    int a = 0, b = 0;
    const auto idA = s.after(5, [&] { ++a; });
    const auto idB = s.after(5, [&] { ++b; });
    s.cancel(idA);
    s.advance(5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    s.cancel(idB); // already ran: harmless
    s.cancel(12345);
    // A task cancelling one due at the same time.
    Scheduler::TaskId later = 0;
    s.after(1, [&] { s.cancel(later); });
    later = s.after(1, [&] { ++a; });
    s.advance(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(s.pending(), 0u);
}

TEST(VirtualScheduler, RunUntilIdleStopsAtTheLimit) {
    VirtualScheduler s;
    int runs = 0;
    std::function<void()> tick = [&] {
        ++runs;
        s.after(1000, tick);
    };
    s.after(1000, tick);
    s.runUntilIdle(10'500);
    EXPECT_EQ(runs, 10);
    EXPECT_EQ(s.nowMs(), 10'500);
    EXPECT_EQ(s.pending(), 1u);
}

// Runs the event loop until `done` or `ms` have passed.
template <class Pred> bool SpinUntil(Pred done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

TEST(RealScheduler, FiresInOrderAndCancels) {
    auto s = MakeRealScheduler();
    std::vector<int> ran;
    const int64_t start = s->nowMs();
    // Far enough behind the task scheduled from a task that a loaded machine keeps the order.
    s->after(300, [&] { ran.push_back(300); });
    const auto cancelled = s->after(10, [&] { ran.push_back(10); });
    s->after(0, [&] { ran.push_back(0); });
    s->after(20, [&] {
        ran.push_back(20);
        s->after(5, [&] { ran.push_back(25); }); // scheduled from a task
    });
    s->cancel(cancelled);
    ASSERT_TRUE(SpinUntil([&] { return ran.size() == 4; }, 2000));
    EXPECT_EQ(ran, (std::vector<int>{0, 20, 25, 300}));
    EXPECT_GE(s->nowMs() - start, 300);
    s->cancel(cancelled); // again: harmless
}

// The event loop hands out timer numbers again once a timer is gone; a task's id is its own.
TEST(RealScheduler, ALateCancelOfATaskThatRanLeavesLaterTasksAlone) {
    auto s = MakeRealScheduler();
    int later = 0;
    for (int i = 0; i < 20; ++i) {
        bool ran = false;
        const auto first = s->after(0, [&] { ran = true; });
        ASSERT_TRUE(SpinUntil([&] { return ran; }, 2000));
        s->after(1, [&] { ++later; });
        s->cancel(first);
        s->cancel(first);
    }
    ASSERT_TRUE(SpinUntil([&] { return later == 20; }, 2000));
}

TEST(RealScheduler, DestroyedWithPendingTasksRunsNone) {
    int runs = 0;
    {
        auto s = MakeRealScheduler();
        s->after(0, [&] { ++runs; });
        s->after(5, [&] { ++runs; });
    }
    SpinUntil([] { return false; }, 50);
    EXPECT_EQ(runs, 0);
}

} // namespace
} // namespace zc
