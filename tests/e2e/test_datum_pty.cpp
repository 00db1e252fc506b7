// The datum dialog against the receiver simulator over a real pseudo-terminal, in both
// languages: a datum set comes back in full in the answer group; a query of another number
// brings the number alone, which empties the values; a query of the set number brings it again.
#include <gtest/gtest.h>

#include <QString>

#include <chrono>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/Packeta2_a3.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

// Takes one datum through the dialog and the simulator: the typed values go out, and the answer
// group must show them as kShown lists them. Each step waits on a field that its own answer
// changes, then compares the rest at once. Each language gets a fresh simulator and program; the
// program is declared last, so it is destroyed while the simulator still exists.
const char* const kTyped[9] = {"-108", "0.5",   "23.92", "-141.27", "-80.9",
                               "0",    "-0.35", "-0.82", "-0.12"};
// Six decimals of single-precision values: the float nearest to -141.27 prints as -141.270004.
const QStringList kShown = {"-108.000000", "0.500000",  "23.920000", "-141.270004", "-80.900002",
                            "0.000000",    "-0.350000", "-0.820000", "-0.120000"};
// Nine blanks, because Values returns nine entries and an empty list would not compare equal.
const QStringList kEmpty = {"", "", "", "", "", "", "", "", ""};

QStringList Values(const StringGrid& g) {
    QStringList l;
    for (int row = 1; row <= 9; ++row)
        l << g.Cell(1, row);
    return l;
}

} // namespace

TEST(DatumPty, ASetDatumComesBackAndAQueryOfAnotherNumberBringsTheNumberAlone) {
    for (int lang : {1, 0}) {
        SCOPED_TRACE(lang ? "English" : "Russian");
        sim::Options options;
        options.tick = 200ms;
        options.moving = false;
        sim::Simulator receiver(options);
        ASSERT_TRUE(receiver.start()) << receiver.error();
        test::ProgramOnPty p(receiver.portPath(), lang);
        p.main().Button_OpenClick();
        ASSERT_TRUE(p.main().LinkRunning()) << "the port did not open";
        ASSERT_TRUE(WaitUntil([&] { return receiver.clientConnected(); }, 2000));

        test::Board::Tick(p.main().CheckListBox1, 3, true);
        Packeta2_a3Form* d = p.forms->Packeta2_a3;
        ASSERT_TRUE(d->isVisible());
        // Hidden until the first answer arrives; after that it stays, even when the values are
        // emptied.
        EXPECT_FALSE(d->GroupBox2->isVisible());

        d->LabeledEdit2->setText("250");
        for (int row = 1; row <= 9; ++row)
            d->StringGrid2->SetCell(1, row, kTyped[row - 1]);
        d->LabeledEdit4->setText(QString::fromUtf8(lang ? "USER" : "Москва"));
        d->Button2->click();
        const QString name = QString::fromUtf8(lang ? "USER" : "Москва");
        // The checks below do not wait, so they rely on the values and the number being shown no
        // later than the name.
        EXPECT_TRUE(WaitUntil([&] { return d->LabeledEdit1->text() == name; }, 2000));
        EXPECT_EQ(Values(*d->StringGrid3), kShown);
        EXPECT_EQ(d->LabeledEdit3->text(), "250");
        EXPECT_TRUE(d->GroupBox2->isVisible());

        d->LabeledEdit2->setText("7");
        d->Button1->click();
        // The field still reads 250 from the set, so 7 has to come from the new answer.
        EXPECT_TRUE(WaitUntil([&] { return d->LabeledEdit3->text() == "7"; }, 2000));
        EXPECT_EQ(Values(*d->StringGrid3), kEmpty);
        EXPECT_EQ(d->LabeledEdit1->text(), name) << "the number alone keeps the name";
        EXPECT_TRUE(d->GroupBox2->isVisible());

        d->LabeledEdit2->setText("250");
        d->Button1->click();
        // The values are blank at this point, so their return shows that a full answer came.
        EXPECT_TRUE(WaitUntil([&] { return Values(*d->StringGrid3) == kShown; }, 2000));
        EXPECT_EQ(d->LabeledEdit3->text(), "250");

        EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
        EXPECT_EQ(p.main().ReceptionErrors(), 0u);
        EXPECT_EQ(receiver.rejectedRequests(), 0u);
    }
}
