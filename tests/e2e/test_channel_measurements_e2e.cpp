// The three channel measurement dialogs against the receiver simulator over a real
// pseudo-terminal, in both languages and CRC modes: showing asks for P(1), the grid fills, the
// first answer ticks the periodic box, which asks for the rate once; the single request only
// clears the flag; closing stops the output.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <tuple>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/Packet18_4849.h"
#include "dialogs/Packet39_87.h"
#include "dialogs/PacketD4_E4.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

// Ties a dialog's form name to the number of the request it sends and the number of the answer it
// waits for.
struct Pair {
    const char* form;
    uint8_t request, answer;
};
// The third test parameter indexes this table, and the test's branches on 0, 1 and 2 depend on
// this order.
const Pair kPairs[] = {
    {"Packet18_4849Form", 0x18, 0x48},
    {"Packet39_87Form", 0x39, 0x87},
    {"PacketD4_E4Form", 0xD4, 0xE4},
};

// (language, CRC mode, dialog)
struct EndToEndChannelMeasurements : testing::TestWithParam<std::tuple<int, bool, int>> {
    // The boxes are checked while the program still exists, and the program goes before the
    // simulator it is connected to. The pointer is null if the simulator failed to start.
    void TearDown() override {
        if (p)
            EXPECT_TRUE(p->shownTexts().isEmpty()) << p->shownTexts().join(" | ").toStdString();
        p.reset();
        receiver.reset();
    }
    // Gives the data of each matching request in the order of the simulator's list; a request
    // without data appears as an empty vector.
    std::vector<std::vector<uint8_t>> RequestsOf(uint8_t id) const {
        std::vector<std::vector<uint8_t>> out;
        for (const sim::Request& r : receiver->requests())
            if (r.id == id)
                out.push_back(r.data);
        return out;
    }
    std::unique_ptr<sim::Simulator> receiver;
    std::unique_ptr<test::ProgramOnPty> p;
};

using Data = std::vector<std::vector<uint8_t>>;

} // namespace

TEST_P(EndToEndChannelMeasurements, ShowFillTickSingleAndClose) {
    const auto [lang, crc, which] = GetParam();
    const Pair& pair = kPairs[which];
    sim::Options o;
    o.tick = 100ms;
    o.moving = false;
    o.crc = crc;
    receiver = std::make_unique<sim::Simulator>(o);
    ASSERT_TRUE(receiver->start()) << receiver->error();
    p = std::make_unique<test::ProgramOnPty>(receiver->portPath(), lang);
    // The program's settings file is written with CRC off, so the mode is set here to match the
    // simulator before the port opens.
    p->main().Settings.CrcSetting = crc ? 1 : 0;
    p->main().Button_OpenClick();
    ASSERT_TRUE(p->main().LinkRunning());
    // The dialog is shown only once all 32 channels are known, because the checks below read the
    // grid down to row 32.
    ASSERT_TRUE(WaitUntil([&] { return p->main().Data.ChannelCount == 32; }, 5000));

    Form* d = p->forms->FindForm(pair.form);
    auto* g = d->findChild<StringGrid*>("StringGrid1");
    // The periodic box has another object name in the third dialog.
    auto* box = d->findChild<QAbstractButton*>(which == 2 ? "CheckBox1" : "CheckBox2");
    d->ShowForm();
    // The last channel's number in column 0 shows that the grid has been filled to its end.
    ASSERT_TRUE(WaitUntil([&] { return g->Cell(0, 32) == "32"; }, 3000));
    ASSERT_TRUE(WaitUntil([&] { return box->isChecked(); }, 3000));
    // Channel 1 is GPS 1, channel 2 GLONASS letter -6 (slot 2).
    const bool english = lang == 1;
    EXPECT_EQ(g->Cell(1, 1), "GPS");
    EXPECT_EQ(g->Cell(1, 2), english ? "GLN" : QString::fromUtf8("ГЛН"));
    if (which == 0) {
        EXPECT_EQ(g->Cell(2, 2), "-6/2");
        EXPECT_EQ(g->Cell(5, 32), "101F");
        EXPECT_EQ(g->Cell(8, 1), "20000000.000000");
    } else if (which == 1) {
        EXPECT_EQ(g->Cell(2, 2), "-6");
        EXPECT_EQ(g->Cell(5, 32), "101F");
        EXPECT_EQ(g->Cell(6, 2), "20001000.5000000");
    } else {
        EXPECT_EQ(g->Cell(2, 2), "-6/2");
        EXPECT_EQ(g->Cell(2, 1), "0/1");
        EXPECT_EQ(g->Cell(6, 32), "131.00");
        EXPECT_EQ(d->findChild<QLineEdit*>("LabeledEdit7")->text(), "32");
    }
    // P(1) at the showing, P(rate) once from the first answer's tick.
    ASSERT_TRUE(WaitUntil([&] { return RequestsOf(pair.request).size() >= 2; }, 3000));
    // Three more answers must pass before the requests are compared, so a dialog that asked again
    // at every answer would be caught with more than two.
    const size_t framesBefore = receiver->framesSent(pair.answer);
    ASSERT_TRUE(WaitUntil([&] { return receiver->framesSent(pair.answer) >= framesBefore + 3; },
                          3000));
    EXPECT_EQ(RequestsOf(pair.request), (Data{{1}, {1}}));

    // The single request: its answer clears the flag and leaves the box.
    d->findChild<QPushButton*>("Button1")->click();
    ASSERT_TRUE(WaitUntil([&] { return RequestsOf(pair.request).size() == 3; }, 3000));
    EXPECT_EQ(RequestsOf(pair.request).back(), std::vector<uint8_t>{});
    // A reference, so that each poll below reads the dialog's current value.
    const uint8_t& flag = which == 0   ? p->forms->Packet18_4849->SingleAnswerWanted
                          : which == 1 ? p->forms->Packet39_87->SingleAnswerWanted
                                       : p->forms->PacketD4_E4->SingleAnswerWanted;
    ASSERT_TRUE(WaitUntil([&] { return flag == 0; }, 3000));
    EXPECT_TRUE(box->isChecked());

    d->CloseForm();
    // Closing adds two requests, both with data 0, so the whole sequence is 1, 1, empty, 0, 0.
    ASSERT_TRUE(WaitUntil([&] { return RequestsOf(pair.request).size() == 5; }, 3000));
    EXPECT_EQ(receiver->outputPeriod(pair.request), 0u);
    const Data all = RequestsOf(pair.request);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[3], std::vector<uint8_t>{0});
    EXPECT_EQ(all[4], std::vector<uint8_t>{0});
    const size_t stopped = receiver->framesSent(pair.answer);
    std::this_thread::sleep_for(400ms);
    // Four ticks of 100 ms have passed by now. One extra frame is allowed for an answer already
    // under way when the count was taken.
    EXPECT_LE(receiver->framesSent(pair.answer), stopped + 1) << "the stream stops";
    EXPECT_EQ(p->main().ReceptionErrors(), 0u);
}

// Two languages, two CRC modes and three dialogs make 12 runs. A further dialog needs an entry in
// the table, an index here and its own branch for the cells and the flag.
INSTANTIATE_TEST_SUITE_P(LanguagesCrcAndDialogs, EndToEndChannelMeasurements,
                         testing::Combine(testing::Values(1, 0), testing::Bool(),
                                          testing::Values(0, 1, 2)));
