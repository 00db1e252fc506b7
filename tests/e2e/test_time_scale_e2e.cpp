// The time mark, time-scale shifts and time and frequency dialogs against the receiver simulator
// over a real pseudo-terminal: each shows the receiver's answer; closing stops the time mark's
// output and leaves the time and frequency output running.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "core/MainLayout.h"
#include "dialogs/Packet1E_74.h"
#include "dialogs/Packet1F_72.h"
#include "dialogs/Packet25_53.h"
#include "sim/Simulator.h"

// Stands in the global namespace beside QString so that gtest finds it by argument-dependent
// lookup and a failed comparison prints the text instead of raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace zc;
using namespace std::chrono_literals;
using Program = test::ProgramOnPty;

namespace {

// Both ends are inclusive: 1 and 4 give four texts, in the order of the rows. Row 0 is left out by
// the callers, since the expected lists hold values and no column title.
QStringList Column1(StringGrid* g, int first, int last) {
    QStringList l;
    for (int r = first; r <= last; ++r)
        l << g->Cell(1, r);
    return l;
}

// The table's entries are aggregates, so the order of these fields is the order of the
// initialisers. `shown` reads the grid afresh at each call, which lets the test poll it until the
// answer has arrived.
struct Case {
    const char* what;
    const char* form;
    int row;        // of the main window's dialog list
    uint8_t output; // the request whose periodic output the dialog runs, 0 for none
    // Read only when `output` is not 0; for a dialog without periodic output it has no effect.
    bool runsAfterClose;
    std::function<QStringList(Program&)> shown;
    std::function<QStringList(bool english)> expected;
};

// The simulator's answers at its default time (Wednesday 10:00 of week 1200), as shown.
const Case kCases[] = {
    {"time mark", "Packet25_53Form", 13, 0x25, false,
     [](Program& p) { return Column1(p.forms->Packet25_53->StringGrid1, 1, 4); },
     [](bool) {
         // Wednesday 10:00 is 3 * 86400 + 36000 = 295200 s into the week, shown in milliseconds
         // with a fraction. The language is ignored because the last text is the same in the
         // English run too.
         return QStringList({"295200000.250000", "1200", "0.000000", QString::fromUtf8("есть")});
     }},
    {"time-scale shifts", "Packet1E_74Form", 7, 0, false,
     [](Program& p) { return Column1(p.forms->Packet1E_74->StringGrid1, 1, 9); },
     [](bool english) {
         // Only the validity word depends on the language. It fills rows 6 to 9, behind the five
         // numbers of rows 1 to 5.
         const QString v = english ? "valid" : QString::fromUtf8("достоверно");
         return QStringList(
             {"0.000125", "-0.000250", "18000.000000", "0.000500", "-10800000.000000", v, v, v, v});
     }},
    {"time and frequency", "Packet1F_72Form", 8, 0x1F, true,
     [](Program& p) { return Column1(p.forms->Packet1F_72->StringGrid1, 1, 6); },
     [](bool) {
         return QStringList({"295200000.000000", "1200", "GPS", "0.000125000000", "12.500", "18"});
     }},
};

} // namespace

TEST(TimeScaleEndToEnd, EachDialogShowsTheAnswerAndItsOutputStopsWhereItShould) {
    for (int lang : {1, 0}) {
        SCOPED_TRACE(lang ? "EN" : "RU");
        sim::Options options;
        options.tick = 100ms;
        // The expected texts are exact strings, so the receiver's state has to stand still while
        // the dialogs are polled.
        options.moving = false;
        // Each language gets its own receiver: the last case leaves its output running, and a
        // shared one would carry that into the next run. Declared before the program, it also
        // outlives it.
        sim::Simulator receiver(options);
        ASSERT_TRUE(receiver.start()) << receiver.error();
        Program p(receiver.portPath(), lang, 1, "-S"); // the time mark is a service dialog
        p.main().Button_OpenClick();
        ASSERT_TRUE(p.main().LinkRunning());
        // The dialogs are opened only after the main window has filled both cells, so a link that
        // brings no data fails here and not in some dialog's case.
        ASSERT_TRUE(
            WaitUntil([&] { return !p.cell(7, 2).isEmpty() && !p.cell(1, 0).isEmpty(); }, 3000));
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.what);
            Form* form = p.forms->FindForm(c.form);
            auto* grid = form->findChild<StringGrid*>("StringGrid1");
            // The table's row is not the item's position in the list; ListIndex translates one
            // into the other.
            const int item = DialogRequestRows[c.row].ListIndex;
            p.main().CheckListBox2->item(item)->setCheckState(Qt::Checked);
            ASSERT_TRUE(form->isVisible());
            const QStringList expected = c.expected(lang == 1);
            // The answer comes over the pseudo-terminal, so the texts are polled. The grid's
            // visibility is part of the condition because right texts in a hidden grid would not
            // be shown to the user. On failure the grid is read once more, for the message.
            EXPECT_TRUE(
                WaitUntil([&] { return grid->isVisible() && c.shown(p) == expected; }, 3000))
                << c.shown(p).join(" | ").toStdString();
            if (c.output) {
                EXPECT_EQ(receiver.outputPeriod(c.output), 1u);
            }

            p.main().CheckListBox2->item(item)->setCheckState(Qt::Unchecked);
            EXPECT_FALSE(form->isVisible());
            // A stop has to travel to the receiver, so the period is polled down to 0. The other
            // branch must wait first: checked at once, the period would still be 1 even if a wrong
            // stop were on its way.
            if (c.output && !c.runsAfterClose) {
                EXPECT_TRUE(WaitUntil([&] { return receiver.outputPeriod(c.output) == 0; }, 2000))
                    << "the output runs on";
            } else if (c.output) {
                QTest::qWait(300);
                EXPECT_EQ(receiver.outputPeriod(c.output), 1u);
            }
        }
        EXPECT_EQ(p.main().ReceptionErrors(), 0u);
        EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
    }
}
