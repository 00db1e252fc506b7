// The satellite use dialog: the query at showing, allow and ban with their checks (a number
// beyond the byte is refused, never cut to its low 8 bits), the keys and the system's range.
#include <gtest/gtest.h>

#include <QTest>

#include "DialogFixture.h"
#include "dialogs/Packet12_47.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// Drives the dialog through its two buttons and two keys and compares the exact frames written,
// the message shown and the text left in the number field. Setting() builds the expected frame and
// Do() performs the action, so one table covers valid, out-of-range and unreadable numbers for
// both systems. Frames written while a dialog opens have to be cleared before the action under
// test.
enum class Press { Allow, Ban, Enter, Esc };

// The keys go to the number field, which is where the dialog has to react to them: Return acts as
// allow and Escape as ban instead of merely closing the window.
void Do(zc::Packet12_47Form* d, Press p) {
    switch (p) {
    case Press::Allow:
        d->BitBtn1->click();
        break;
    case Press::Ban:
        d->BitBtn2->click();
        break;
    case Press::Enter:
        QTest::keyClick(d->LabeledEdit1, Qt::Key_Return);
        break;
    case Press::Esc:
        QTest::keyClick(d->LabeledEdit1, Qt::Key_Escape);
        break;
    }
}

// The system byte is the combo box index plus one: 1 for GPS, 2 for GLONASS. The last data byte is
// 1 to allow and 2 to ban.
Bytes Setting(uint8_t system, uint8_t number, uint8_t use) {
    return {0x10, 0x12, system, number, use, 0x10, 0x03};
}

} // namespace

TEST(SatelliteUse, ShowingQueriesAndNumbersTheGridKeepingTheChoice) {
    Board b;
    zc::Packet12_47Form* d = b.forms->Packet12_47;
    Board::Tick(b.main().CheckListBox2, 2, true);
    ASSERT_TRUE(d->isVisible());
    // The click also closes the hidden time-mark, last-position and GLONASS time dialogs, which
    // stop their outputs at every close.
    EXPECT_EQ(b.port->writes,
              (std::vector<Bytes>{{0x10, 0x12, 0x10, 0x03},
                                  {0x10, 0x25, 0x00, 0x10, 0x03},
                                  {0x10, 0x37, 0x00, 0x10, 0x03},
                                  {0x10, 0xDB, 0x00, 0x10, 0x03}}));
    EXPECT_EQ(d->StringGrid1->Cell(0, 0), QString::fromUtf8("  №"));
    EXPECT_EQ(d->StringGrid1->Cell(1, 0), "   GPS");
    EXPECT_EQ(d->StringGrid1->Cell(2, 0), "   GLN");
    EXPECT_EQ(d->StringGrid1->Cell(0, 1), "  1");
    EXPECT_EQ(d->StringGrid1->Cell(0, 32), "  32");
    EXPECT_EQ(d->BitBtn1->text(), "Allow");

    d->ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(d->UpDown1->Max(), 24);
    d->UpDown1->Step(true);
    EXPECT_EQ(d->LabeledEdit1->text(), "2");
    d->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(d->UpDown1->Max(), 32);
    // Changing the system puts the number back to 1, so a number chosen for one system isn't
    // carried into the other's range.
    EXPECT_EQ(d->LabeledEdit1->text(), "1");

    // The system is set before the number, because the change of system would overwrite the 7.
    d->ComboBox1->setCurrentIndex(1);
    d->LabeledEdit1->setText("7");
    d->CloseForm();
    d->ShowForm();
    EXPECT_EQ(d->ComboBox1->currentIndex(), 1);
    EXPECT_EQ(d->LabeledEdit1->text(), "7");
}

// Allow accepts only the chosen system's range, 1 to 32 or 1 to 24, while ban takes any byte
// value. The large numbers would look valid if cut: 300 is 256 + 44, 4294967297 is 2^32 + 1 and
// 4294967340 is 2^32 + 44.
TEST(SatelliteUse, AllowAndBanSendOrRefuse) {
    const char* const kNotInteger = "Interger value is required!";
    const struct {
        const char* what;
        int system; // ComboBox1's item
        const char* number;
        Press press;
        std::vector<Bytes> sent;
        const char* message; // null: none
        // A number out of range is replaced by "1" and an empty field stays empty. With "5a" the
        // two actions differ: allow resets the field, ban leaves it.
        const char* fieldAfter;
    } cases[] = {
        {"allow GLONASS 24", 1, "24", Press::Allow, {Setting(2, 24, 1)}, nullptr, "24"},
        {"allow GPS 32", 0, "32", Press::Allow, {Setting(1, 32, 1)}, nullptr, "32"},
        {"allow GPS 33", 0, "33", Press::Allow, {}, "Value range is 1 .. 32!", "1"},
        {"allow GPS 0", 0, "0", Press::Allow, {}, "Value range is 1 .. 32!", "1"},
        {"allow GLONASS 25", 1, "25", Press::Allow, {}, "Value range is 1 .. 24!", "1"},
        {"allow beyond 32 bits", 0, "4294967297", Press::Allow, {}, "Value range is 1 .. 32!", "1"},
        {"allow an empty field", 0, "", Press::Allow, {}, kNotInteger, ""},
        {"allow a pasted letter", 0, "5a", Press::Allow, {}, kNotInteger, "1"},
        {"ban GPS 33", 0, "33", Press::Ban, {Setting(1, 33, 2)}, nullptr, "33"},
        {"ban 255", 1, "255", Press::Ban, {Setting(2, 255, 2)}, nullptr, "255"},
        {"ban 0", 0, "0", Press::Ban, {Setting(1, 0, 2)}, nullptr, "0"},
        {"ban 300, not satellite 44", 0, "300", Press::Ban, {}, "Value range is [0 .. 255]!", "1"},
        {"ban beyond 32 bits", 0, "4294967340", Press::Ban, {}, "Value range is [0 .. 255]!", "1"},
        {"ban an empty field", 0, "", Press::Ban, {}, "'' is not a valid integer value", ""},
        {"ban a pasted letter", 0, "5a", Press::Ban, {}, kNotInteger, "5a"},
        {"Enter allows", 0, "7", Press::Enter, {Setting(1, 7, 1)}, nullptr, "7"},
        {"Esc bans", 1, "3", Press::Esc, {Setting(2, 3, 2)}, nullptr, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        zc::Packet12_47Form* d = b.forms->Packet12_47;
        d->ShowForm();
        d->ComboBox1->setCurrentIndex(c.system);
        // setText() bypasses the filter on typed keys, which is how a letter gets into the field.
        d->LabeledEdit1->setText(c.number);
        // Removes the query sent at showing, so that an empty list means the action wrote nothing.
        b.port->clearWritten();
        Do(d, c.press);
        EXPECT_EQ(b.port->writes, c.sent);
        if (c.message) {
            ASSERT_EQ(b.messages->shown.size(), 1u);
            EXPECT_EQ(b.messages->shown[0].text, c.message);
        } else {
            EXPECT_TRUE(b.messages->shown.empty());
        }
        EXPECT_EQ(d->LabeledEdit1->text(), c.fieldAfter);
    }
}

TEST(SatelliteUse, RussianMessagesAndCaption) {
    Board b(1, 0);
    zc::Packet12_47Form* d = b.forms->Packet12_47;
    d->ShowForm();
    d->LabeledEdit1->setText("300");
    d->BitBtn2->click();
    d->LabeledEdit1->setText("33");
    d->BitBtn1->click();
    // Both messages stay in the list in the order of the clicks: first the ban of 300, then the
    // allowing of 33.
    ASSERT_EQ(b.messages->shown.size(), 2u);
    EXPECT_EQ(b.messages->shown[0].text, QString::fromUtf8("Введите число от [0 до 255]!"));
    EXPECT_EQ(b.messages->shown[0].caption, "Error");
    EXPECT_EQ(b.messages->shown[1].text, QString::fromUtf8("Введите число от 1 до 32!"));
    EXPECT_EQ(d->BitBtn2->text(), QString::fromUtf8("Запретить"));
}

TEST(SatelliteUse, TheNumberFieldTakesDigitsOnly) {
    Board b;
    zc::Packet12_47Form* d = b.forms->Packet12_47;
    d->ShowForm();
    // The field doesn't start empty, so it is cleared to leave only the typed characters.
    d->LabeledEdit1->clear();
    QTest::keyClicks(d->LabeledEdit1, "1a-2.");
    EXPECT_EQ(d->LabeledEdit1->text(), "12");
    // Backspace is not a digit but has to pass the filter, or typed numbers could not be
    // corrected.
    QTest::keyClick(d->LabeledEdit1, Qt::Key_Backspace);
    EXPECT_EQ(d->LabeledEdit1->text(), "1");
}
