// The state vector 0x88 in the main window's summary and its dialog, and the position entry
// answer 0x89.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>

#include <algorithm>
#include <cmath>
#include <limits>

#include "DecoderFixture.h"
#include "decoder/RepaintCoalescer.h"
#include "dialogs/Packet27_88.h"
#include "dialogs/Packet32_89.h"

using namespace zc;
using namespace zc::test;

namespace {

// State vector answers are built from a StateVector, sent through the decoder and read back from
// the summary grid, the 0x88 dialog and the 0x89 entry dialog. At and Position change a few fields
// of a default StateVector, and MainCells reads the summary in one fixed order that the expected
// lists share. Cell texts change as soon as an answer is decoded, but the visible summary's change
// signals are held back until the fixture's virtual clock moves on by one interval. Tests of
// repaints therefore have to advance that clock, while tests of texts need not.
constexpr long double kDayMs = 86400000.0L;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Only the time fields change; the position and the rest keep the defaults of StateVector. The
// week is the receiver's own count, whose week 0 began on 22.08.1999.
StateVector At(int16_t week, long double towMs) {
    StateVector s;
    s.week = week;
    s.towMs = towMs;
    return s;
}

// Horizontal coordinates are in radians up to 100 in size and in metres beyond that, so the same
// helper makes both kinds of position.
StateVector Position(double x, double y, double z = 512.25) {
    StateVector s;
    s.x = x;
    s.y = y;
    s.z = z;
    return s;
}

// The cells a 0x88 answer writes in the main window's summary, in this order.
const std::pair<int, int> kMainCells[] = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {3, 0}, {2, 1},
                                          {3, 1}, {2, 2}, {3, 2}, {5, 0}, {5, 1}, {5, 2}};

// Indexes into this list are used below: 0 date, 1 time, 2 RMS, then title and value pairs at 3
// and 4, 5 and 6, 7 and 8 for the three coordinates, and 9 to 11 for the velocities.
QStringList MainCells(DecoderFixture& f) {
    QStringList out;
    for (auto [c, r] : kMainCells)
        out << f.main().StringGridMain->Cell(c, r);
    return out;
}

} // namespace

TEST(StateVector, MainWindowSummary) {
    // 5 January 2013 is the Saturday of GPS week 1721, the receiver's week 697.
    const long double jan5 = 6 * kDayMs + (7 * 3600 + 5 * 60 + 9) * 1000.0L;
    // The time of week is six days plus 07:05:09, that is 518400000 + 25509000 = 543909000 ms, and
    // the summary shows that clock time unshifted.
    StateVector rect = Position(250.7, -300.2);
    rect.week = 697;
    rect.towMs = jan5;
    StateVector truncated = Position(-1234.9, 101.5, -0.25);
    // Rounds to zero at three decimals but keeps its sign, giving "-0.000"; velocities that are
    // not negative get a leading blank instead.
    truncated.vLat = -0.0004;
    const QString d = QString::fromUtf8("°");
    // Cases that set neither week nor time show 02.01.2013 10:00:00, the moment of the StateVector
    // defaults. The last two straddle week 1024: 1024 * 7 = 7168 days after 22.08.1999 is
    // 07.04.2019, so the count runs on and does not wrap to 0.
    struct Case {
        const char* what;
        bool english;
        StateVector sv;
        // May be shorter than kMainCells; the cases about dates list only the date and the time.
        QStringList expected; // kMainCells
    } cases[] = {
        {"rectangular",
         true,
         rect,
         {"05.01.2013", "07:05:09", "2.50", "X", "250 m", "Y", "-300 m", "Z", "512.250", " 5.000",
          "-1.500", " 0.250"}},
        {"rectangular truncated toward zero, Russian",
         false,
         truncated,
         {"02.01.2013", "10:00:00", "2.50", "X", QString::fromUtf8("-1234 м"), "Y",
          QString::fromUtf8("101 м"), "Z", "-0.250", "-0.000", "-1.500", " 0.250"}},
        {"exactly 100.0 is a latitude",
         true,
         Position(100.0, 0.5),
         {"02.01.2013", "10:00:00", "2.50", "Lat", "***" + d + "**.*****N   ", "Lon",
          " 28" + d + "38.87339E   ", "Alt, m", "512.250", " 5.000", "-1.500", " 0.250"}},
        {"south and west, Russian",
         false,
         Position(-0.5, -1.0, 156.25),
         {"02.01.2013", "10:00:00", "2.50", QString::fromUtf8("Широта"), " 28" + d + "38.87339S   ",
          QString::fromUtf8("Долгота"), " 57" + d + "17.74677W   ", QString::fromUtf8("Высота, м"),
          "156.250", " 5.000", "-1.500", " 0.250"}},
        {"week 0 begins at the first rollover", true, At(0, 0), {"22.08.1999", "00:00:00"}},
        {"last second before the second rollover",
         true,
         At(1023, 7 * kDayMs - 1000),
         {"06.04.2019", "23:59:59"}},
        {"first second after it", true, At(1024, 0), {"07.04.2019", "00:00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecoderFixture f(c.english ? kEnglishIni : kRussianIni);
        f.Decode(0x88, StateVectorData(c.sv));
        const QStringList got = MainCells(f);
        // Runs over the expected texts and not over the cells, so a short list leaves the
        // remaining cells unchecked.
        for (int i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(got[i], c.expected[i])
                << "cell (" << kMainCells[i].first << "," << kMainCells[i].second << ")";
        // The dialog shows the same position texts and titles.
        auto* g = f.forms->Packet27_88->StringGrid1;
        // Skips the cases that list only a date and time. In the dialog, rows 1 to 3 hold the
        // title in column 0 and the value in column 1.
        if (c.expected.size() > 4) {
            EXPECT_EQ(g->Cell(0, 1), got[3]);
            EXPECT_EQ(g->Cell(1, 1), got[4]);
            EXPECT_EQ(g->Cell(1, 2), got[6]);
            EXPECT_EQ(g->Cell(0, 3), got[7]);
            EXPECT_EQ(g->Cell(1, 3), got[8]);
        }
    }
}

TEST(StateVector, DialogRows) {
    DecoderFixture f;
    // 0.97305 rad is about 55.75°, which the check of the latitude's first characters relies on.
    StateVector s = Position(0.97305, 0.65651, 156.25);
    s.towMs = 345600000.125L;
    // A negative week shows that the field is read and printed as signed.
    s.week = -3;
    // Needs the ten decimals of its row: with six it would read as zero.
    s.freq = -2.5e-7f;
    s.status = 0x3C;
    f.Decode(0x88, StateVectorData(s), /*crcBlock=*/true, /*crcMode=*/true);
    auto* g = f.forms->Packet27_88->StringGrid1;
    // The two angle texts are compared with themselves here, to keep the list in row order; the
    // latitude gets its own check below.
    const QStringList expected = {"Lat",
                                  g->Cell(1, 1),
                                  "Lon",
                                  g->Cell(1, 2),
                                  "Alt, m",
                                  "156.250",
                                  "2.50",
                                  "345600000.125000",
                                  "-3",
                                  " 5.000",
                                  "-1.500",
                                  " 0.250",
                                  "-0.0000002500",
                                  "3C"};
    EXPECT_EQ(
        QStringList({g->Cell(0, 1), g->Cell(1, 1), g->Cell(0, 2), g->Cell(1, 2), g->Cell(0, 3),
                     g->Cell(1, 3), g->Cell(1, 4), g->Cell(1, 5), g->Cell(1, 6), g->Cell(1, 7),
                     g->Cell(1, 8), g->Cell(1, 9), g->Cell(1, 10), g->Cell(1, 11)}),
        expected);
    EXPECT_TRUE(g->Cell(1, 1).startsWith(" 55" + QString::fromUtf8("°")));
    EXPECT_FALSE(f.forms->Packet27_88->isVisible()); // written while hidden
}

TEST(StateVector, PeriodicBoxAfterASingleRequestAndAfterPeriodicAnswers) {
    DecoderFixture f;
    auto& dialog = *f.forms->Packet27_88;
    QCheckBox* box = dialog.CheckBox2;
    box->setChecked(false);
    int handlerRuns = 0;
    // toggled fires only when the state changes, and only changes to ticked are counted, so the
    // count tells how often an answer really switched the box on.
    QObject::connect(box, &QCheckBox::toggled, [&](bool on) { handlerRuns += on ? 1 : 0; });

    // Marks the next answer as the reply to a single request. Decoding it clears the mark, so the
    // answer after it already counts as periodic.
    dialog.SingleAnswerWanted = 1;
    f.Decode(0x88, StateVectorData({}));
    EXPECT_EQ(dialog.SingleAnswerWanted, 0);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(handlerRuns, 0);

    f.Decode(0x88, StateVectorData({}));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(handlerRuns, 1);
    f.Decode(0x88, StateVectorData({}));
    EXPECT_EQ(handlerRuns, 1); // ticked already

    f.Decode(ResizedByOne(StoredFrame(0x88, StateVectorData({}), false), -1));
    // With the mark at 0, an accepted answer would tick the box again, so a box that stays
    // unticked shows that the short frame had no effect.
    box->setChecked(false);
    handlerRuns = 0;
    f.Decode(ResizedByOne(StoredFrame(0x88, StateVectorData({}), false), -1));
    EXPECT_FALSE(box->isChecked()); // a rejected answer leaves the box alone
}

TEST(StateVector, ValuesThatAreNotFiniteLeaveTheirCellsAndHugeOnesShowTheirDigits) {
    DecoderFixture f;
    // A finite answer comes first, so that kept cells have a known text to be compared with.
    f.Decode(0x88, StateVectorData(Position(0.5, 0.5)));
    const QStringList before = MainCells(f);

    // Of the position only the longitude is finite, and it changes sign, so its cell must differ
    // while its neighbours stay.
    StateVector s = Position(kNaN, -0.5, kNaN);
    s.rms = std::numeric_limits<float>::infinity();
    s.vLat = kNaN;
    s.towMs = std::numeric_limits<long double>::quiet_NaN();
    f.Decode(0x88, StateVectorData(s));
    QStringList got = MainCells(f);
    EXPECT_EQ(got[0], before[0]); // date and time of a NaN time of week
    EXPECT_EQ(got[1], before[1]);
    EXPECT_EQ(got[2], before[2]); // RMS
    EXPECT_EQ(got[3], "Lat");     // NaN is not rectangular
    EXPECT_EQ(got[4], before[4]);
    EXPECT_NE(got[6], before[6]); // the finite longitude is shown
    EXPECT_EQ(got[8], before[8]);
    EXPECT_EQ(got[9], before[9]);
    // The week is an integer and does not depend on the time of week, so the dialog shows it
    // beside a time that is not finite.
    EXPECT_EQ(f.forms->Packet27_88->StringGrid1->Cell(1, 6), "697");

    f.Decode(0x88, StateVectorData(Position(kInf, 3e9, 1e300)));
    got = MainCells(f);
    EXPECT_EQ(got[3], "X");
    // The title has already changed to X, but the value is still the latitude text of an earlier
    // answer.
    EXPECT_EQ(got[4], before[4]); // infinity: no whole metres
    EXPECT_EQ(got[6], "3000000000 m");
    EXPECT_EQ(got[8].size(), 301 + 4); // "%.3lf" of 1e300
    // 1e300 is not exact in a double; the digits after the first sixteen are those of the nearest
    // double and must not be padded with zeros.
    EXPECT_TRUE(got[8].startsWith("1000000000000000052504760255204420248704"));

    f.Decode(0x88, StateVectorData(Position(-1e300, -2147483649.5)));
    got = MainCells(f);
    // Whole metres: a minus sign, 301 digits and " m".
    EXPECT_EQ(got[4].size(), 1 + 301 + 2);
    EXPECT_TRUE(got[4].startsWith("-1000000000000000052504760255204420248704"));
    // Truncated toward zero, this is one below the lowest 32-bit integer, -2147483648.
    EXPECT_EQ(got[6], "-2147483649 m");

    StateVector late = At(32767, 1e300L); // far beyond any week
    f.Decode(0x88, StateVectorData(late));
    got = MainCells(f);
    // Only the shape HH:MM:SS is checked, since no meaningful clock time exists for such a value.
    EXPECT_EQ(got[1].size(), 8);
    EXPECT_EQ(f.Errors(), 0u);
}

TEST(StateVector, AVisibleSummaryIsRepaintedOncePerIntervalWithItsLatestTexts) {
    DecoderFixture f;
    StringGrid* grid = f.main().StringGridMain;
    // Repaints are gathered for visible grids only; with a hidden one the signals would come at
    // once and the checks below would fail.
    ASSERT_TRUE(grid->isVisible());
    std::vector<std::pair<int, int>> reported; // (column, row) of each cell the view repaints
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         EXPECT_EQ(from, to) << "a span of cells instead of one";
                         reported.emplace_back(from.column(), from.row());
                     });
    // The clock stands still during all nine answers, so they fall into one interval. The last
    // latitude is 0.9 rad, about 51.57°, which the cell must show before any repaint.
    for (int i = 1; i <= 9; ++i)
        f.Decode(0x88, StateVectorData(Position(0.1 * i, 0.5)));
    EXPECT_TRUE(grid->Cell(3, 0).startsWith(" 51" + QString::fromUtf8("°"))); // written at once
    EXPECT_TRUE(reported.empty());

    f.clock.advance(RepaintCoalescer::kIntervalMs);
    // Each written cell once, and none that was not written.
    ASSERT_FALSE(reported.empty());
    // Sorting puts equal cells side by side, so that adjacent_find can detect a cell reported
    // twice.
    auto sorted = reported;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a cell twice";
    // (3, 0) is the latitude's value, rewritten by each answer; (0, 0) is not among the cells a
    // 0x88 answer writes.
    EXPECT_NE(std::find(sorted.begin(), sorted.end(), std::make_pair(3, 0)), sorted.end());
    EXPECT_EQ(std::find(sorted.begin(), sorted.end(), std::make_pair(0, 0)), sorted.end());
    reported.clear();
    // The same product as in the loop's last round, so every text comes out equal and the interval
    // must end without a report.
    f.Decode(0x88, StateVectorData(Position(0.1 * 9, 0.5))); // the same texts again
    f.clock.advance(RepaintCoalescer::kIntervalMs);
    EXPECT_TRUE(reported.empty()) << "unchanged cells repainted";
    EXPECT_FALSE(grid->model()->signalsBlocked());
    // A hidden grid has nothing to repaint and is left alone.
    EXPECT_FALSE(f.forms->Packet27_88->StringGrid1->model()->signalsBlocked());
}

// ---- 0x89 ---------------------------------------------------------------------------------------

TEST(PositionEntry, RowsByTheAnswersLength) {
    struct Case {
        const char* what;
        bool english;
        // The length decides which rows are filled: 28 bytes give rows 1 to 4, 40 add the time and
        // week in rows 5 and 6, and 64 add the velocities in rows 7 to 9. Rows beyond the answer
        // lose both title and value.
        size_t data;
        StateVector sv;
        QStringList rows; // rows 1 to 9: "title|value", "-|value" for a title the answer keeps
    } cases[] = {
        {"position only",
         true,
         28,
         Position(0.5, -1.0, 12.5),
         {"-| 28°38.87339N   ", "-| 57°17.74677W   ", "-|12.500", "-|2.50", "|", "|", "|", "|",
          "|"}},
        {"with time",
         true,
         40,
         Position(250.7, -300.2),
         {"X|250", "Y|-300", "Z|512.250", "-|2.50", "Time|10:00:00", "№ Week|697", "|", "|", "|"}},
        {"with velocities, Russian",
         false,
         64,
         Position(-1234.9, 0.0),
         {"X|-1234", "Y|0", "Z|512.250", "-|2.50", "Время|10:00:00", "№ недели|697",
          "Скор. по шир| 5.000", "Скор. по долг|-1.500", "Скор. по выс| 0.250"}},
    };
    for (const Case& c : cases) {
        for (bool block : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << " block " << block);
            DecoderFixture f(c.english ? kEnglishIni : kRussianIni);
            auto* g = f.forms->Packet32_89->StringGrid1;
            // Marks every cell beforehand, so the result tells three outcomes apart: a kept title
            // stays "-", a cleared cell is empty, and a skipped value would still read "old".
            for (int r = 1; r <= 9; ++r) {
                g->SetCell(0, r, "-");
                g->SetCell(1, r, "old");
            }
            const auto mainBefore = f.Written();
            Bytes data = StateVectorData(c.sv);
            // The 0x89 answer shares the beginning of the 0x88 layout, so cutting the longer data
            // yields a valid shorter answer.
            data.resize(c.data);
            // The dialog itself is never shown, so isVisible() would be false throughout;
            // isVisibleTo() asks whether the grid would appear if the dialog did. The first answer
            // reveals it.
            EXPECT_FALSE(g->isVisibleTo(f.forms->Packet32_89));
            f.Decode(0x89, data, block, block);
            EXPECT_TRUE(g->isVisibleTo(f.forms->Packet32_89));
            for (int r = 1; r <= 9; ++r)
                EXPECT_EQ(g->Cell(0, r) + "|" + g->Cell(1, r), c.rows[r - 1]) << "row " << r;
            // Nothing outside the dialog's grid changes.
            auto after = f.Written();
            // The grid's own keys are removed from both snapshots, and what remains has to be
            // equal.
            for (auto it = after.begin(); it != after.end();)
                it = it->first.startsWith("Packet32_89Form/StringGrid1") ? after.erase(it) : ++it;
            auto was = mainBefore;
            for (auto it = was.begin(); it != was.end();)
                it = it->first.startsWith("Packet32_89Form/StringGrid1") ? was.erase(it) : ++it;
            EXPECT_TRUE(after == was);
        }
    }
}
