// The main preferences dialog against the receiver simulator over a real pseudo-terminal: the
// answer to the showing's query fills the panel, and masks set are what the receiver's answer
// then shows.
#include <gtest/gtest.h>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/Packet0d_51.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

// Lists the answer fields in the order of the expected lists, which is not the order of their
// numbers. The third, fourth and fifth come from LabeledEdit7, 5 and 4, and answer what is typed
// into LabeledEdit8, 11 and 9.
QStringList Panel(Packet0d_51Form* d) {
    return {d->LabeledEdit1->text(), d->LabeledEdit3->text(), d->LabeledEdit7->text(),
            d->LabeledEdit5->text(), d->LabeledEdit4->text(), d->LabeledEdit6->text()};
}

} // namespace

TEST(MainPreferencesOnPty, MasksSetShowInThePanel) {
    sim::Options options;
    options.tick = 100ms;
    options.moving = false;
    sim::Simulator receiver(options);
    ASSERT_TRUE(receiver.start()) << receiver.error();
    test::ProgramOnPty p(receiver.portPath());
    p.main().Button_OpenClick();
    ASSERT_TRUE(WaitUntil([&] { return !p.cell(7, 0).isEmpty(); }, 2000)) << "no start-up answers";

    Packet0d_51Form* d = p.forms->Packet0d_51;
    p.main().CheckListBox2->item(1)->setCheckState(Qt::Checked);
    ASSERT_TRUE(d->isVisible());
    const QStringList defaults = {"GPS + GLN", "WGS-84", "5", "25", "200", "1"};
    // The defaults must be in before anything is edited; otherwise the later waits could not tell
    // a setting's effect from the first answer.
    ASSERT_TRUE(WaitUntil([&] { return Panel(d) == defaults; }, 2000))
        << Panel(d).join(" | ").toStdString();
    EXPECT_TRUE(d->Panel1->isVisible());

    // The radio item chooses what the button sends: item 2 goes with the three masks, item 0 below
    // with the coordinate system.
    d->RadioGroup1->Item(2)->click();
    d->LabeledEdit8->setText("10");
    d->LabeledEdit11->setText("30");
    d->LabeledEdit9->setText("150");
    d->Button1->click();
    // Only the three typed values differ from the defaults, so this also checks that the set
    // leaves the other fields alone.
    const QStringList set = {"GPS + GLN", "WGS-84", "10", "30", "150", "1"};
    EXPECT_TRUE(WaitUntil([&] { return Panel(d) == set; }, 2000))
        << Panel(d).join(" | ").toStdString();

    d->RadioGroup1->Item(0)->click();
    d->ComboBox1->setCurrentIndex(1);
    d->Button1->click();
    EXPECT_TRUE(WaitUntil([&] { return d->LabeledEdit3->text() == "PZ-90"; }, 2000));
    // Read once without waiting, so the whole panel must be up to date as soon as PZ-90 appears,
    // with the masks of the earlier set kept. The extra parentheses stop the macro from splitting
    // the list at its commas.
    EXPECT_EQ(Panel(d), (QStringList{"GPS + GLN", "PZ-90", "10", "30", "150", "1"}));
    EXPECT_EQ(p.main().ReceptionErrors(), 0u);
    EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
}
