// The service answers as the decoder writes them into their dialogs and the main window's
// indicators; the ADC dialog's periodic output and the GPIO poll on virtual time.
#include <gtest/gtest.h>

#include <QLabel>

#include <functional>

#include "DialogFixture.h"
#include "app/FormRegistry.h"
#include "service/Packet16_56.h"
#include "service/Packet9c_9d.h"
#include "service/PacketD1B4_C4.h"
#include "service/PacketD3_E3.h"
#include "service/PacketD6_E6.h"
#include "service/PacketDD_ED.h"
#include "service/PacketEA_DA.h"
#include "service/ServiceAnswers.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// Packs each value as two bytes, low byte first, negative ones as two's complement: 1500 (0x05DC)
// gives DC 05 and -5 gives FB FF, so one list can mix unsigned and signed readings.
Bytes U16s(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) {
        b.push_back(uint8_t(v & 0xFF));
        b.push_back(uint8_t((v >> 8) & 0xFF));
    }
    return b;
}

// Packs each value as four bytes, low byte first: 3725 (0x00000E8D) gives 8D 0E 00 00.
Bytes U32s(std::initializer_list<uint32_t> values) {
    Bytes b;
    for (uint32_t v : values)
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    return b;
}

// A harmonics list of `blocks` blocks (GLONASS, then GPS) of `points` points each.
Bytes HarmonicsList(int blocks, int points, uint32_t time) {
    // Two count bytes come first, then each block takes one system byte, four time bytes and five
    // bytes a point. Two blocks of three points make 2 + 2 * (5 + 15) = 42 bytes, two blocks
    // without points 12.
    Bytes d = {uint8_t(blocks), uint8_t(points)};
    for (int b = 0; b < blocks; ++b) {
        d.push_back(uint8_t(b + 1));
        const Bytes t = U32s({time});
        d.insert(d.end(), t.begin(), t.end());
        for (int p = 0; p < points; ++p) {
            const Bytes f = U32s({1602000000u + uint32_t(p)});
            d.insert(d.end(), f.begin(), f.end());
            d.push_back(uint8_t(30 + p));
        }
    }
    return d;
}

} // namespace

// The first data byte is the satellite number, the other four are the code, low byte first, so EF
// CD AB 00 is shown as ABCDEF. Number 0x21 (33) with a zero code means the code is off and hides
// the indicator.
TEST(ServiceAnswers, VtCodeAnswersSwitchTheIndicator) {
    Board b;
    auto& vt = *b.forms->Packet16_56;
    QLabel* image = b.main().Image1;
    b.Decode(0x56, {0x05, 0xEF, 0xCD, 0xAB, 0x00});
    EXPECT_FALSE(image->isHidden());
    EXPECT_FALSE(vt.GroupBox2->isHidden());
    EXPECT_EQ(vt.LabeledEdit2->text(), "5");
    EXPECT_EQ(vt.LabeledEdit4->text(), "ABCDEF");
    b.Decode(0x56, {0x21, 0, 0, 0, 0});
    EXPECT_TRUE(image->isHidden());
    EXPECT_EQ(vt.LabeledEdit2->text(), "33");
    EXPECT_EQ(vt.LabeledEdit4->text(), "0");
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);
}

TEST(ServiceAnswers, TheStatePicturesHaveTheirPictureWhenShown) {
    Board b;
    // isVisible() needs the parent window to be shown too, unlike isHidden(), which reads the
    // label's own state; without this show() the check below would fail whatever the answers did.
    b.main().show();
    b.Decode(0x56, {0x05, 0xEF, 0xCD, 0xAB, 0x00});
    b.Decode(0xE6, {0x01});
    for (QLabel* image : {b.main().Image1, b.main().Image2}) {
        ASSERT_TRUE(image->isVisible()) << image->objectName().toStdString();
        EXPECT_FALSE(image->pixmap().isNull()) << image->objectName().toStdString();
        EXPECT_LE(image->pixmap().width(), image->width());
    }
}

// The controls are first set by the value 1, then 2 must leave them as they are, and 0 must turn
// them over. Without the first step the middle one would prove nothing, and the last one shows
// that the controls still follow an answer.
TEST(ServiceAnswers, OneByteAnswersOutsideTheirValuesChangeNoControl) {
    Board b;
    auto& analog = *b.forms->PacketD1B4_C4;
    auto& l2 = *b.forms->PacketD6_E6;
    b.Decode(0x4C, {0x01});
    b.Decode(0xC4, {0x01});
    b.Decode(0xE6, {0x01});
    EXPECT_TRUE(analog.RadioButton1->isChecked());
    EXPECT_EQ(analog.Edit1->text(), "Антенна 2");
    EXPECT_TRUE(analog.RadioButton12->isChecked());
    EXPECT_EQ(l2.LabeledEdit1->text(), "Включен");
    EXPECT_TRUE(l2.RadioButton1->isChecked());
    EXPECT_FALSE(b.main().Image2->isHidden());

    // An earlier answer may have shown the box already, so it is hidden by hand to make the check
    // after the value 2 mean something.
    analog.GroupBox3->hide();
    for (uint8_t id : {0x4C, 0xC4, 0xE6})
        b.Decode(id, {0x02});
    EXPECT_TRUE(analog.RadioButton1->isChecked());
    EXPECT_FALSE(analog.GroupBox3->isHidden()); // the antenna answer still shows its box
    EXPECT_EQ(analog.Edit1->text(), "Антенна 2");
    EXPECT_TRUE(analog.RadioButton12->isChecked());
    EXPECT_EQ(l2.LabeledEdit1->text(), "Включен");
    EXPECT_FALSE(b.main().Image2->isHidden());

    b.Decode(0x4C, {0x00});
    b.Decode(0xC4, {0x00});
    b.Decode(0xE6, {0x00});
    EXPECT_TRUE(analog.RadioButton2->isChecked());
    EXPECT_TRUE(analog.RadioButton11->isChecked());
    EXPECT_EQ(l2.LabeledEdit1->text(), "Выключен");
    EXPECT_TRUE(l2.RadioButton2->isChecked());
    EXPECT_TRUE(b.main().Image2->isHidden());
    EXPECT_TRUE(b.port->written().empty()); // ticks from code send nothing
}

// The short form has 8 values (16 bytes), the long one 11 (22 bytes). The first eight are
// unsigned, so 65535 stays as it is; the three extra ones are signed. Row 9 is computed as the
// second value minus the first: 1200 - 1500 = -300, and 1450 - 1200 = 250 in the short answer.
TEST(ServiceAnswers, AdcAnswersShortAndLong) {
    Board b;
    auto& adc = *b.forms->PacketD3_E3;
    Bytes longForm = U16s({1500, 1200, 3, 4, 5, 6, 7, 65535, -5, 0, 32767});
    b.Decode(0xE3, longForm);
    EXPECT_EQ(adc.StringGrid1->Cell(1, 1), "1500");
    EXPECT_EQ(adc.StringGrid1->Cell(1, 8), "65535");
    EXPECT_EQ(adc.StringGrid1->Cell(1, 9), "-300");
    EXPECT_FALSE(adc.StringGrid2->isHidden());
    EXPECT_EQ(adc.StringGrid2->Cell(1, 0), "-5");
    EXPECT_EQ(adc.StringGrid2->Cell(1, 2), "32767");

    b.Decode(0xE3, U16s({1200, 1450, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(adc.StringGrid1->Cell(1, 9), "250");
    EXPECT_TRUE(adc.StringGrid2->isHidden());
    EXPECT_EQ(adc.StringGrid2->Cell(1, 0), "-5"); // kept for the next long answer
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);

    // 18 data bytes (L 22) is neither form.
    b.Decode(0xE3, U16s({9, 9, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(b.main().ReceptionErrors(), 1u);
    EXPECT_EQ(adc.StringGrid1->Cell(1, 1), "1200");
}

// The answer is two 32-bit words, directions and then levels. Column c shows bit 32 - c, so
// 0x80000001 puts an O in columns 1 and 32, and the level word 1 puts a 1 in column 32 alone.
TEST(ServiceAnswers, GpioAnswers) {
    Board b;
    auto& gpio = *b.forms->PacketEA_DA;
    b.Decode(0xEA, U32s({0x80000001u, 0x00000001u}));
    for (int c = 1; c <= 32; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(gpio.StringGrid1->Cell(c, 1), c == 1 || c == 32 ? "O" : "I");
        EXPECT_EQ(gpio.StringGrid1->Cell(c, 2), c == 32 ? "1" : "0");
    }
    EXPECT_EQ(gpio.StringGrid1->Cell(1, 0), "31");
    b.Decode(0xEA, U32s({0x12345678u})); // L 8
    EXPECT_EQ(b.main().ReceptionErrors(), 1u);
    EXPECT_EQ(gpio.StringGrid1->Cell(32, 2), "1");
    // The frame's CRC block raises L from 12 to 16 but is no third word: the answer is taken and
    // the error count stays at 1.
    b.Decode(0xEA, U32s({0, 0}), true); // L 16
    EXPECT_EQ(b.main().ReceptionErrors(), 1u);
    EXPECT_EQ(gpio.StringGrid1->Cell(32, 1), "I");
    EXPECT_EQ(gpio.StringGrid1->Cell(32, 2), "0");
}

// A first byte of 1 stands for a calibration still running: question marks and locked controls.
// After a first byte of 0 comes a signed value, low byte first, which unlocks them: E7 FF is -25
// and 2C 01 is 300.
TEST(ServiceAnswers, CalibrationResults) {
    Board b;
    auto& cal = *b.forms->Packet9c_9d;
    b.Decode(0x9D, {0x01, 0x00, 0x00});
    EXPECT_EQ(cal.eRes->text(), "?????");
    for (QWidget* w : std::initializer_list<QWidget*>{cal.bReqRes, cal.bStartCal, cal.cbUserSet})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(cal.cbUserSet->isChecked());
    // Too short for a value (one byte), or for anything (no data): nothing changes.
    b.Decode(0x9D, {0x00});
    b.Decode(0x9D, {});
    EXPECT_EQ(cal.eRes->text(), "?????");
    EXPECT_FALSE(cal.bReqRes->isEnabled());
    b.Decode(0x9D, {0x00, 0xE7, 0xFF});
    EXPECT_EQ(cal.eRes->text(), "-25");
    for (QWidget* w : std::initializer_list<QWidget*>{cal.bReqRes, cal.bStartCal, cal.cbUserSet})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(cal.cbUserSet->isChecked());
    // In CRC mode the block is no data: a frame of one data byte and its block is no value.
    b.main().Rx.CrcMode = 1;
    // Counted as data, the bytes of the block would be enough to make up a value; the old -25 has
    // to stay.
    b.Decode(0x9D, {0x00}, true);
    EXPECT_EQ(cal.eRes->text(), "-25");
    b.Decode(0x9D, {0x00, 0x2C, 0x01}, true);
    EXPECT_EQ(cal.eRes->text(), "300");
    EXPECT_EQ(b.main().ReceptionErrors(), 0u);
}

// The data length picks the meaning: one byte is the on/off state, a longer even count a harmonics
// list. Running the same steps in both modes shows that the CRC block is left out of that length.
TEST(ServiceAnswers, HarmonicsDetectorReplies) {
    const struct {
        const char* what;
        bool crc;
    } modes[] = {{"without CRC", false}, {"with CRC", true}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.what);
        Board b;
        b.main().Rx.CrcMode = m.crc ? 1 : 0;
        auto& dd = *b.forms->PacketDD_ED;
        b.Decode(0xED, {0x01}, m.crc);
        EXPECT_EQ(dd.Edit7->text(), "Вкл");
        EXPECT_TRUE(dd.Button1->isEnabled());
        EXPECT_FALSE(dd.GroupBox5->isHidden());
        b.Decode(0xED, {0x00}, m.crc);
        EXPECT_EQ(dd.Edit7->text(), "Выкл");
        EXPECT_FALSE(dd.Button1->isEnabled());
        EXPECT_FALSE(dd.GroupBox5->isHidden());

        b.Decode(0xED, HarmonicsList(2, 3, 3725), m.crc);
        const QStringList lines = zc::test::Lines(dd.Memo1);
        // Each block gives a heading, a column line and three points: 2 * 5 = 10 lines, the second
        // heading at index 5. The time 3725 s is 3600 + 120 + 5, hence 01:02:05.
        ASSERT_EQ(lines.size(), 10);
        EXPECT_EQ(lines[0], "Sys: GLN, Time,s: 01:02:05");
        EXPECT_EQ(lines[1], "SNR  Freq");
        EXPECT_EQ(lines[2], "030\t1602000000");
        EXPECT_EQ(lines[5], "Sys: GPS, Time,s: 01:02:05");
        EXPECT_EQ(dd.Edit8->text(), "2");
        EXPECT_EQ(dd.Edit9->text(), "3");

        // No data, and an odd count: nothing changes.
        b.Decode(0xED, {}, m.crc);
        b.Decode(0xED, {2, 3, 1}, m.crc);
        EXPECT_EQ(zc::test::Lines(dd.Memo1).size(), 10);
        EXPECT_EQ(b.main().ReceptionErrors(), 0u);
    }
}

// The parser is called directly, without a dialog. Data without usable blocks still gives a list,
// just one with no lines, so has_value() is expected in each case.
TEST(ServiceAnswers, HarmonicsListsAreReadOnlyWithinTheirData) {
    const struct {
        const char* what;
        Bytes data;
        QStringList lines;
    } cases[] = {
        {"n = 2: the counts alone", {2, 7}, {}},
        {"n = 12: two blocks without points",
         HarmonicsList(2, 0, 59),
         {"Sys: GLN, Time,s: 00:00:59", "SNR  Freq", "Sys: GPS, Time,s: 00:00:59", "SNR  Freq"}},
        {"a block count beyond the data",
         [] {
             Bytes d = HarmonicsList(2, 0, 0);
             d[0] = 200;
             return d;
         }(),
         {"Sys: GLN, Time,s: 00:00:00", "SNR  Freq", "Sys: GPS, Time,s: 00:00:00", "SNR  Freq"}},
        {"an unknown system has no heading",
         [] {
             Bytes d = HarmonicsList(1, 0, 0);
             // One block without points makes 7 bytes; five zeros bring it to the length of two
             // blocks. The block count is still 1, so the zeros add no lines.
             d.insert(d.end(), {0, 0, 0, 0, 0}); // n = 12
             d[2] = 7;
             return d;
         }(),
         {"SNR  Freq"}},
        {"length not of two equal blocks: counts only", {1, 1, 1, 0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto list = zc::ParseHarmonicsList(c.data);
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(list->lines, c.lines);
    }
}

// The steps build on each other: an answer ticks the periodic box, which sends the typed period,
// and unticking it sends 0. The port is emptied between checks so that each one sees the frames of
// its own step.
TEST(ServiceAnswers, AdcPeriodicOutputAcrossShowAndClose) {
    Board b;
    auto& adc = *b.forms->PacketD3_E3;
    auto* box = b.main().CheckBox[3];
    const Bytes answer = U16s({1, 2, 3, 4, 5, 6, 7, 8});
    box->setChecked(true);
    EXPECT_EQ(b.port->written(), Bytes({0x10, 0xD3, 0x01, 0x10, 0x03}));
    b.port->clearWritten();
    adc.LabeledEdit1->setText("5");
    b.Decode(0xE3, answer);
    EXPECT_TRUE(adc.CheckBox1->isChecked());
    b.Decode(0xE3, answer); // the box is ticked already: the period goes once
    EXPECT_EQ(b.port->written(), Bytes({0x10, 0xD3, 0x05, 0x10, 0x03}));
    b.port->clearWritten();
    adc.CheckBox1->setChecked(false);
    EXPECT_EQ(b.port->written(), Bytes({0x10, 0xD3, 0x00, 0x10, 0x03}));
    b.Decode(0xE3, answer); // one already on its way ticks it again
    b.port->clearWritten();
    // Closing stops the output with a period of 0 but leaves the tick, which the next opening has
    // to clear.
    box->setChecked(false);
    EXPECT_EQ(b.port->written(), Bytes({0x10, 0xD3, 0x00, 0x10, 0x03}));
    EXPECT_TRUE(adc.CheckBox1->isChecked());
    b.port->clearWritten();
    // Opening sends the period 1 and then takes off the leftover tick, which sends 0. The typed 5
    // is gone as well.
    box->setChecked(true);
    EXPECT_EQ(b.port->written(),
              Bytes({0x10, 0xD3, 0x01, 0x10, 0x03, 0x10, 0xD3, 0x00, 0x10, 0x03}));
    EXPECT_FALSE(adc.CheckBox1->isChecked());
    EXPECT_EQ(adc.LabeledEdit1->text(), "1");
}

// The period is typed in seconds and held between 1 and 255: 0 runs as 1000 ms, 300 as 255 * 1000
// = 255000 ms, and 7 stays 7000 ms.
TEST(ServiceAnswers, GpioPollRunsOnItsPeriodUntilTheDialogCloses) {
    const struct {
        const char* period;
        int ms;
    } cases[] = {{"0", 1000}, {"300", 255000}, {"7", 7000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        Board b;
        b.main().CheckBox[10]->setChecked(true);
        auto& gpio = *b.forms->PacketEA_DA;
        // click() does nothing on a disabled box, so the box is enabled first.
        gpio.CheckBox1->setEnabled(true);
        gpio.MaskEdit1->setText(c.period);
        gpio.CheckBox1->click();
        EXPECT_FALSE(gpio.GroupBox2->isEnabled());
        EXPECT_FALSE(gpio.Button1->isEnabled());
        b.port->clearWritten();
        // Silence one millisecond before the period and a query on the next one pin the period
        // exactly.
        b.clock.advance(c.ms - 1);
        EXPECT_TRUE(b.port->written().empty());
        b.clock.advance(1);
        EXPECT_EQ(b.port->written(), Bytes({0x10, 0xDA, 0x10, 0x03}));
        b.main().CheckBox[10]->setChecked(false);
        b.port->clearWritten();
        // The tick outlives the closing, so it does not tell whether the poll is running; the
        // silence over three periods does.
        b.clock.advance(3 * c.ms);
        EXPECT_TRUE(b.port->written().empty());
        EXPECT_TRUE(gpio.CheckBox1->isChecked());
    }
}
