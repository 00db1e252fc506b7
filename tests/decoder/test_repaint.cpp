// The gathering of a visible grid's repaints on virtual time: at most one repaint per interval
// however fast the answers come, and never a last change left unpainted.
#include <gtest/gtest.h>

#include <QAbstractItemModel>

#include <functional>
#include <vector>

#include "decoder/RepaintCoalescer.h"
#include "platform/Scheduler.h"
#include "ui/StringGrid.h"

using namespace zc;

namespace {

constexpr int kInterval = RepaintCoalescer::kIntervalMs;
static_assert(kInterval == 80, "the tables below are written for an interval of 80 ms");

struct Repaint {
    int64_t at;
    QString text; // what the repaint shows
};

// Writes "n" into a shown grid's cell at each time of `writesAt` (ms, rising), as an answer's
// handler does, and records every repaint the grid's model asks its view for.
std::vector<Repaint> WriteAndRecord(const std::vector<int>& writesAt, int until) {
    VirtualScheduler clock;
    RepaintCoalescer display(clock);
    StringGrid grid("StringGrid1", 2, 2, nullptr);
    grid.show();
    std::vector<Repaint> repaints;
    QObject::connect(grid.model(), &QAbstractItemModel::dataChanged, [&] {
        // What the view would paint: the text as its model gives it.
        repaints.push_back({clock.nowMs(), grid.model()->index(1, 1).data().toString()});
    });
    int n = 0;
    for (int at : writesAt) {
        clock.advance(at - clock.nowMs());
        display.Hold(grid);
        grid.SetCell(1, 1, QString::number(++n));
    }
    clock.advance(until - clock.nowMs());
    EXPECT_FALSE(grid.model()->signalsBlocked()) << "a grid left held";
    return repaints;
}

} // namespace

TEST(RepaintGathering, OneRepaintPerIntervalWithTheLastTexts) {
    std::vector<int> stream; // an answer every 3 ms for 200 ms
    for (int t = 0; t < 200; t += 3)
        stream.push_back(t);
    const struct {
        const char* what;
        std::vector<int> writesAt;
        std::vector<int64_t> repaintsAt;
    } cases[] = {
        {"one answer", {5}, {85}},
        {"two in one interval", {0, 79}, {80}},
        {"one just after a repaint starts the next interval", {0, 80, 81}, {80, 160}},
        {"answers apart", {0, 100}, {80, 180}},
        {"a fast stream", stream, {80, 161, 242}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Repaint> repaints = WriteAndRecord(c.writesAt, 1000);
        std::vector<int64_t> at;
        for (const Repaint& r : repaints)
            at.push_back(r.at);
        EXPECT_EQ(at, c.repaintsAt);
        // Each repaint shows the last text written before it; the last shows the last written.
        for (const Repaint& r : repaints) {
            const auto written = std::count_if(c.writesAt.begin(), c.writesAt.end(),
                                               [&](int w) { return w < r.at; });
            EXPECT_EQ(r.text, QString::number(written)) << "repaint at " << r.at;
        }
        ASSERT_FALSE(repaints.empty());
        EXPECT_EQ(repaints.back().text, QString::number(c.writesAt.size()));
        EXPECT_LE(repaints.back().at, c.writesAt.back() + kInterval);
    }
}

TEST(RepaintGathering, AHiddenGridOrOnePausedByOthersIsLeftAlone) {
    VirtualScheduler clock;
    RepaintCoalescer display(clock);
    StringGrid hidden("StringGrid1", 2, 2, nullptr);
    StringGrid paused("StringGrid2", 2, 2, nullptr);
    paused.show();
    paused.model()->blockSignals(true);
    int reports = 0;
    QObject::connect(hidden.model(), &QAbstractItemModel::dataChanged, [&] { ++reports; });
    display.Hold(hidden);
    hidden.SetCell(1, 1, "x"); // reported at once, as any write
    display.Hold(paused);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(clock.pending(), 0u) << "nothing to gather";
    clock.advance(kInterval);
    EXPECT_TRUE(paused.model()->signalsBlocked()) << "another's pause was ended";
}

// Held or not, and through the item as an editor writes it, the view reads the text last
// written; a cell written back to an earlier text is reported too.
TEST(RepaintGathering, TheViewReadsEveryTextHeldOrNot) {
    VirtualScheduler clock;
    RepaintCoalescer display(clock);
    StringGrid grid("StringGrid1", 2, 2, nullptr);
    grid.show();
    QStringList reported;
    QObject::connect(grid.model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& i) { reported << i.data().toString(); });
    grid.SetCell(1, 1, "a");
    display.Hold(grid);
    grid.SetCell(1, 1, "b");
    EXPECT_EQ(grid.Cell(1, 1), "b");
    EXPECT_EQ(reported, QStringList{"a"});
    clock.advance(kInterval);
    grid.SetCell(1, 1, "a");
    grid.SetCell(1, 1, "a"); // unchanged: no report
    grid.item(1, 1)->setText("c");
    EXPECT_EQ(grid.Cell(1, 1), "c");
    EXPECT_EQ(reported, (QStringList{"a", "b", "a", "c"}));
    QTableWidgetItem* copy = grid.item(1, 1)->clone();
    EXPECT_EQ(copy->text(), "c");
    delete copy;
}
