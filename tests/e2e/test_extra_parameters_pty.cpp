// The extended preferences dialog against the receiver simulator over a real pseudo-terminal:
// each parameter picked shows the receiver's stored value, sets come back in their answer
// panels, and the answer-only parameter 100 shows its panel.
#include <gtest/gtest.h>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/PacketD7_E7.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

// Calls the change handler itself as well as setting the index, because Qt emits no index change
// when the item is already the current one, and the handler must run on each pick. ItemOf turns a
// parameter number into its place in the list, so the tests never depend on the list's order.
void Pick(PacketD7_E7Form* d, uint8_t id) {
    d->ComboBox2->setCurrentIndex(PacketD7_E7Form::ItemOf(id));
    d->ComboBox2Change();
}

// Joins the cells of one row from column 1 on, leaving out column 0. Cell takes the column first
// and then the row. An empty cell adds nothing, so a row that is not filled gives a shorter string
// and not zeros.
QString Row(const StringGrid* g, int row, int columns) {
    QString s;
    for (int c = 1; c <= columns; ++c)
        s += g->Cell(c, row);
    return s;
}

} // namespace

TEST(ExtraParametersOnPty, EachParameterShowsTheReceiversValueAndSetsComeBack) {
    sim::Options options;
    options.tick = 100ms;
    // Keeps the receiver still, so that what is compared does not drift between polls.
    options.moving = false;
    sim::Simulator receiver(options);
    ASSERT_TRUE(receiver.start()) << receiver.error();
    // Values are stored as raw little-endian bytes before the program connects: 00 00 1C 41 is the
    // float 0x411C0000, which is 9.75.
    receiver.setExtraParameter(1, {0x00, 0x00, 0x1C, 0x41});             // 9.75 -> "9.8"
    receiver.setExtraParameter(2, {10});
    receiver.setExtraParameter(3, {0x2C, 0x01});                         // 300
    receiver.setExtraParameter(4, {3, 4});
    receiver.setExtraParameter(5, {0x1F, 1, 0x80, 0x96, 0x98, 0x00});   // 10000000
    // As a double this is 0.0015, and the dialog is expected to show 1500, a million times the
    // stored number.
    receiver.setExtraParameter(6, {0xFA, 0x7E, 0x6A, 0xBC, 0x74, 0x93, 0x58, 0x3F}); // 0.0015 ms
    receiver.setExtraParameter(7, {0x05, 0x00});
    receiver.setExtraParameter(8, {0x02, 0x02});
    receiver.setExtraParameter(9, {12, 24, 2});
    receiver.setExtraParameter(10, {1});
    receiver.setExtraParameter(11, {9});
    // 0x81 has bits 0 and 7 set, so its eight cells read 10000001 from either end.
    receiver.setExtraParameter(14, {0x81, 10});
    receiver.setExtraParameter(15, {1, 0x01, 0x00, 0x01, 0x00});
    receiver.setExtraParameter(16, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F});    // 0.5
    receiver.setExtraParameter(17, {0x03});
    receiver.setExtraParameter(18, {0x22});
    receiver.setExtraParameter(19, {0x3F});
    receiver.setExtraParameter(100, {0x34, 0x12, 1, 2, 3, 4});
    // Declared after the receiver, so it is destroyed first and the program lets go of the port
    // while the simulator still exists.
    test::ProgramOnPty p(receiver.portPath());
    p.main().Button_OpenClick();
    // A filled cell shows that answers already flow both ways, so a later timeout points at the
    // dialog and not at the connection.
    ASSERT_TRUE(WaitUntil([&] { return !p.cell(7, 0).isEmpty(); }, 2000)) << "no start-up answers";

    PacketD7_E7Form* d = p.forms->PacketD7_E7;
    p.main().CheckListBox1->item(5)->setCheckState(Qt::Checked);
    ASSERT_TRUE(d->isVisible());
    // Each case reads the dialog through a function and not a stored string, since the text has to
    // be read again on every poll while the answer is on its way.
    const struct {
        uint8_t id;
        std::function<QString()> shown;
        QString expected;
    } cases[] = {
        {1, [&] { return d->LabeledEdit7->text(); }, "9.8"},
        {2, [&] { return d->LabeledEdit8->text(); }, "10"},
        {3, [&] { return d->LabeledEdit9->text(); }, "300"},
        {4, [&] { return d->LabeledEdit10->text() + " " + d->LabeledEdit11->text(); }, "3 4"},
        {5,
         [&] {
             return d->LabeledEdit12->text() + " " + d->LabeledEdit13->text() + " " +
                    d->LabeledEdit14->text();
         },
         "1F 1 10000000"},
        {6, [&] { return d->Edit2->text(); }, "1500"},
        {7,
         [&] {
             return d->Edit3->text() + " " + d->Edit4->text() + " " + d->Edit5->text() + " " +
                    d->Edit6->text();
         },
         "on Robust dis en"},
        {8, [&] { return QString("%1%2").arg(d->CheckBox5->isChecked()).arg(d->CheckBox12->isChecked()); },
         "11"},
        {9,
         [&] {
             return d->LabeledEdit23->text() + " " + d->LabeledEdit24->text() + " " +
                    d->LabeledEdit25->text();
         },
         "12 24 2"},
        {10, [&] { return d->Edit7->text(); }, "Narrow"},
        {11, [&] { return d->eSBAS0out->text(); }, "9"},
        {14, [&] { return Row(d->StringGrid2, 1, 8) + " " + d->LabeledEdit15->text(); },
         "10000001 10"},
        {15, [&] { return d->LabeledEdit16->text() + " " + Row(d->StringGrid4, 3, 2); },
         "Enable 10"},
        {16, [&] { return d->LabeledEdit6->text(); }, "0.50000000"},
        {17, [&] { return d->RichEdit1->toPlainText().replace('\n', '|'); },
         "GPS L1|GPS L2C-M|GPS L2C-L|GPS L5 I|GPS L5 Q"},
        {18, [&] { return QString::number(d->RichEdit2->document()->blockCount()); }, "6"},
        {19, [&] { return QString::number(d->RichEdit3->document()->blockCount()); }, "6"},
    };
    // The cases share one dialog and run in order. EXPECT and not ASSERT lets the remaining
    // parameters be tried after one has failed.
    for (const auto& c : cases) {
        // The cast makes the trace print a number; a uint8_t would be streamed as a character.
        SCOPED_TRACE(int(c.id));
        Pick(d, c.id);
        EXPECT_TRUE(WaitUntil([&] { return c.shown() == c.expected; }, 2000))
            << c.shown().toStdString();
    }

    // Sets of parameters 2 and 15 come back in their answer panels.
    Pick(d, 2);
    // The panel showed 10 for this parameter before, so 100 can only come from the new setting.
    d->ComboBox1->setCurrentIndex(7);
    d->BitBtn2->click();
    EXPECT_TRUE(WaitUntil([&] { return d->LabeledEdit8->text() == "100"; }, 2000))
        << d->LabeledEdit8->text().toStdString();
    Pick(d, 15);
    // The stored value read "Enable", so "Disable" below proves that the set was answered.
    d->RadioGroup2->SetItemIndex(0);
    // Column 3 of row 1 must come back as the third character of that row, and column 16 of row 3
    // as its last one. The 1 that row 3 held in its first column must be gone, because this set
    // replaces the stored value.
    d->StringGrid3->SetCell(3, 1, "1");
    d->StringGrid3->SetCell(16, 3, "1");
    d->BitBtn2->click();
    // All three conditions are polled together, so an answer panel still holding part of the old
    // value does not pass.
    EXPECT_TRUE(WaitUntil(
        [&] {
            return d->LabeledEdit16->text() == "Disable" &&
                   Row(d->StringGrid4, 1, 16) == "0010000000000000" &&
                   Row(d->StringGrid4, 3, 16) == "0000000000000001";
        },
        2000))
        << d->LabeledEdit16->text().toStdString() << " " << Row(d->StringGrid4, 1, 16).toStdString()
        << " " << Row(d->StringGrid4, 3, 16).toStdString();

    // The answer-only parameter shows its panel beside the chosen one.
    p.main().SendRequest(p.main().Templates.TemplateD7, {100});
    // Sent straight from the main window, as Pick is not used for this parameter. The first two
    // stored bytes, 34 12, make 0x1234, which is 4660.
    EXPECT_TRUE(WaitUntil([&] { return d->LabeledEdit26->text() == "4660"; }, 2000));
    EXPECT_TRUE(d->Panel12->isVisible());
    EXPECT_TRUE(d->GroupBox29->isVisible());
    EXPECT_EQ(d->AnswerReceived, 1);
    // Checked last, so that it covers the whole exchange: no answer was rejected and no message
    // was shown to the user.
    EXPECT_EQ(p.main().ReceptionErrors(), 0u);
    EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
}
