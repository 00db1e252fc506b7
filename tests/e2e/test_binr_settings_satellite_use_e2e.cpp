// The BINR settings and satellite use dialogs against the receiver simulator over a real
// pseudo-terminal: the CRC block switched on and off while the periodic answers keep coming,
// and the satellite table filled, a satellite banned and asked again.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/Packet12_47.h"
#include "dialogs/PacketB2_C2.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

using Program = test::ProgramOnPty;

sim::Options Receiver(bool moving) {
    sim::Options o;
    o.tick = 200ms;
    o.moving = moving;
    return o;
}

// The simulator and the program with its link started on it.
struct Link : testing::Test {
    void Start(bool moving) {
        receiver = std::make_unique<sim::Simulator>(Receiver(moving));
        ASSERT_TRUE(receiver->start()) << receiver->error();
        p = std::make_unique<Program>(receiver->portPath());
        p->main().Button_OpenClick();
        ASSERT_TRUE(p->main().LinkRunning());
    }
    void TearDown() override {
        if (p) {
            EXPECT_TRUE(p->shownTexts().isEmpty()) << p->shownTexts().join(" | ").toStdString();
        }
        p.reset();
        receiver.reset();
    }
    std::unique_ptr<sim::Simulator> receiver;
    std::unique_ptr<Program> p;
};

// The main window's time cell, which every 0x88 of the moving receiver changes.
QString Clock(Program& p) {
    return p.cell(1, 1);
}

// Waits for the next state vector to reach the main window, so that a request sent right after
// it has the simulator's tick ahead of it and crosses no answer on the line.
bool NextStateVector(Program& p) {
    const QString before = Clock(p);
    return WaitUntil([&] { return !Clock(p).isEmpty() && Clock(p) != before; }, 3000);
}

} // namespace

using EndToEndBinrSettings = Link;
using EndToEndSatelliteUse = Link;

TEST_F(EndToEndBinrSettings, CrcSwitchedOnAndOffWhileTheAnswersKeepComing) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    Program& p = *this->p;
    sim::Simulator& receiver = *this->receiver;
    ASSERT_TRUE(NextStateVector(p)) << "the main window did not fill";

    PacketB2_C2Form* d = p.forms->PacketB2_C2;
    d->ShowForm();
    ASSERT_TRUE(WaitUntil([&] { return d->LabeledEdit1->text() == "OFF"; }, 2000));

    for (bool on : {true, false, true, false}) {
        SCOPED_TRACE(on ? "CRC on" : "CRC off");
        ASSERT_TRUE(NextStateVector(p));
        (on ? d->RadioButton2 : d->RadioButton1)->setChecked(true);
        d->Button2->click();
        ASSERT_TRUE(
            WaitUntil([&] { return d->LabeledEdit1->text() == (on ? "ON" : "OFF"); }, 2000));
        EXPECT_EQ(p.main().Rx.CrcMode, on ? 1 : 0);
        EXPECT_EQ(receiver.crcMode(), on);
        // The main window keeps updating in the new mode.
        const size_t dopsBefore = receiver.framesSent(sim::ids::kDops);
        ASSERT_TRUE(NextStateVector(p));
        ASSERT_TRUE(NextStateVector(p));
        EXPECT_GT(receiver.framesSent(sim::ids::kDops), dopsBefore);
        EXPECT_EQ(p.main().ReceptionErrors(), 0u);
    }
    EXPECT_EQ(receiver.rejectedRequests(), 0u);
}

TEST_F(EndToEndSatelliteUse, FillsFromTheReceiverAndABanShowsAfterTheNextQuery) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    Program& p = *this->p;
    sim::Simulator& receiver = *this->receiver;

    Packet12_47Form* d = p.forms->Packet12_47;
    StringGrid* g = d->StringGrid1;
    d->ShowForm();
    ASSERT_TRUE(WaitUntil([&] { return g->Cell(2, 24) == "Allowed"; }, 3000));
    for (int row = 1; row <= 32; ++row)
        EXPECT_EQ(g->Cell(1, row), "Allowed") << "GPS " << row;
    EXPECT_EQ(g->Cell(2, 25), "") << "no GLONASS 25";

    d->ComboBox1->setCurrentIndex(0);
    d->LabeledEdit1->setText("5");
    d->BitBtn2->click();
    ASSERT_TRUE(WaitUntil([&] { return receiver.satelliteUse().gps[4] == 2; }, 2000));
    d->CloseForm();
    d->ShowForm(); // the query again
    ASSERT_TRUE(WaitUntil([&] { return g->Cell(1, 5) == "Banned"; }, 3000));
    EXPECT_EQ(g->Cell(1, 4), "Allowed");
    EXPECT_EQ(g->Cell(2, 5), "Allowed");
    EXPECT_EQ(p.main().ReceptionErrors(), 0u);
}
