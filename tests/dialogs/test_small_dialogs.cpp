// The three small dialogs of BINR mode: the receiver restart (its mode item, the frame it sends,
// the typed text that chooses no item), the connection test and the software revision.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "DialogFixture.h"
#include "dialogs/Packet01.h"
#include "dialogs/Packet1b_70.h"
#include "dialogs/Packet26_54.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// The whole frame as it reaches the port: 0x10 and the id 0x01 in front, 0x10 0x03 behind, the
// mode as the last data byte. Restart(0x01) gives 10 01 00 01 21 01 00 01 10 03, so one wrong byte
// anywhere fails the comparison.
Bytes Restart(uint8_t mode) {
    return {0x10, 0x01, 0x00, 0x01, 0x21, 0x01, 0x00, mode, 0x10, 0x03};
}

// -1: type a text that is no item; else choose the item.
void Choose(zc::Packet01Form* d, int item) {
    // Writing through the line edit adds no item to the box. The text equals neither item title,
    // so SelectedItem() then gives -1, as the showing test checks.
    if (item < 0)
        d->ComboBox1->lineEdit()->setText("restart");
    else
        d->ComboBox1->setCurrentIndex(item);
}

} // namespace

TEST(Restart, ModeOfEachApplyAndOfATypedText) {
    const struct {
        const char* what;
        // The item index and the mode byte agree: item 0 sends mode 0x00, item 1 sends 0x01.
        std::vector<int> choices; // one Apply after each
        // Can be shorter than choices, because an Apply with a typed text and no earlier restart
        // sends nothing: {-1, 1, 0} gives two frames for three clicks.
        std::vector<Bytes> sent;
    } cases[] = {
        {"soft restart", {1}, {Restart(0x01)}},
        {"factory restart", {0}, {Restart(0x00)}},
        // Nothing chosen and no restart before: the erasing restart must not go out by default.
        {"typed text first", {-1}, {}},
        {"typed text repeats the soft restart", {1, -1}, {Restart(0x01), Restart(0x01)}},
        {"typed text repeats the factory restart",
         {0, -1, -1},
         {Restart(0x00), Restart(0x00), Restart(0x00)}},
        {"typed text, then an item", {-1, 1, 0}, {Restart(0x01), Restart(0x00)}},
    };
    // A new Board for each case is needed: the dialog repeats its last restart for a typed text,
    // so a restart sent in one case would leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        b.main().BitBtn2->click();
        zc::Packet01Form* d = b.forms->Packet01;
        ASSERT_TRUE(d->isVisible());
        for (int choice : c.choices) {
            Choose(d, choice);
            d->PerezapuskButton->click();
        }
        // Compares the list of separate writes, so the number of Applies that sent something
        // counts as well as the bytes and their order.
        EXPECT_EQ(b.port->writes, c.sent);
        EXPECT_TRUE(b.messages->shown.empty()); // no confirmation is asked
    }
}

TEST(Restart, ShowingSetsTheItemsOfTheLanguageWithTheFirstChosen) {
    Board b(1, 1);
    zc::Packet01Form* d = b.forms->Packet01;
    d->ShowForm();
    EXPECT_EQ(d->windowTitle(), "Receiver Restart");
    EXPECT_EQ(d->PerezapuskButton->text(), "Apply");
    ASSERT_EQ(d->ComboBox1->count(), 2);
    EXPECT_EQ(d->ComboBox1->itemText(0), "00 - Factory Restart");
    EXPECT_EQ(d->ComboBox1->itemText(1), "01 - Soft Restart");
    EXPECT_EQ(d->SelectedItem(), 0);
    // Moves the choice off the first item before closing, so that the 0 expected after the second
    // showing proves that ShowForm() chooses the first item again.
    d->ComboBox1->setCurrentIndex(1);
    d->CloseForm();
    // The language changes while the dialog is closed; the new texts are expected only after the
    // next ShowForm().
    b.SetEnglish(false);
    d->ShowForm();
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Перезапуск системы (01)"));
    EXPECT_EQ(d->PerezapuskButton->text(), QString::fromUtf8("Перезапуск"));
    EXPECT_EQ(d->ComboBox1->itemText(0), QString::fromUtf8("00h - со стиранием"));
    EXPECT_EQ(d->ComboBox1->itemText(1), QString::fromUtf8("01h - без стирания"));
    EXPECT_EQ(d->SelectedItem(), 0);
    // Enter in the box does not make the typed text an item.
    d->ComboBox1->lineEdit()->setText("restart");
    // An editable QComboBox by default appends the typed text as a new item on Return. The count
    // of 2 rules that out, and also shows that the second showing replaced the items and did not
    // add to them.
    QTest::keyClick(d->ComboBox1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d->ComboBox1->count(), 2);
    EXPECT_EQ(d->SelectedItem(), -1);
}

TEST(ConnectionTest, AnswerShowsTheConfirmationInTheLanguageOfTheShowing) {
    for (int lang : {1, 0}) {
        Board b(1, lang);
        zc::Packet26_54Form* d = b.forms->Packet26_54;
        // Ticking the row only sends the request 10 26 10 03. The dialog must stay hidden until
        // the answer 0x54 comes.
        Board::Tick(b.main().CheckListBox1, 2, true);
        EXPECT_EQ(b.port->writes, std::vector<Bytes>{Bytes({0x10, 0x26, 0x10, 0x03})});
        EXPECT_FALSE(d->isVisible());
        // The answer has no data bytes; its arrival alone is the confirmation.
        b.Decode(0x54, {});
        ASSERT_TRUE(d->isVisible());
        EXPECT_EQ(d->windowTitle(),
                  QString::fromUtf8(lang ? "Connection test" : "Контроль наличия связи (26->54)"));
        EXPECT_EQ(d->Label1->text(),
                  QString::fromUtf8(lang ? "Connection is up!" : "Подтверждение связи!"));
        EXPECT_TRUE(d->Label1->font().bold());
        EXPECT_EQ(b.port->writes.size(), 1u); // the dialog itself sends nothing
    }
}

TEST(SoftwareRevision, TitlesByLanguageAndGridMetricsByScale) {
    const char* const english[7] = {"Receiver channels", "Receiver ID", "Code",
                                    "Software revision", "reserved",    "reserved",
                                    "reserved"};
    const char* const russian[7] = {"Количество каналов РПУ",
                                    "Идентиф. аппаратуры",
                                    "Шифр",
                                    "Резерв",
                                    "Резерв",
                                    "Резерв",
                                    "Резерв"};
    for (int lang : {1, 0}) {
        Board b(1, lang);
        zc::Packet1b_70Form* d = b.forms->Packet1b_70;
        // Put into column 1 before the showing, which must write only the titles in column 0.
        d->StringGrid1->SetCell(1, 1, "kept");
        Board::Tick(b.main().CheckListBox1, 1, true);
        ASSERT_TRUE(d->isVisible());
        EXPECT_EQ(b.port->writes, std::vector<Bytes>{Bytes({0x10, 0x1B, 0x10, 0x03})});
        for (int row = 0; row < 7; ++row)
            EXPECT_EQ(d->StringGrid1->Cell(0, row),
                      QString::fromUtf8(lang ? english[row] : russian[row]));
        EXPECT_EQ(d->StringGrid1->Cell(1, 1), "kept"); // the answer's column stays
        EXPECT_EQ(d->StringGrid1->DefaultColWidth(), 142);
        EXPECT_EQ(d->StringGrid1->DefaultRowHeight(), 24);
    }
    Board scaled(1, 1, 120.0);
    // 120 ppi is a scale of 1.25: 142 x 1.25 = 177.5 is cut to 177, and 24 x 1.25 gives 30. The
    // metrics are there without showing the dialog.
    EXPECT_EQ(scaled.forms->Packet1b_70->StringGrid1->DefaultColWidth(), 177);
    EXPECT_EQ(scaled.forms->Packet1b_70->StringGrid1->DefaultRowHeight(), 30);
    EXPECT_EQ(scaled.forms->Packet1b_70->size(), QSize(407, 297));
}
