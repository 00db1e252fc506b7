// The channel status dialog against the receiver simulator over a real pseudo-terminal, in both
// languages: the grid fills with every channel, one channel is set, then a range of four.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/Packet17_42.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

// Runs the dialog once per language; the test parameter goes on to the program, and 1 expects
// English texts, 0 Russian. Grid row n stands for channel n under a header row, while the
// simulator's list counts from 0. Each step fills the fields, clicks and waits on the grid, since
// answers arrive through the event loop. Teardown expects no shown text and ends the program
// before the simulator whose port it uses.
struct EndToEndChannelStatus : testing::TestWithParam<int> {
    void TearDown() override {
        // A failed assertion can end the test before the program exists, hence the null check.
        if (p)
            EXPECT_TRUE(p->shownTexts().isEmpty()) << p->shownTexts().join(" | ").toStdString();
        p.reset();
        receiver.reset();
    }
    std::unique_ptr<sim::Simulator> receiver;
    std::unique_ptr<test::ProgramOnPty> p;
};

} // namespace

TEST_P(EndToEndChannelStatus, FillsAndSetsOneChannelAndARange) {
    const bool english = GetParam() == 1;
    sim::Options o;
    o.tick = 200ms;
    o.moving = false;
    receiver = std::make_unique<sim::Simulator>(o);
    ASSERT_TRUE(receiver->start()) << receiver->error();
    p = std::make_unique<test::ProgramOnPty>(receiver->portPath(), GetParam());
    p->main().Button_OpenClick();
    ASSERT_TRUE(p->main().LinkRunning());
    // The version answer tells the channel count.
    ASSERT_TRUE(WaitUntil([&] { return p->main().Data.ChannelCount == 32; }, 5000));

    Packet17_42Form* d = p->forms->Packet17_42;
    StringGrid* g = d->StringGrid1;
    d->ShowForm();
    // Channel 32 is the last, so its row shows the grid has been filled down to the end.
    ASSERT_TRUE(WaitUntil([&] { return g->Cell(0, 32) == "32"; }, 3000));
    EXPECT_EQ(g->rowCount(), 33);
    EXPECT_EQ(g->Cell(1, 1), "GPS");
    EXPECT_EQ(g->Cell(4, 1), english ? "auto" : QString::fromUtf8("авто"));

    // Channel 5 to GLONASS letter -7, manual.
    d->Edit2->setText("5");
    d->Edit3->setText("0");
    d->ComboBox1->setCurrentIndex(1);
    d->LabeledEdit1->setText("-7");
    d->ComboBox2->setCurrentIndex(1);
    d->Button2->click();
    ASSERT_TRUE(WaitUntil([&] { return g->Cell(2, 5) == "-7"; }, 3000));
    EXPECT_EQ(g->Cell(1, 5), english ? "GLN" : QString::fromUtf8("ГЛН"));
    EXPECT_EQ(g->Cell(4, 5), english ? "manual" : QString::fromUtf8("руч"));

    // Channels 13 down to 10 to SBAS 120.
    d->Edit2->setText("13");
    d->Edit3->setText("10");
    d->ComboBox1->setCurrentIndex(3);
    d->LabeledEdit1->setText("120");
    d->Button2->click();
    // The end of the run does not show that the last answer is in the grid, so channel 10, where
    // the range ends, is waited for as well.
    ASSERT_TRUE(WaitUntil([&] { return d->RangeRuns() == 0; }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return g->Cell(2, 10) == "120"; }, 3000));
    for (int row = 10; row <= 13; ++row) {
        EXPECT_EQ(g->Cell(1, row), "SBAS") << row;
        EXPECT_EQ(g->Cell(2, row), "120") << row;
    }
    EXPECT_EQ(g->Cell(1, 9), "GPS");
    EXPECT_EQ(g->Cell(1, 14), "GPS");
    const std::vector<sim::Channel> channels = receiver->channels();
    // Index 4 is channel 5, and -7 as one byte is 256 - 7 = 249, or 0xF9.
    EXPECT_EQ(channels[4].satellite, 0xF9);
    EXPECT_EQ(channels[12].code, 0x04);
    EXPECT_EQ(p->main().ReceptionErrors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Languages, EndToEndChannelStatus, testing::Values(1, 0));
