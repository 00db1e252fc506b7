// The group-delay calibration dialog: the frames of its buttons, the checks of its counts, the
// Y1 and Y2 exit rule, the cell editing with its commit rule, and the plots.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include <cmath>
#include <limits>

#include "CalibrationFixture.h"
#include "service/DelayTableFile.h"

using zc::test::A0;
using zc::test::Bytes;
using zc::test::Calibration;
using zc::test::Ramp;

namespace {

// Opens the dialog by ticking main().CheckBox[6], as a user would. Sent() hands over the frames
// since its last call, so the call here throws away whatever the opening produced and each test
// starts with an empty list.
struct Shown : Calibration {
    explicit Shown(double ppi = 96.0) : Calibration(ppi) {
        main().CheckBox[6]->setChecked(true);
        Sent();
    }
};

TEST(DelayDialog, ShowingItOpensTheDialogAndSendsNothing) {
    Shown d;
    EXPECT_TRUE(d.Dialog().isVisible());
    EXPECT_EQ(d.Dialog().windowTitle(), "Калибровка ГВЗ (A0->A1)");
    // Cell takes the column first, then the row. Grid row 0 is left for the heading, so rows 1 to
    // 22 show table rows 0 to 21: the letters -7 to 13, then GPS.
    EXPECT_EQ(d.Dialog().Grid[0]->Cell(0, 1), "-7");
    EXPECT_EQ(d.Dialog().Grid[0]->Cell(0, 22), "GPS");
    EXPECT_EQ(d.Dialog().Grid[0]->Cell(1, 22), "0");
    EXPECT_FALSE(d.Dialog().LabeledEdit1->isEnabled());
    EXPECT_FALSE(d.Dialog().Y1Edit[0]->isEnabled()); // auto ticked
    d.Dialog().CloseForm();
    EXPECT_FALSE(d.main().CheckBox[6]->isChecked());
}

TEST(DelayDialog, EachButtonSendsItsFrame) {
    Shown d;
    auto& f = d.Dialog();
    const struct {
        const char* what;
        QPushButton* button;
        bool averaging;
        Bytes frame;
    } cases[] = {
        {"cancel", f.Button2, false, A0({0x00})},
        {"full", f.Button3, false, A0({0x01})},
        {"full with averaging", f.Button3, true, A0({0x01, 0x0A})},
        {"background", f.Button4, false, A0({0x02})},
        {"background with averaging", f.Button4, true, A0({0x02, 0x0A})},
        {"store the tables", f.Button28, false, A0({0x09})},
        {"ask table 1", f.AskButton[0], false, A0({0x03, 0x01})},
        {"ask table 8", f.AskButton[7], false, A0({0x03, 0x08})},
    };
    // One dialog serves all the cases, so each Sent() must return just the frame of its own click.
    // The averaging byte 0x0A is the 10 that the averaging field holds at the start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.CheckBox1->setChecked(c.averaging);
        c.button->click();
        EXPECT_EQ(d.Sent(), std::vector<Bytes>{c.frame});
    }
    // The last start was the background one with averaging: two data bytes and four bytes of
    // framing make 6. The store and ask buttons clicked after it leave this length alone.
    EXPECT_EQ(f.StartRequestLength, 6);
    EXPECT_EQ(f.BackgroundCalibration, 1);

    // A table goes out as 22 floats of the stored values x 1e-6 (a 0x10 among them doubled).
    for (int r = 0; r < 22; ++r)
        d.main().Data.DelayTable[r][2] = 700.0f + float(r);
    f.SetButton[2]->click();
    const auto sent = d.Sent();
    ASSERT_EQ(sent.size(), 1u);
    Bytes want = {0x03, 0x03};
    // The product is formed in double and rounded to float once. The frames are compared byte for
    // byte, so another order of rounding could differ in the last bit.
    for (int r = 0; r < 22; ++r)
        zc::test::AddF32(want, float(double(d.main().Data.DelayTable[r][2]) * 1e-6));
    EXPECT_EQ(sent[0], A0(want));
    // 4 bytes of framing, 2 data bytes and 22 x 4 bytes of floats make 94, which leaves no room
    // for a doubled byte with these values.
    EXPECT_EQ(sent[0].size(), 94u);
}

// A number out of range is put back to its default, 0 to 1 for the count and 256 to 10 for the
// averaging, while text that is no whole number stays for the user to correct. The two fields
// differ on overflow: 2147483648, one past the int range, counts as no integer in the count field,
// but twenty digits of averaging get the range message and the reset.
TEST(DelayDialog, RefusedCountsSendNothingAndChangeNoCyclicState) {
    const struct {
        const char* count;     // null: not cyclic
        const char* averaging; // null: unticked
        const char* message;
        const char* countAfter;
        const char* averagingAfter;
    } cases[] = {
        {"0", nullptr, "Введите число больше 0!", "1", "10"},
        {"3", "256", "Введите число от 0 до 255!", "3", "10"},
        {"", nullptr, "Введите целочисленный параметр!", "", "10"},
        {"1a", nullptr, "Введите целочисленный параметр!", "1a", "10"},
        {"-2", nullptr, "Введите целочисленный параметр!", "-2", "10"},
        {"12345678901234567890", nullptr, "Введите целочисленный параметр!",
         "12345678901234567890", "10"},
        {"2147483648", nullptr, "Введите целочисленный параметр!", "2147483648", "10"},
        {nullptr, "", "Введите целочисленный параметр!", "1", ""},
        {nullptr, "99999999999999999999", "Введите число от 0 до 255!", "1", "10"},
    };
    for (const auto& c : cases)
        for (bool full : {true, false}) {
            if (!full && !c.averaging)
                continue; // the background start checks the averaging only
            SCOPED_TRACE(std::string(c.count ? c.count : "-") + " / " +
                         (c.averaging ? c.averaging : "-") + (full ? " full" : " background"));
            Shown d;
            auto& f = d.Dialog();
            // These values stand for a cyclic run under way. They differ from what a fresh start
            // would set, so a refused click that touched any of them would show below.
            f.CyclicCalibration = 1;
            f.CycleCount = 4;
            d.main().Data.CalibrationCycle = 2;
            f.CheckBox2->setChecked(c.count != nullptr);
            if (c.count)
                f.LabeledEdit2->setText(c.count);
            f.CheckBox1->setChecked(c.averaging != nullptr);
            if (c.averaging)
                f.LabeledEdit1->setText(c.averaging);
            (full ? f.Button3 : f.Button4)->click();
            EXPECT_EQ(d.ErrorTexts(), QStringList{c.message});
            EXPECT_TRUE(d.Sent().empty());
            // Only the full start looks at the count. A background start leaves the typed text as
            // it is, and without a typed count the field keeps its initial 1.
            EXPECT_EQ(f.LabeledEdit2->text(), c.count && full ? c.countAfter
                                              : c.count        ? c.count
                                                               : "1");
            EXPECT_EQ(f.LabeledEdit1->text(), c.averagingAfter);
            EXPECT_EQ(f.CyclicCalibration, 1);
            EXPECT_EQ(f.CycleCount, 4);
            EXPECT_EQ(f.BackgroundCalibration, 0);
            EXPECT_EQ(d.main().Data.CalibrationCycle, 2);
        }
}

// Y1 must be strictly below Y2, so 800 against 800 is refused. A refused field goes to 650 for Y1
// or 850 for Y2, whichever was left; the other field is not corrected. There is no fixed lower or
// upper bound here: -20 and 2000 pass because the order holds.
TEST(DelayDialog, LeavingY1OrY2) {
    const struct {
        bool second;
        const char* own;
        const char* other;
        const char* message; // null: accepted
        const char* after;
    } cases[] = {
        {false, "800", "800", "Первый параметр > второго!", "650"},
        {true, "-", "700", "Введите число!", "850"},
        {true, "", "700", "Введите число!", "850"},
        {false, "7o0", "800", "Введите число!", "650"},
        {false, "99999999999", "800", "Введите число!", "650"},
        {true, "690", "700", "Первый параметр > второго!", "850"},
        {false, "-20", "800", nullptr, "-20"},
        {true, "2000", "700", nullptr, "2000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.second ? "Y2 " : "Y1 ") + c.own);
        Shown d;
        auto& f = d.Dialog();
        f.AutoBox[2]->setChecked(false);
        // Cleared after the auto box is unticked, so that a 1 at the end can come only from the
        // accepted exit.
        f.RedrawNeeded[2] = 0;
        (c.second ? f.Y2Edit : f.Y1Edit)[2]->setText(c.own);
        (c.second ? f.Y1Edit : f.Y2Edit)[2]->setText(c.other);
        // Setting the text does not run the check; the exit handler is called by hand with the
        // table index and the side that was left.
        f.YEditExit(2, c.second);
        EXPECT_EQ(d.ErrorTexts(), c.message ? QStringList{c.message} : QStringList{});
        EXPECT_EQ((c.second ? f.Y2Edit : f.Y1Edit)[2]->text(), c.after);
        EXPECT_EQ(f.RedrawNeeded[2], c.message ? 0 : 1);
    }
}

// The text is read as a leading number with blanks before it and anything after it ignored, so
// 12abc gives 12. Both limits, -5000 and 5000, are still accepted, and 5000.1, nan and 1e30 fall
// outside.
TEST(DelayDialog, EditedCellsAreCheckedAndStored) {
    const struct {
        const char* text;
        bool stored;
        float value;
    } cases[] = {
        {"12abc", true, 12.0f},   {"  -7.5", true, -7.5f}, {"5000", true, 5000.0f},
        {"-5000", true, -5000.0f}, {"5000.1", false, 0},   {"abc", false, 0},
        {"nan", false, 0},         {"1e30", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Shown d;
        auto& f = d.Dialog();
        // A value other than zero, so that a refused entry that stored 0 would be noticed. Grid
        // row 5 of table index 1 is DelayTable[4][1], because of the heading row.
        d.main().Data.DelayTable[4][1] = 1.0f;
        f.SetDelayCell(1, 5, c.text);
        if (c.stored) {
            EXPECT_TRUE(d.messages->shown.empty());
            EXPECT_EQ(d.main().Data.DelayTable[4][1], c.value);
            char want[32];
            std::snprintf(want, sizeof want, "%4.1f", double(c.value));
            // An accepted cell is written back in the table's own format, so 12abc reads 12.0
            // afterwards.
            EXPECT_EQ(f.Grid[1]->Cell(1, 5), want);
        } else {
            ASSERT_EQ(d.messages->shown.size(), 1u);
            EXPECT_EQ(d.messages->shown[0].text, "Invalid value");
            EXPECT_EQ(d.messages->shown[0].caption, "Error!");
            EXPECT_EQ(d.main().Data.DelayTable[4][1], 1.0f);
        }
        EXPECT_TRUE(d.Sent().empty());
    }
}

// The length of each text is compared with that of the one before. With 1, 12, 12 the lengths are
// 1, 2, 2 and the third event stores 12. With 1, 12, 13 the third also has length 2, so 13 is
// stored although the text changed. Two empty texts are equal in length too, but leave the value
// at 0.
TEST(DelayDialog, ACellIsCommittedWhenItsTextComesAgainAtTheSameLength) {
    const struct {
        const char* what;
        std::vector<const char*> events;
        float stored;
    } cases[] = {
        {"typing 1, 12, then closing", {"1", "12", "12"}, 12.0f},
        {"typing without closing", {"1", "12"}, 0.0f},
        {"a replaced character", {"1", "12", "13"}, 13.0f},
        {"an emptied cell", {"5", "", ""}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shown d;
        auto& f = d.Dialog();
        for (const char* e : c.events)
            emit f.Grid[3]->EditTextSet(1, 2, QString(e));
        EXPECT_EQ(d.main().Data.DelayTable[1][3], c.stored);
        // The length is remembered after a commit as well as without one, ready for the next
        // comparison.
        EXPECT_EQ(f.LastEditLength, int(std::strlen(c.events.back())));
    }
}

// The pixel rows of a plot's column x in the colour, from the top.
std::vector<int> RowsOf(const QImage& pic, int x, QRgb colour, int to = 480) {
    // Row 480, where the lowest grid line lies, is outside the default scan, so the number of rows
    // found is one less than the number of lines.
    std::vector<int> rows;
    for (int y = 0; y < to; ++y)
        if (pic.pixel(x, y) == colour)
            rows.push_back(y);
    return rows;
}
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// Labels start at the lower end on row 480 and climb by the step, and the upper end itself gets no
// line: 700 + 24 x 4 = 796 and 100 + 21 x 7 = 247, both short of the limit.
TEST(DelayPlot, GridLinesOfTheRange) {
    const struct {
        int64_t y1, y2;
        size_t lines;
        int64_t lastLabel;
        int step;
    } cases[] = {
        {700, 800, 25, 796, 4}, // s is the float nearest 4.8: 480 / s just below 100
        {734, 746, 12, 745, 1},
        {-16, 6, 22, 5, 1},
        {100, 250, 22, 247, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y1);
        const zc::DelayPlotScale s = zc::DelayPlotScaleOf(c.y1, c.y2);
        ASSERT_EQ(s.lines.size(), c.lines);
        EXPECT_EQ(s.lines.front().label, c.y1);
        EXPECT_EQ(s.lines.front().y, 480);
        EXPECT_EQ(s.lines[1].label, c.y1 + c.step);
        EXPECT_EQ(s.lines.back().label, c.lastLabel);
    }
    EXPECT_EQ(zc::DelayPlotScaleOf(700, 800).lines[1].y, 460); // trunc(480 - 4 x 4.8)
}

TEST(DelayPlot, AutomaticRangeLeavesOutRows6_14_20And21) {
    zc::DelayTableData t{};
    for (auto& row : t)
        row.fill(742.3f);
    // The expected limits are the least and greatest value cut to tens towards zero, then moved 6
    // outward: 742.3 gives 740, hence 734 and 746.
    EXPECT_EQ(zc::DelayAutoRange(t, 0), (std::pair<int64_t, int64_t>{734, 746}));
    // Indices into the table, so these are the letters -1, 7 and 13 and the GPS row. Column 0
    // tries to push the top up, column 1 the bottom down.
    for (int r : {6, 14, 20, 21}) {
        t[r][0] = 5000.0f;
        t[r][1] = -5000.0f;
    }
    EXPECT_EQ(zc::DelayAutoRange(t, 0), (std::pair<int64_t, int64_t>{734, 746}));
    EXPECT_EQ(zc::DelayAutoRange(t, 1), (std::pair<int64_t, int64_t>{734, 746}));
    for (auto& row : t)
        row[2] = -5.0f;
    // -12.7 cuts to -10 and gives -16; -3.2 cuts to 0 and gives 6.
    t[3][2] = -12.7f;
    t[9][2] = -3.2f;
    EXPECT_EQ(zc::DelayAutoRange(t, 2), (std::pair<int64_t, int64_t>{-16, 6}));
}

// Feeds tables in as the device's answers. Wire values are the stored ones x 1e-6, and tables
// count from 1 there but from 0 in the dialog's arrays.
struct Plotted : Shown {
    void Table(int n, const std::vector<float>& wire) {
        Answer(TableData(0x03, {uint8_t(n)}, wire));
    }
    const QImage& Picture(int n) { return Dialog().Image[n - 1]->Picture(); }
};

TEST(DelayPlot, ASecondTableIsDrawnOverTheFirstInTheRememberedRange) {
    Plotted p;
    p.Table(1, std::vector<float>(22, 740e-6f)); // auto: 734 .. 746, s = 40
    EXPECT_EQ(p.Dialog().AutoRangeLow[0], 734);
    EXPECT_EQ(p.Dialog().AutoRangeHigh[0], 746);
    EXPECT_EQ(RowsOf(p.Picture(1), 450, kYellow).size(), 11u); // the line at 480 is the axis
    // 740 lies 6 above the lower limit at 40 pixels a unit: 480 - 6 x 40 = 240.
    EXPECT_EQ(RowsOf(p.Picture(1), 30, kBlack), std::vector<int>{240});
    p.Table(1, std::vector<float>(22, 744e-6f));
    // 744 gives 480 - 10 x 40 = 80, and the earlier curve at 240 is still there because the plot
    // was not cleared.
    EXPECT_EQ(RowsOf(p.Picture(1), 30, kBlack), (std::vector<int>{80, 240}));
    EXPECT_EQ(p.Dialog().AutoRangeLow[0], 734);

    // The auto box repaints at the next drawing.
    p.Dialog().AutoBox[0]->setChecked(false);
    p.Dialog().AutoBox[0]->setChecked(true);
    p.Table(1, std::vector<float>(22, 744e-6f));
    EXPECT_EQ(p.Dialog().AutoRangeLow[0], 734);
    // The cleared plot holds the new curve alone, and the range worked out afresh from 744 is
    // again 734 to 746.
    EXPECT_EQ(RowsOf(p.Picture(1), 30, kBlack).size(), 1u);
}

TEST(DelayPlot, EditRangeWithoutAutoAndNoRangeAtAll) {
    Plotted p;
    auto& f = p.Dialog();
    f.AutoBox[1]->setChecked(false);
    p.Table(2, std::vector<float>(22, 750e-6f));
    EXPECT_EQ(RowsOf(p.Picture(2), 450, kYellow).size(), 24u); // 25 lines, one under the axis
    // The fields hold 700 and 800 here, so 750 lies in the middle: 480 - 50 x 4.8 = 240.
    EXPECT_EQ(RowsOf(p.Picture(2), 30, kBlack), std::vector<int>{240});

    // Y2 not above Y1, or no whole number: the grid alone shows the table.
    for (const char* y2 : {"700", "abc"}) {
        SCOPED_TRACE(y2);
        f.Y2Edit[1]->setText(y2);
        // Asks for the redraw by hand, since setText does not run the exit rule. Without it an
        // unchanged picture would prove less.
        f.RedrawNeeded[1] = 1;
        // A copy, because Picture returns a reference that would follow later drawing.
        const QImage before = p.Picture(2);
        p.Table(2, std::vector<float>(22, 720e-6f));
        EXPECT_EQ(p.Picture(2), before);
        EXPECT_EQ(f.Grid[1]->Cell(1, 1), "720.0");
    }
}

TEST(DelayPlot, NonFiniteAndHugeValuesDrawWithoutAFault) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        Plotted p;
        p.Dialog().AutoBox[0]->setChecked(automatic);
        std::vector<float> v(22, 740e-6f);
        v[0] = nan;
        v[3] = 1e30f;
        v[5] = -inf;
        p.Table(1, v);
        // Now the huge value comes first and the NaN second, so each of them is once the first
        // value met. With the auto box ticked, this table also meets the range kept from the one
        // before.
        v[0] = 1e30f;
        v[1] = nan;
        p.Table(1, v);
        // v[5] is grid row 6. Reaching this line with both tables drawn is the main point of the
        // test.
        EXPECT_EQ(p.Dialog().Grid[0]->Cell(1, 6), "-inf");
    }
}

} // namespace
