// The service dialogs against the fake port: the frames their controls send, byte for byte; the
// checks that refuse a typed value; the answers the decoder writes into them; and the periodic
// and polling rules on virtual time.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <functional>

#include "DialogFixture.h"
#include "app/FormRegistry.h"
#include "service/Packet16_56.h"
#include "service/Packet9c_9d.h"
#include "service/PacketD0.h"
#include "service/PacketD1B4_C4.h"
#include "service/PacketD3_E3.h"
#include "service/PacketD6_E6.h"
#include "service/PacketDD_ED.h"
#include "service/PacketEA_DA.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// Opens the dialog of a main-window box as the operator does, and forgets what it sent.
template <class F>
F& Open(Board& b, int box, F* form) {
    // The box number and the form must belong together, and the box must be unticked before the
    // call: setChecked(true) on a ticked box emits nothing, so the dialog would not be opened by
    // it.
    b.main().CheckBox[size_t(box)]->setChecked(true);
    EXPECT_TRUE(form->isVisible());
    b.port->clearWritten();
    return *form;
}

void ChooseSystem(QComboBox* combo, int index) {
    // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so the
    // signal is sent by hand; without it a handler connected to activated() would not run.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

zc::FormRegistry& Forms(Board& b) {
    return *b.forms;
}

} // namespace

// Each case works on its own board and is compared with the whole output of the port. A frame is
// 10, the id, the data and 10 03; values of several bytes go low byte first, and a data byte 10 is
// written twice.
TEST(ServiceDialogs, FramesAreByteExact) {
    const struct {
        const char* what;
        std::function<void(Board&)> act;
        Bytes frame;
    } cases[] = {
        {"simulator: GLONASS L2 VT letter -7, GPS 32, no Doppler",
         [](Board& b) {
             // The numbers go as F9 FF (-7) and 20 00 (32), the systems as 05 00 for index 4 and
             // 00 00 for index 0. Then come the float 0.5 as 00 00 00 3F and the levels 63, 63 and
             // 30. Without Doppler the frame ends there, four bytes shorter than with it.
             auto& d = Open(b, 1, Forms(b).PacketD0);
             ChooseSystem(d.ComboBox1, 4);
             d.Edit1->setText("-7");
             ChooseSystem(d.ComboBox2, 0);
             d.Edit2->setText("32");
             d.Button1->click();
         },
         {0x10, 0xD0, 0xF9, 0xFF, 0x20, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F,
          0x3F, 0x00, 0x3F, 0x00, 0x1E, 0x00, 0x10, 0x03}},
        {"simulator: reset with Doppler sends 1000.0 and system code 1",
         [](Board& b) {
             // The reset does not send what is entered here: the system goes as 1 instead of 5,
             // and the Doppler as 1000.0 (00 00 7A 44) instead of -12.5.
             auto& d = Open(b, 1, Forms(b).PacketD0);
             ChooseSystem(d.ComboBox1, 4);
             d.CheckBox1->setChecked(true);
             d.Edit5->setText("-12.5");
             d.Button2->click();
         },
         {0x10, 0xD0, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x3F,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7A, 0x44, 0x10, 0x03}},
        {"analog part: 1 under RGL_L1 right after opening",
         [](Board& b) { Open(b, 2, Forms(b).PacketD1B4_C4).RadioButton8->click(); },
         {0x10, 0xD1, 0x00, 0x01, 0x00, 0x01, 0x10, 0x03}},
        {"analog part: off keeps the three switches",
         [](Board& b) {
             auto& d = Open(b, 2, Forms(b).PacketD1B4_C4);
             d.RadioButton4->click();
             // The first click sends a frame of its own, which is dropped here. In the frame for
             // off, the first three bytes 01 00 00 are the switches as they were left, and the
             // last byte is the 0 for off.
             b.port->clearWritten();
             d.RadioButton9->click();
         },
         {0x10, 0xD1, 0x01, 0x00, 0x00, 0x00, 0x10, 0x03}},
        {"antenna 1", [](Board& b) { Open(b, 2, Forms(b).PacketD1B4_C4).RadioButton11->click(); },
         {0x10, 0xB4, 0x00, 0x10, 0x03}},
        {"frequency plan after 2005",
         [](Board& b) { Open(b, 2, Forms(b).PacketD1B4_C4).RadioButton1->click(); },
         {0x10, 0x22, 0x01, 0x10, 0x03}},
        {"VT code off",
         [](Board& b) { Open(b, 4, Forms(b).Packet16_56).Button2->click(); },
         {0x10, 0x16, 0x21, 0x00, 0x00, 0x00, 0x00, 0x10, 0x03}},
        {"VT code 1A2B of satellite 200",
         [](Board& b) {
             // The satellite number takes one byte, 200 = C8. The code is read as hexadecimal and
             // filled up to four bytes: 1A2B becomes 2B 1A 00 00.
             auto& d = Open(b, 4, Forms(b).Packet16_56);
             d.LabeledEdit1->setText("200");
             d.LabeledEdit3->setText("1A2B");
             d.Button1->click();
         },
         {0x10, 0x16, 0xC8, 0x2B, 0x1A, 0x00, 0x00, 0x10, 0x03}},
        {"L2 mode on", [](Board& b) { Open(b, 5, Forms(b).PacketD6_E6).RadioButton1->click(); },
         {0x10, 0xD6, 0x01, 0x10, 0x03}},
        {"L2 mode query", [](Board& b) { Open(b, 5, Forms(b).PacketD6_E6).Button1->click(); },
         {0x10, 0xD6, 0x10, 0x03}},
        {"calibration value 300",
         [](Board& b) {
             // The data byte 02 announces a typed value, where 01 starts a calibration and 00 is
             // the request sent on opening. The value is a signed 16-bit number: 300 goes as 2C
             // 01, and -1 in the next case as FF FF.
             auto& d = Open(b, 9, Forms(b).Packet9c_9d);
             d.cbUserSet->setChecked(true);
             d.eSetRes->setText("300");
             d.bSetRes->click();
         },
         {0x10, 0x9C, 0x02, 0x2C, 0x01, 0x10, 0x03}},
        {"calibration value -1",
         [](Board& b) {
             auto& d = Open(b, 9, Forms(b).Packet9c_9d);
             d.cbUserSet->setChecked(true);
             d.eSetRes->setText("-1");
             d.bSetRes->click();
         },
         {0x10, 0x9C, 0x02, 0xFF, 0xFF, 0x10, 0x03}},
        {"calibration value 16 is doubled on the wire",
         [](Board& b) {
             // 16 is 10 00 on the wire, and its 10 is doubled to 10 10 00. A single 10 in the data
             // could be taken for the start of the closing 10 03.
             auto& d = Open(b, 9, Forms(b).Packet9c_9d);
             d.cbUserSet->setChecked(true);
             d.eSetRes->setText("16");
             d.bSetRes->click();
         },
         {0x10, 0x9C, 0x02, 0x10, 0x10, 0x00, 0x10, 0x03}},
        {"calibration start", [](Board& b) { Open(b, 9, Forms(b).Packet9c_9d).bStartCal->click(); },
         {0x10, 0x9C, 0x01, 0x10, 0x03}},
        {"GPIO line 5 output at level 1",
         [](Board& b) {
             auto& d = Open(b, 10, Forms(b).PacketEA_DA);
             d.ComboBox1->setCurrentIndex(5);
             d.RadioGroup1->SetItemIndex(1);
             d.RadioGroup2->SetItemIndex(1);
             d.Button1->click();
         },
         {0x10, 0xDA, 0x05, 0x01, 0x01, 0x00, 0x10, 0x03}},
        {"GPIO query", [](Board& b) { Open(b, 10, Forms(b).PacketEA_DA).Button2->click(); },
         {0x10, 0xDA, 0x10, 0x03}},
        {"detector on with the defaults",
         [](Board& b) {
             // The frequencies are typed in MHz and sent as 32-bit Hz: 80 94 7C 5F is 1602000000
             // and 90 75 E7 5D is 1575450000. The search ranges are 16-bit numbers, D0 07 = 2000
             // and 28 0A = 2600.
             auto& d = Open(b, 12, Forms(b).PacketDD_ED);
             d.RadioGroup1->SetItemIndex(1);
             // The index was set from code, so the test calls the click handler itself, as a click
             // by the operator would.
             d.RadioGroup1Click();
             d.Button2->click();
         },
         {0x10, 0xDD, 0x01, 0x00, 0x01, 0x80, 0x94, 0x7C, 0x5F, 0xD0, 0x07, 0x01, 0x02, 0x90, 0x75,
          0xE7, 0x5D, 0x28, 0x0A, 0x00, 0x10, 0x03}},
        {"detector off by its button", [](Board& b) { Open(b, 12, Forms(b).PacketDD_ED).Button2->click(); },
         {0x10, 0xDD, 0x00, 0x00, 0x10, 0x03}},
        {"detector closed while off",
         [](Board& b) {
             Open(b, 12, Forms(b).PacketDD_ED);
             // Open() has emptied the port, so the frame compared is the one closing sends; it
             // equals the frame of Button2 while the detector is off.
             b.main().CheckBox[12]->setChecked(false);
         },
         {0x10, 0xDD, 0x00, 0x00, 0x10, 0x03}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        c.act(b);
        EXPECT_TRUE(b.messages->shown.empty());
        EXPECT_EQ(b.port->written(), c.frame);
    }
}

// Box 2 sends two queries without data, 22 for the frequency plan and B4 for the antenna. Boxes 1
// and 4 send nothing on opening, and box 9 asks for the calibration result with 9C 00.
TEST(ServiceDialogs, OpeningSendsWhatEachDialogAsksFor) {
    Board b;
    b.main().CheckBox[2]->setChecked(true);
    EXPECT_EQ(b.port->written(), Bytes({0x10, 0x22, 0x10, 0x03, 0x10, 0xB4, 0x10, 0x03}));
    auto& analog = *b.forms->PacketD1B4_C4;
    // Until the receiver has answered, the antenna box stays hidden and neither frequency plan is
    // ticked, so the dialog shows no state it does not know.
    EXPECT_TRUE(analog.GroupBox3->isHidden());
    EXPECT_FALSE(analog.RadioButton1->isChecked());
    EXPECT_FALSE(analog.RadioButton2->isChecked());
    b.port->clearWritten();
    for (int box : {1, 4})
        b.main().CheckBox[size_t(box)]->setChecked(true);
    EXPECT_TRUE(b.port->written().empty());
    b.main().CheckBox[9]->setChecked(true);
    EXPECT_EQ(b.port->written(), Bytes({0x10, 0x9C, 0x00, 0x10, 0x03}));
}

// A refused value must give exactly one message and an empty port. Some cases also read the field
// afterwards, because the dialogs differ there: one value falls back to a default, another to its
// limit, and a third stays as typed.
TEST(ServiceDialogs, RefusedValuesShowTheirMessageAndSendNothing) {
    const char* const kLetterRange = "Введите число от -7 до 13!";
    const char* const kGpsRange = "Введите число от 1 до 32!";
    const char* const kGlonassFrequency = "Дипазон центральной частоты поиска гармоник должен быть "
                                          "в интервале от 1577 MHz до 1625 MHz!";
    const char* const kSearchRange = "Диапазон поиска должен быть от 2 kHz до 64000 kHz!";
    // The detector is switched on first, because the request for off carries no frequencies or
    // ranges and so would not exercise their checks.
    auto detector = [](Board& b) -> zc::PacketDD_EDForm& {
        auto& d = Open(b, 12, Forms(b).PacketDD_ED);
        d.RadioGroup1->SetItemIndex(1);
        d.RadioGroup1Click();
        return d;
    };
    const struct {
        const char* what;
        std::function<void(Board&)> act;
        const char* message; // null: accepted, the request went out
        // A function and not a widget pointer, since the form exists only once the case has its
        // board; cases without it leave the field unchecked.
        std::function<QString(Board&)> field = {};
        const char* fieldAfter = nullptr;
    } cases[] = {
        {"simulator letter 14",
         [](Board& b) {
             // The second number opens with a GLONASS system, range -7 to 13, and the first with
             // GPS, range 1 to 32. That is why 14 is refused here and 33 in the next case; both
             // fields fall back to 1.
             auto& d = Open(b, 1, Forms(b).PacketD0);
             d.Edit2->setText("14");
             d.Button1->click();
         },
         kLetterRange, [](Board& b) { return Forms(b).PacketD0->Edit2->text(); }, "1"},
        {"simulator GPS 33",
         [](Board& b) {
             auto& d = Open(b, 1, Forms(b).PacketD0);
             d.Edit1->setText("33");
             d.Button1->click();
         },
         kGpsRange, [](Board& b) { return Forms(b).PacketD0->Edit1->text(); }, "1"},
        {"simulator number not whole",
         [](Board& b) {
             auto& d = Open(b, 1, Forms(b).PacketD0);
             d.Edit1->setText("");
             d.Button1->click();
         },
         "Введите целочисленный параметр!"},
        {"simulator level 64",
         [](Board& b) {
             auto& d = Open(b, 1, Forms(b).PacketD0);
             // This level falls back to its upper limit 63, while the common level in the next
             // case falls back to 30.
             d.Edit3->setText("64");
             d.Button1->click();
         },
         "Введите число от 0 до 63!", [](Board& b) { return Forms(b).PacketD0->Edit3->text(); },
         "63"},
        {"simulator common level 64 resets to 30",
         [](Board& b) {
             auto& d = Open(b, 1, Forms(b).PacketD0);
             d.LabeledEdit2->setText("64");
             d.Button1->click();
         },
         "Введите число от 0 до 63!",
         [](Board& b) { return Forms(b).PacketD0->LabeledEdit2->text(); }, "30"},
        {"simulator reset with 70000 keeps the field",
         [](Board& b) {
             auto& d = Open(b, 1, Forms(b).PacketD0);
             // The reset checks the number too, but leaves the refused text in the field, whereas
             // Button1 puts 1 there.
             d.Edit1->setText("70000");
             d.Button2->click();
         },
         kGpsRange, [](Board& b) { return Forms(b).PacketD0->Edit1->text(); }, "70000"},
        {"simulator reset with a number that is no whole number",
         [](Board& b) {
             auto& d = Open(b, 1, Forms(b).PacketD0);
             d.Edit2->setText("-");
             d.Button2->click();
         },
         "Введите целочисленный параметр!"},
        {"detector frequency 1625",
         [&](Board& b) {
             // The upper limit itself is accepted; the next case goes 0.01 MHz beyond it and is
             // refused, so the fraction counts in the comparison.
             detector(b).Edit1->setText("1625");
             Forms(b).PacketDD_ED->Button2->click();
         },
         nullptr},
        {"detector frequency 1625.01",
         [&](Board& b) {
             detector(b).Edit1->setText("1625.01");
             Forms(b).PacketDD_ED->Button2->click();
         },
         kGlonassFrequency, [](Board& b) { return Forms(b).PacketDD_ED->Edit1->text(); },
         "1625.01"},
        {"detector frequency beyond 32 bits in Hz",
         [&](Board& b) {
             // 5000 MHz is 5000000000 Hz, more than the 4294967295 an unsigned 32-bit number can
             // hold, so the check must not work on a value already cut to 32 bits.
             detector(b).Edit1->setText("5000");
             Forms(b).PacketDD_ED->Button2->click();
         },
         kGlonassFrequency},
        {"detector range 1",
         [&](Board& b) {
             detector(b).Edit2->setText("1");
             Forms(b).PacketDD_ED->Button2->click();
         },
         kSearchRange},
        {"detector range 64000",
         [&](Board& b) {
             detector(b).Edit5->setText("64000");
             Forms(b).PacketDD_ED->Button2->click();
         },
         nullptr},
        {"detector range 65538, whose low 16 bits would pass",
         [&](Board& b) {
             // 65538 is 65536 + 2, so cut to the 16 bits of the frame it would become 2, the
             // lowest range allowed. The check has to come before the cut.
             detector(b).Edit5->setText("65538");
             Forms(b).PacketDD_ED->Button2->click();
         },
         kSearchRange},
        {"calibration value empty",
         [](Board& b) {
             auto& d = Open(b, 9, Forms(b).Packet9c_9d);
             d.cbUserSet->setChecked(true);
             d.eSetRes->setText("");
             d.bSetRes->click();
         },
         "Interger value is required! Value range is 1 .. 255!"},
        {"calibration value 40000",
         [](Board& b) {
             // 40000 is above 32767, the largest signed 16-bit number, and would otherwise go out
             // as a negative value.
             auto& d = Open(b, 9, Forms(b).Packet9c_9d);
             d.cbUserSet->setChecked(true);
             d.eSetRes->setText("40000");
             d.bSetRes->click();
         },
         "Interger value is required! Value range is 1 .. 255!"},
        {"VT code of nine digits",
         [](Board& b) {
             auto& d = Open(b, 4, Forms(b).Packet16_56);
             // Nine digits need more than the four bytes of the frame; dropping the first digit
             // would silently send FFFFFFFF instead.
             d.LabeledEdit3->setText("1FFFFFFFF");
             d.Button1->click();
         },
         "ВТ код: не более 8 шестнадцатеричных цифр!"},
        {"VT satellite 256",
         [](Board& b) {
             auto& d = Open(b, 4, Forms(b).Packet16_56);
             // The number has one byte in the frame, where 256 would become 0.
             d.LabeledEdit1->setText("256");
             d.Button1->click();
         },
         kGpsRange, [](Board& b) { return Forms(b).Packet16_56->LabeledEdit1->text(); }, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        c.act(b);
        if (c.message == nullptr) {
            EXPECT_TRUE(b.messages->shown.empty());
            EXPECT_FALSE(b.port->written().empty());
            continue;
        }
        // Stops the test when the count is wrong, because the next line reads the first message.
        ASSERT_EQ(b.messages->shown.size(), 1u);
        EXPECT_EQ(b.messages->shown[0].text, QString::fromUtf8(c.message));
        EXPECT_TRUE(b.port->written().empty());
        if (c.field) {
            EXPECT_EQ(c.field(b), QString::fromUtf8(c.fieldAfter));
        }
    }
}

TEST(ServiceDialogs, TheCalibrationValueMessageIsAPlainBoxInTheLanguage) {
    // With these settings the same refusal comes in Russian, where the default board of the cases
    // above shows the English text. 1.5 is a number but not a whole one, so it is refused as well.
    Board b(1, 0);
    auto& d = Open(b, 9, b.forms->Packet9c_9d);
    d.cbUserSet->setChecked(true);
    d.eSetRes->setText("1.5");
    d.bSetRes->click();
    ASSERT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.messages->shown[0].text, "Недопустимое значение! Введите целое число.");
    EXPECT_EQ(b.messages->shown[0].caption, b.main().ApplicationTitle());
    EXPECT_EQ(b.messages->shown[0].icon, zc::MsgIcon::None);
}

// The first number opens with GPS (1 to 32). Index 2 switches it to a range of -7 to 13, which 20
// would not fit, so the number returns to 1, a value both ranges allow. Index 0 brings the GPS
// range back.
TEST(ServiceDialogs, SwitchingTheSystemResetsTheNumberAndItsRange) {
    Board b;
    auto& d = Open(b, 1, b.forms->PacketD0);
    EXPECT_EQ(d.UpDown1->Min(), 1);
    EXPECT_EQ(d.UpDown2->Min(), -7);
    d.Edit1->setText("20");
    ChooseSystem(d.ComboBox1, 2);
    EXPECT_EQ(d.Edit1->text(), "1");
    EXPECT_EQ(d.UpDown1->Min(), -7);
    EXPECT_EQ(d.UpDown1->Max(), 13);
    ChooseSystem(d.ComboBox1, 0);
    EXPECT_EQ(d.UpDown1->Max(), 32);
    EXPECT_TRUE(d.Edit5->isHidden());
    d.CheckBox1->setChecked(true);
    EXPECT_FALSE(d.Edit5->isHidden());
}

// The values are typed key by key, since setText() bypasses a key filter. In -1.5-.2 the second
// minus and the second point are dropped, which leaves -1.52; in .1602.5. the first and the last
// point go, which leaves 1602.5.
TEST(ServiceDialogs, KeyFiltersOfTheTypedValues) {
    Board b;
    auto& sim = Open(b, 1, b.forms->PacketD0);
    auto& dd = Open(b, 12, b.forms->PacketDD_ED);
    sim.CheckBox1->setChecked(true);
    dd.RadioGroup1->SetItemIndex(1);
    dd.RadioGroup1Click();
    const struct {
        const char* what;
        QLineEdit* edit;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"Doppler: the minus first only, one point", sim.Edit5, "-1.5-.2", "-1.52"},
        {"Doppler: no minus after a digit", sim.Edit5, "3-", "3"},
        {"range: digits and one point", sim.LabeledEdit1, "-0.5.1", "0.51"},
        {"satellite number: digits only", sim.Edit1, "-7a", "7"},
        {"level: digits only", sim.LabeledEdit2, "3.0", "30"},
        {"detector frequency: no point first", dd.Edit1, ".1602.5.", "1602.5"},
        {"detector range: digits only", dd.Edit2, "20a0.", "200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Several rows share Edit5, and the filters depend on what the field already holds: a
        // leftover digit would block the leading minus of the next row.
        c.edit->clear();
        QTest::keyClicks(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.edit->text(), c.shown);
    }
}
