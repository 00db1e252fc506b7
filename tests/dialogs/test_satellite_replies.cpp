// The satellites-in-use, internal statistics, GF and SCO and atmospheric corrections dialogs in
// the program: their requests and rate checks, and the answers 0x93, 0x44, 0x61 and 0x5D that
// the decoder hands to their display methods.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "DialogFixture.h"
#include "core/Status.h"
#include "dialogs/Packet30_44.h"
#include "dialogs/Packet31_61.h"
#include "dialogs/Packet35_93.h"
#include "dialogs/Packet5C_5D.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// Checks two directions of traffic in four dialogs: answer bytes that become grid text, and clicks
// that become request frames. The builders below compose an answer's data, Decode() passes it to
// the display code, and the tests then read grid cells by column and row. In the other direction
// TakeSent() returns the frames produced since its last call and empties the store, so it has to
// be called between steps to keep one action's output apart from the next. Ignored answers are
// recognised by cells that keep their earlier content while the reception error count stays at
// zero.
Bytes P(uint8_t id, uint8_t period) {
    return {0x10, id, period, 0x10, 0x03};
}

// Appends the value's bytes in the host's memory order, without padding, so consecutive calls
// build a packed record whatever the alignment of its fields.
template <class T> void Put(Bytes& b, T v) {
    uint8_t raw[sizeof v];
    std::memcpy(raw, &v, sizeof v);
    b.insert(b.end(), raw, raw + sizeof v);
}

// Four 32-bit words make 16 bytes, then each excluded satellite adds 5: a number byte and a float.
// Entry i holds number i + 1 and value i - 1.5, so two entries give 1 with -1.5 and 2 with -0.5.
Bytes InUse(uint32_t status, uint32_t gps, uint32_t glonass, uint32_t sbas, int excluded = 0) {
    Bytes d;
    for (uint32_t v : {status, gps, glonass, sbas})
        Put(d, v);
    for (int i = 0; i < excluded; ++i) {
        d.push_back(uint8_t(i + 1));
        Put(d, float(i) - 1.5f);
    }
    return d;
}

// Takes degrees but stores radians. The layout is 1 + 1 + 2 + 3 * 8 + 3 * 4 = 40 bytes, with the
// latitude at offset 4 and the longitude at offset 12; the test of unusable angles overwrites
// those two places directly.
Bytes Statistics(double latDeg, double lonDeg) {
    Bytes d = {1, 30};
    Put(d, uint16_t(1234));
    Put(d, latDeg * std::numbers::pi / 180.0);
    Put(d, lonDeg * std::numbers::pi / 180.0);
    Put(d, 156.256);
    for (float v : {2.5f, -3.125f, 0.0f})
        Put(d, v);
    return d;
}

// One count byte, then 14 bytes a record: system, a signed number and three floats. The count and
// the number of records are separate arguments so that a frame can promise more than it carries.
// The systems run 1, 2, 3, 4, 1 and so on, except that firstSystem replaces the first.
Bytes Corrections(int8_t count, int records, uint8_t firstSystem = 1) {
    Bytes d = {uint8_t(count)};
    for (int i = 0; i < records; ++i) {
        d.push_back(uint8_t(i == 0 ? firstSystem : 1 + i % 4));
        d.push_back(uint8_t(int8_t(i - 2)));
        for (float v : {2.5f + i, -1.25f, 123.456f})
            Put(d, v);
    }
    return d;
}

// Language 1 gives the English texts and 0 the Russian ones. The accessors return references to
// forms held by the board, so they are valid only while it lives.
struct Replies : Board {
    explicit Replies(int lang = 1) : Board(1, lang) {}
    zc::Packet35_93Form& InUseDialog() { return *forms->Packet35_93; }
    zc::Packet30_44Form& Stats() { return *forms->Packet30_44; }
    zc::Packet31_61Form& Quality() { return *forms->Packet31_61; }
    zc::Packet5C_5DForm& Atmo() { return *forms->Packet5C_5D; }
    zc::StatusForm& Status() { return *forms->Status; }
};

} // namespace

TEST(SatellitesInUseAnswer, MasksStatusWordAndExcludedSatellites) {
    Replies b;
    auto& d = b.InUseDialog();
    // Status 0x201 sets bits 0 and 9. In the satellite masks bit n stands for number n + 1, so
    // bits 0, 4 and 11 must read "1 5 12 ", with a space after the last number too.
    b.Decode(0x93, InUse(0x00000201, (1u << 0) | (1u << 4) | (1u << 11), 0, 1u, 2));
    auto& use = *d.StringGrid_SV93;
    EXPECT_EQ(use.Cell(1, 0), "0x00000201");
    EXPECT_EQ(use.Cell(1, 1), "1 5 12 ");
    EXPECT_EQ(use.Cell(1, 2), "");
    EXPECT_EQ(use.Cell(1, 3), "1 ");
    auto& out = *d.StringGrid_Out;
    // One title column plus one for each of the two excluded satellites.
    EXPECT_EQ(out.columnCount(), 3);
    EXPECT_EQ(out.Cell(1, 0), " 1");
    EXPECT_EQ(out.Cell(1, 1), "-1.50");
    EXPECT_EQ(out.Cell(2, 1), "-0.50");
    const QStringList lines = b.Status().RichEdit_Stat->toPlainText().split('\n');
    // A heading, sixteen single bits and one line for bits 16-31 make 18, so bit n is found at
    // lines[n + 1]. The size is asserted first because the indexing below relies on it.
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], "Bit   =  Value");
    EXPECT_EQ(lines[1], " 00   =  1 - valid solution");
    EXPECT_EQ(lines[2], " 01   =  0 - 2D - solution");
    EXPECT_EQ(lines[10], " 09   =  1 - GPS used");
    EXPECT_EQ(lines[17], "16-31 -   reserve");
    EXPECT_TRUE(b.Status().RichEdit_Stat->font().bold());
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);
}

TEST(SatellitesInUseAnswer, AllStatusBitsInRussian) {
    Replies b(0);
    b.Decode(0x93, InUse(0xFFFFFFFF, 0xFFFFFFFF, 0, 0));
    EXPECT_EQ(b.InUseDialog().StringGrid_SV93->Cell(1, 0), "0xFFFFFFFF");
    EXPECT_TRUE(b.InUseDialog().StringGrid_SV93->Cell(1, 1).endsWith("31 32 "));
    const QStringList lines = b.Status().RichEdit_Stat->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 18);
    for (int bit = 0; bit < 16; ++bit) {
        // Bit 8 is set in this word like the others, yet its line shows no value: it is listed as
        // reserved whatever it holds.
        if (bit == 8)
            EXPECT_EQ(lines[1 + bit], " 08   -   резерв");
        else
            EXPECT_TRUE(
                lines[1 + bit].startsWith(QString(" %1   =  1 - ").arg(bit, 2, 10, QChar('0'))))
                << lines[1 + bit].toStdString();
    }
    EXPECT_EQ(lines[17], "16-31 -  резерв");
}

TEST(SatellitesInUseAnswer, ExcludedColumnsFollowTheCount) {
    Replies b;
    auto& out = *b.InUseDialog().StringGrid_Out;
    b.Decode(0x93, InUse(1, 0, 0, 0, 3));
    ASSERT_EQ(out.columnCount(), 4);
    // k = 0: the title column alone, the cells beyond it untouched.
    b.Decode(0x93, InUse(1, 0, 0, 0, 0));
    EXPECT_EQ(out.columnCount(), 1);
    EXPECT_EQ(out.Cell(0, 0), "№ исключ. сп.");
    // Thirty excluded satellites: every one the frame holds is shown.
    b.Decode(0x93, InUse(1, 0, 0, 0, 30));
    ASSERT_EQ(out.columnCount(), 31);
    EXPECT_EQ(out.Cell(30, 0), " 30");
    EXPECT_EQ(out.Cell(30, 1), " 27.50");
}

// Data lengths 1, 6 and 11 leave remainder 1 when divided by 5, just as 16 does. A check of the
// remainder alone would let them through, so they prove that the 16 fixed bytes are required as
// well.
TEST(SatellitesInUseAnswer, LengthsThatAreIgnored) {
    const struct {
        const char* what;
        bool crcMode, crcBlock;
        Bytes data;
    } cases[] = {
        {"L 5", false, false, {0x01}},
        {"L 10", false, false, Bytes(6, 0xFF)},
        {"L 15", false, false, Bytes(11, 0xFF)},
        {"L 9 in CRC mode", true, true, {0x01}},
        {"L 19 in CRC mode", true, true, Bytes(11, 0xFF)},
        {"a remainder", false, false,
         [] {
             Bytes d = InUse(7, 7, 7, 7, 1);
             d.push_back(0);
             return d;
         }()},
        {"no CRC block in CRC mode", true, false, InUse(7, 7, 7, 7, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new board for each case, so that an empty cell can't be confused with one left over
        // from another frame.
        Replies b;
        b.main().Rx.CrcMode = c.crcMode ? 1 : 0;
        b.Decode(0x93, c.data, c.crcBlock);
        // This is the telling check: the grid of excluded satellites starts with two columns,
        // which is also what a frame with one excluded satellite would give.
        EXPECT_EQ(b.InUseDialog().StringGrid_SV93->Cell(1, 0), "");
        EXPECT_EQ(b.InUseDialog().StringGrid_Out->columnCount(), 2);
        EXPECT_EQ(b.main().ReceptionErrors(), 0u);
    }
    // The counterpart to the refusals: with CRC mode on and a CRC block present, a frame of 16 + 5
    // bytes is shown, so the mode itself is not what kept the cells empty.
    Replies b;
    b.main().Rx.CrcMode = 1;
    b.Decode(0x93, InUse(7, 0, 0, 0, 1), true);
    EXPECT_EQ(b.InUseDialog().StringGrid_SV93->Cell(1, 0), "0x00000007");
}

TEST(SatellitesInUseDialog, ShowRateCloseAndStatusWindow) {
    Replies b;
    auto& d = b.InUseDialog();
    d.show();
    // The box's handler sends P(1), then the showing its own.
    EXPECT_EQ(b.TakeSent(), Bytes({0x10, 0x35, 0x01, 0x10, 0x03, 0x10, 0x35, 0x01, 0x10, 0x03}));
    EXPECT_TRUE(d.CheckBox_SV93->isChecked());
    EXPECT_EQ(d.StringGrid_SV93->Cell(1, 1), " ");
    d.BitBtn_SV93->click();
    // The single request has no period byte, which is all that sets it apart from the periodic
    // P().
    EXPECT_EQ(b.TakeSent(), Bytes({0x10, 0x35, 0x10, 0x03}));
    // Selecting the status cell opens the status window; closing the dialog closes it.
    d.StringGrid_SV93->setCurrentCell(0, 1);
    // Cell() takes the column first while setCurrentCell() takes the row first, so (0, 1) here is
    // the status word read elsewhere as Cell(1, 0).
    EXPECT_TRUE(b.Status().isVisible());
    d.CloseForm();
    EXPECT_FALSE(b.Status().isVisible());
    EXPECT_EQ(b.TakeSent(), Bytes());
    // The box stayed ticked: the next showing sends its own P(1) only.
    d.show();
    EXPECT_EQ(b.TakeSent(), P(0x35, 1));
    // A bad rate: the message, then the box unticked and P(0).
    for (const char* rate : {"0", "", "256"}) {
        d.LabeledEdit_SV93->setText(rate);
        d.CheckBox_SV93->setChecked(false);
        // Drops whatever clearing the box sent, so that the check below sees the frames of the
        // click alone.
        b.TakeSent();
        d.CheckBox_SV93->click();
        // Asserted before shown[0] is read; it also shows that the handler's own unticking of the
        // box raises no second message.
        ASSERT_EQ(b.messages->shown.size(), 1u);
        EXPECT_EQ(b.messages->shown[0].icon, zc::MsgIcon::None);
        EXPECT_EQ(b.messages->shown[0].caption, b.main().ApplicationTitle());
        EXPECT_EQ(b.TakeMessages(),
                  QStringList{"Interger value of rate is required! Value range is 1 .. 255!"});
        EXPECT_EQ(b.TakeSent(), P(0x35, 0)) << rate;
        EXPECT_FALSE(d.CheckBox_SV93->isChecked());
        EXPECT_EQ(d.LabeledEdit_SV93->text(), rate);
    }
    d.LabeledEdit_SV93->setText("12");
    d.CheckBox_SV93->click();
    EXPECT_EQ(b.TakeSent(), P(0x35, 12));
}

TEST(StatisticsAnswer, MeanPositionAndValues) {
    Replies b;
    b.Decode(0x44, Statistics(55.5, -0.75));
    auto& g = *b.Stats().StringGrid30_44;
    const QString degree(QChar(0x00B0));
    EXPECT_EQ(g.Cell(1, 1), "1");
    EXPECT_EQ(g.Cell(1, 2), "30");
    EXPECT_EQ(g.Cell(1, 3), "1234");
    EXPECT_EQ(g.Cell(1, 4), "55" + degree + "30.00000");
    // The degrees are rounded down, not towards zero: -0.75 becomes -1 degree plus 0.25 * 60 = 15
    // minutes. The minutes are therefore positive for negative angles as well.
    EXPECT_EQ(g.Cell(1, 5), "-1" + degree + "15.00000");
    EXPECT_EQ(g.Cell(1, 6), " 156.26");
    EXPECT_EQ(g.Cell(1, 7), " 2.50");
    // -3.125 is exact in binary and lies halfway between two results; the expected text is the one
    // with the even last digit.
    EXPECT_EQ(g.Cell(1, 8), "-3.12");
    EXPECT_EQ(g.Cell(1, 9), " 0.00");
    // Angles that have no whole degrees keep their cells.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), 1e300,
                       -std::numeric_limits<double>::infinity()}) {
        // Built from zero angles, so a cell that was rewritten by mistake would differ from the 55
        // and -1 degrees left by the first frame.
        Bytes d = Statistics(0, 0);
        double radians = bad;
        std::memcpy(d.data() + 4, &radians, 8);
        std::memcpy(d.data() + 12, &radians, 8);
        b.Decode(0x44, d);
        EXPECT_EQ(g.Cell(1, 4), "55" + degree + "30.00000");
        EXPECT_EQ(g.Cell(1, 5), "-1" + degree + "15.00000");
    }
    // A frame of fewer than 40 data bytes is ignored, not counted.
    Bytes shortFrame = Statistics(10, 10);
    shortFrame.pop_back();
    // Marks the 39-byte frame: had it been accepted, the first cell would change from 1 to 9.
    shortFrame[0] = 9;
    b.Decode(0x44, shortFrame);
    EXPECT_EQ(g.Cell(1, 1), "1");
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);
}

// Both fields are checked even when the first one fails, so two messages can come from one click,
// and a frame goes out only if both pass. The Russian texts tell an empty field from a wrong
// value; the English ones do not.
TEST(StatisticsDialog, InquiryChecksBothFields) {
    const struct {
        const char *rate, *period;
        int lang;
        QStringList messages;
        Bytes sent;
        // Set for refused rates made of digits alone, such as "0" or one too long for an integer;
        // "+5" is refused without being selected.
        bool rateSelected = false;
    } cases[] = {
        {"0",
         "",
         1,
         {"Interger value of rate is required! Value range is 1 .. 255!",
          "Interger value of period is required! Value range is 1 .. 255!"},
         {},
         true},
        {"0",
         "",
         0,
         {"Недопустимое значение в поле темп выдачи! Введите целое число от 1 до 255.",
          "Введите период обсерваций (целое число от 1 до 255)!"},
         {},
         true},
        {"",
         "+5",
         0,
         {"Введите темп выдачи (целое число от 1 до 255)!",
          "Недопустимое значение в поле период обсерваций! Введите целое число от 1 до 255."},
         {}},
        {"+5", "1", 1, {"Interger value of rate is required! Value range is 1 .. 255!"}, {}},
        {"99999999999999999999",
         "1",
         1,
         {"Interger value of rate is required! Value range is 1 .. 255!"},
         {},
         true},
        {"007", "255", 1, {}, {0x10, 0x30, 7, 0, 0, 255, 0x10, 0x03}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.rate << "\" \"" << c.period << '"');
        Replies b(c.lang);
        auto& s = b.Stats();
        s.show();
        // Unlike the other dialogs here, showing this one requests nothing.
        EXPECT_EQ(b.TakeSent(), Bytes());
        s.LabeledEdit_vid44->setText(c.rate);
        s.LabeledEdit_obs->setText(c.period);
        s.BitBtn_Zapros->click();
        EXPECT_EQ(b.TakeMessages(), c.messages);
        EXPECT_EQ(b.TakeSent(), c.sent);
        EXPECT_EQ(s.LabeledEdit_vid44->text(), c.rate);
        // An empty field has an empty selection equal to its text, so without the second condition
        // it would count as selected.
        EXPECT_EQ(s.LabeledEdit_vid44->selectedText() == s.LabeledEdit_vid44->text() &&
                      !s.LabeledEdit_vid44->text().isEmpty(),
                  c.rateSelected);
    }
}

// The four data bytes are rate, statistics on or off, mode and period. Cancel sends rate 0 but
// repeats the other three from the dialog's state, which is why they are zero only before the
// first inquiry.
TEST(StatisticsDialog, StatisticsBytesAndCancel) {
    Replies b;
    auto& s = b.Stats();
    s.show();
    // Cancel before any inquiry: rate 0 and every other byte 0.
    s.BitBtn_Otmena->click();
    EXPECT_EQ(b.TakeSent(), Bytes({0x10, 0x30, 0, 0, 0, 0, 0x10, 0x03}));
    EXPECT_FALSE(s.RadioButton_st_pr->isEnabled());
    s.CheckBox_stat->click();
    EXPECT_TRUE(s.RadioButton_st_pr->isChecked());
    EXPECT_TRUE(s.RadioButton_st_zan->isEnabled());
    s.RadioButton_st_zan->click();
    EXPECT_FALSE(s.RadioButton_st_pr->isChecked());
    s.LabeledEdit_vid44->setText("5");
    s.LabeledEdit_obs->setText("60");
    s.BitBtn_Zapros->click();
    EXPECT_EQ(b.TakeSent(), Bytes({0x10, 0x30, 5, 1, 1, 60, 0x10, 0x03}));
    // Statistics off: byte 0, the mode byte as it was.
    s.CheckBox_stat->click();
    // The radio button loses its tick but the next frame still carries mode 1, so the mode is
    // remembered apart from the buttons.
    EXPECT_FALSE(s.RadioButton_st_zan->isChecked());
    EXPECT_FALSE(s.RadioButton_st_zan->isEnabled());
    s.BitBtn_Zapros->click();
    EXPECT_EQ(b.TakeSent(), Bytes({0x10, 0x30, 5, 0, 1, 60, 0x10, 0x03}));
    b.Decode(0x44, Statistics(1, 2));
    s.BitBtn_Otmena->click();
    EXPECT_EQ(b.TakeSent(), Bytes({0x10, 0x30, 0, 0, 1, 60, 0x10, 0x03}));
    // Cancel also blanks the values: this cell held 1234 from the answer just decoded.
    EXPECT_EQ(s.StringGrid30_44->Cell(1, 3), " ");
    s.CloseForm();
    EXPECT_EQ(b.TakeSent(), Bytes());
}

// The first three values have one decimal and the other six have two. 1.25 and 3.125 are exact
// halves and go to the even digit, 1.2 and 3.12, while -0.05f is stored slightly beyond the half
// and gives -0.1. A small negative keeps its sign as "-0.00".
TEST(SolutionQualityAnswer, NineValuesAndShortFrames) {
    Replies b;
    Bytes d;
    for (float v : {0.94f, 1.25f, -0.05f, 2.5f, 3.125f, 1000.0f, 0.0f, -0.004f, 12.345f})
        Put(d, v);
    b.Decode(0x61, d);
    auto& g = *b.Quality().StringGrid31_61;
    const char* expected[] = {" 0.9",     " 1.2",  "-0.1",  " 2.50", " 3.12",
                              " 1000.00", " 0.00", "-0.00", " 12.35"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(g.Cell(1, i + 1), expected[i]) << i;
    d.pop_back();
    // Zeroes the first float of the shortened frame, so that accepting its 35 bytes would turn "
    // 0.9" into a zero.
    std::memset(d.data(), 0, 4);
    b.Decode(0x61, d);
    EXPECT_EQ(g.Cell(1, 1), " 0.9");
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);
}

TEST(SolutionQualityDialog, ShowTwiceThenOnceAndRateChecks) {
    Replies b;
    auto& q = b.Quality();
    q.show();
    EXPECT_EQ(b.TakeSent(), Bytes({0x10, 0x31, 0x01, 0x10, 0x03, 0x10, 0x31, 0x01, 0x10, 0x03}));
    EXPECT_EQ(q.StringGrid31_61->rowHeight(8), 20);
    EXPECT_EQ(q.StringGrid31_61->rowHeight(9), 24);
    q.CloseForm();
    EXPECT_EQ(b.TakeSent(), Bytes());
    q.show();
    // One frame this time: the box was still ticked from the first showing, so its handler didn't
    // run and only the showing sent a request.
    EXPECT_EQ(b.TakeSent(), P(0x31, 1));
    q.BitBtn31_61->click();
    EXPECT_EQ(b.TakeSent(), Bytes({0x10, 0x31, 0x10, 0x03}));
    const struct {
        const char* rate;
        const char* message;
    } bad[] = {
        {"0", "Interger value of rate is required! Value range is 1 .. 255!"},
        {"", "Interger value of rate is required! Value range is 1 .. 255!"},
        {"300", "Interger value of rate is required! Value range is 1 .. 255!"},
    };
    for (const auto& c : bad) {
        // A refused rate leaves this box ticked, so every round has to clear it before click() can
        // tick it again.
        q.CheckBox31_61->setChecked(false);
        b.TakeSent();
        q.LabeledEdit31_61->setText(c.rate);
        q.CheckBox31_61->click();
        EXPECT_EQ(b.TakeMessages(), QStringList{c.message}) << c.rate;
        // Differs from the satellites-in-use dialog, where a bad rate unticks the box and sends
        // period 0; here nothing goes out.
        EXPECT_EQ(b.TakeSent(), Bytes()) << c.rate;
        EXPECT_TRUE(q.CheckBox31_61->isChecked());
        EXPECT_EQ(q.LabeledEdit31_61->text(), c.rate);
    }
    // This click unticks the box. The field still holds the refused "300", so stopping the output
    // doesn't depend on a valid rate.
    q.CheckBox31_61->click();
    EXPECT_EQ(b.TakeSent(), P(0x31, 0));
}

// The grid has one heading row plus one row a record, at 19 pixels a row and 5 more, and the
// window ends 8 pixels below it. Ten records give 19 * 11 + 5 = 214.
TEST(AtmosphereAnswer, RowsFollowTheSignedCount) {
    Replies b(0);
    auto& a = b.Atmo();
    a.show();
    b.Decode(0x5D, Corrections(10, 10));
    auto& g = *a.sgAtmo;
    EXPECT_EQ(g.rowCount(), 11);
    EXPECT_EQ(g.height(), 19 * 11 + 5);
    EXPECT_EQ(a.height(), g.y() + g.height() + 8);
    const int tall = a.height();
    EXPECT_EQ(g.Cell(0, 1), "1");
    EXPECT_EQ(g.Cell(1, 1), "GPS");
    EXPECT_EQ(g.Cell(1, 2), "ГЛН");
    EXPECT_EQ(g.Cell(1, 3), "SBAS"); // code 3
    EXPECT_EQ(g.Cell(1, 4), "SBAS"); // code 4
    EXPECT_EQ(g.Cell(2, 1), "-2");
    EXPECT_EQ(g.Cell(3, 1), "    2.50");
    EXPECT_EQ(g.Cell(4, 1), "   -1.25");
    EXPECT_EQ(g.Cell(5, 1), "  123.46");
    // Three after ten: three rows, the window shrinks.
    b.Decode(0x5D, Corrections(3, 3, 2));
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.height(), 19 * 4 + 5);
    EXPECT_LT(a.height(), tall);
    // A count of 0x80 or more reads negative: no rows.
    b.Decode(0x5D, Corrections(int8_t(0x80), 0));
    EXPECT_EQ(g.rowCount(), 1);
    b.Decode(0x5D, Corrections(0, 0));
    EXPECT_EQ(g.rowCount(), 1);
    // Shorter than its count asks: ignored, not counted.
    b.Decode(0x5D, Corrections(3, 2));
    // Three records need 1 + 3 * 14 = 43 bytes and the frame has 29. None of it is shown, not even
    // the two complete records.
    EXPECT_EQ(g.rowCount(), 1);
    b.Decode(0x5D, {});
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);
    // Written while the dialog is closed as well.
    a.CloseForm();
    b.Decode(0x5D, Corrections(2, 2));
    EXPECT_EQ(g.rowCount(), 3);
}

// There are three outcomes. A number that fits the byte is sent; 256 or 300 brings a message,
// sends nothing and leaves the box ticked; an empty field or a number too long to convert brings
// another message, unticks the box and sends period 0.
TEST(AtmosphereDialog, RateOfTheBox) {
    const struct {
        const char* rate;
        Bytes sent;
        const char* message; // null: none
        bool ticked;
    } cases[] = {
        {"0", P(0x5C, 0), nullptr, true},
        {"255", P(0x5C, 255), nullptr, true},
        {"7", P(0x5C, 7), nullptr, true},
        {"256", {}, "Value range is 1 .. 255!", true},
        {"300", {}, "Value range is 1 .. 255!", true},
        {"1234567890123456789012345678901234567890", P(0x5C, 0),
         "Interger value is required! Value range is 1 .. 255!", false},
        {"", P(0x5C, 0), "Interger value is required! Value range is 1 .. 255!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        Replies b;
        auto& a = b.Atmo();
        a.show();
        EXPECT_EQ(b.TakeSent(),
                  Bytes({0x10, 0x5C, 0x01, 0x10, 0x03, 0x10, 0x5C, 0x01, 0x10, 0x03}));
        a.cbAtmo->setChecked(false);
        b.TakeSent();
        a.leAtmo->setText(c.rate);
        a.cbAtmo->click();
        EXPECT_EQ(b.TakeSent(), c.sent);
        EXPECT_EQ(b.TakeMessages(), c.message ? QStringList{c.message} : QStringList());
        EXPECT_EQ(a.cbAtmo->isChecked(), c.ticked);
        EXPECT_EQ(a.leAtmo->text(), c.rate);
    }
    Replies b(0);
    auto& a = b.Atmo();
    a.show();
    a.cbAtmo->setChecked(false);
    a.leAtmo->setText("");
    a.cbAtmo->click();
    EXPECT_EQ(b.TakeMessages(), QStringList{"Недопустимое значение! Введите целое число."});
    // The controls stand 10 pixels right of the grid.
    EXPECT_EQ(a.bAtmo->x(), a.sgAtmo->x() + a.sgAtmo->width() + 10);
    EXPECT_EQ(a.udAtmo->x(), a.leAtmo->x() + a.leAtmo->width());
    b.TakeSent();
    a.bAtmo->click();
    EXPECT_EQ(b.TakeSent(), Bytes({0x10, 0x5C, 0x10, 0x03}));
    a.leAtmo->setText("5");
    // The empty rate above had already unticked the box, so this click ticks it and sends the new
    // rate.
    a.cbAtmo->click();
    EXPECT_EQ(b.TakeSent(), P(0x5C, 5));
    a.CloseForm();
    EXPECT_EQ(b.TakeSent(), Bytes());
    // Closing neither stops the output nor clears the box.
    EXPECT_TRUE(a.cbAtmo->isChecked());
}
