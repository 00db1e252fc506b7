// The local time zone, ionosphere, UTC and GLONASS time dialogs against the receiver simulator
// over a real pseudo-terminal, in both languages: each shows the receiver's answer, a new zone
// set by the dialog comes back in the next answer, and the periodic outputs stop when their
// dialogs close.
#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <cstdint>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/Packet23_46.h"
#include "dialogs/Packet2A_4A.h"
#include "dialogs/Packet2B_4B.h"
#include "dialogs/PacketDB_EB.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

using Program = test::ProgramOnPty;

bool Heard(const sim::Simulator& s, const sim::Request& r) {
    for (const auto& q : s.requests())
        if (q == r)
            return true;
    return false;
}

// After a close: the output is off in the receiver and no answer follows.
void ExpectOutputStops(sim::Simulator& receiver, uint8_t request, uint8_t answer) {
    ASSERT_TRUE(WaitUntil([&] { return receiver.outputPeriod(request) == 0; }, 2000));
    const size_t sent = receiver.framesSent(answer);
    QTest::qWait(350); // three ticks
    EXPECT_EQ(receiver.framesSent(answer), sent);
}

} // namespace

TEST(TimeParametersPty, EachDialogShowsTheReceiversAnswerAndPeriodicOnesStopAtClose) {
    for (int lang : {1, 0}) {
        SCOPED_TRACE(lang ? "English" : "Russian");
        sim::Options options;
        options.tick = 100ms;
        options.moving = false;
        sim::Simulator receiver(options);
        ASSERT_TRUE(receiver.start()) << receiver.error();
        Program p(receiver.portPath(), lang);
        p.main().Button_OpenClick();
        ASSERT_TRUE(p.main().LinkRunning()) << "the port did not open";
        ASSERT_TRUE(WaitUntil([&] { return !p.main().ProbeRunning(); }, 2000));
        CheckList* list = p.main().CheckListBox2;

        // Local time zone: the receiver's time of day and date in its zone of +3 h, then a zone
        // set from the dialog, which the next query shows.
        Packet23_46Form* zone = p.forms->Packet23_46;
        test::Board::Tick(list, 11, true);
        ASSERT_TRUE(zone->isVisible());
        ASSERT_TRUE(WaitUntil([&] { return zone->GroupBox1->isVisible(); }, 2000));
        EXPECT_EQ(zone->LabeledEdit3->text(), "13:00:00");
        EXPECT_EQ(zone->LabeledEdit4->text(), "24.08.2022");
        EXPECT_EQ(zone->LabeledEdit5->text(), "+03:00");
        zone->CheckBox2->click();
        zone->LabeledEdit1->setText("-5");
        zone->LabeledEdit2->setText("-30");
        zone->Button1->click();
        ASSERT_TRUE(WaitUntil([&] { return Heard(receiver, {0x23, {0xFB, 0xE2}, false}); }, 2000));
        zone->Button2->click();
        ASSERT_TRUE(WaitUntil([&] { return zone->LabeledEdit5->text() == "-05:30"; }, 2000));
        EXPECT_EQ(zone->LabeledEdit3->text(), "04:30:00");
        zone->close();

        // Ionosphere and UTC: the first periodic answer ticks the box; closing stops the output.
        Packet2A_4AForm* iono = p.forms->Packet2A_4A;
        test::Board::Tick(list, 20, true);
        ASSERT_TRUE(WaitUntil([&] { return iono->CheckBox2->isChecked(); }, 2000));
        EXPECT_EQ(iono->StringGrid1->Cell(1, 5), "9.011200e+04");
        EXPECT_EQ(iono->StringGrid1->Cell(1, 9), "1");
        EXPECT_EQ(receiver.outputPeriod(0x2A), 1u);
        iono->close();
        ExpectOutputStops(receiver, 0x2A, 0x4A);

        Packet2B_4BForm* utc = p.forms->Packet2B_4B;
        test::Board::Tick(list, 21, true);
        ASSERT_TRUE(WaitUntil([&] { return utc->CheckBox2->isChecked(); }, 2000));
        EXPECT_EQ(utc->StringGrid1->Cell(1, 3), "405504");
        EXPECT_EQ(utc->StringGrid1->Cell(1, 5), "18");
        EXPECT_EQ(utc->StringGrid1->Cell(1, 12), "3");
        utc->close();
        ExpectOutputStops(receiver, 0x2B, 0x4B);

        // GLONASS time: started at rate 1 by the showing, stopped by the close.
        PacketDB_EBForm* glonass = p.forms->PacketDB_EB;
        test::Board::Tick(list, 27, true);
        ASSERT_TRUE(WaitUntil([&] { return glonass->StringGrid1->Cell(1, 4) == "0007"; }, 2000));
        EXPECT_EQ(glonass->StringGrid1->Cell(1, 3), "1105");
        EXPECT_EQ(glonass->StringGrid1->Cell(1, 7), "0.02343750");
        EXPECT_EQ(receiver.outputPeriod(0xDB), 1u);
        glonass->close();
        ExpectOutputStops(receiver, 0xDB, 0xEB);

        EXPECT_EQ(p.main().ReceptionErrors(), 0u);
        EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
        p.main().StopLink();
        receiver.stop();
    }
}
