// The position and velocity dialog against the receiver simulator over a real pseudo-terminal:
// what it puts on the line when it is shown, when an answer ticks its periodic box and when it
// closes, and the receiver's solution in its grid, in both languages.
#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <cstdint>
#include <vector>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/Packet27_88.h"
#include "sim/Simulator.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

using Program = test::ProgramOnPty;

// The 0x27 requests the receiver has heard from the `from`-th request on. A request without a
// CRC block whose data is the one byte r came on the line as exactly 10 27 r 10 03.
std::vector<sim::Request> StateVectorRequests(const sim::Simulator& s, size_t from = 0) {
    std::vector<sim::Request> out;
    const auto all = s.requests();
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].id == sim::ids::kStateVectorQuery)
            out.push_back(all[i]);
    return out;
}

size_t Count(const std::vector<sim::Request>& requests, uint8_t period) {
    size_t n = 0;
    for (const auto& r : requests)
        n += r == sim::Request{sim::ids::kStateVectorQuery, {period}, false};
    return n;
}

QStringList Column(const StringGrid& g, int column) {
    QStringList l;
    for (int row = 1; row < 12; ++row)
        l << g.Cell(column, row);
    return l;
}

} // namespace

TEST(PositionVelocityPty, ShowTickAndCloseSendWhatTheyShouldAndTheGridShowsTheSolution) {
    const struct {
        int lang;
        QString caption;
        QStringList titles;
    } cases[] = {
        {1, "Position and velocity (27->88)",
         QStringList({"Lat", "Lon", "Alt, m", "RMS, m", "Time, ms", "GPS week", "Lat Vel, m/s",
                      "Lon Vel, m/s", "Alt Vel, m/s", "Freq departure", "Sign"})},
        {0, QString::fromUtf8("Запрос вектора состояния (27->88)"),
         QStringList({"Широта", "Долгота", "Высота, м", "СКО, м", "Время опред, мс", "Номер недели",
                      "Скор. по широте", "Скор. по долготе", "Скор. по высоте", "Отклон. пер. о. г",
                      "Статус решения"})},
    };
    // The simulator's standing solution.
    const QStringList values =
        QStringList({" 55°45.09949N   ", " 37°36.91513E   ", "156.250", "2.50", "295200000.000000",
                     "1200", " 5.000", " 0.000", " 0.000", "0.0000001250", "3"});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang ? "English" : "Russian");
        sim::Options options;
        options.tick = 100ms;
        options.moving = false;
        sim::Simulator receiver(options);
        ASSERT_TRUE(receiver.start()) << receiver.error();
        Program p(receiver.portPath(), c.lang);
        Packet27_88Form* dialog = p.forms->Packet27_88;
        ASSERT_FALSE(dialog->CheckBox2->isChecked());
        dialog->LabeledEdit1->setText("3");

        // The connection asks for the output itself; its first answer ticks the dialog's box,
        // hidden as the dialog is, and the box asks for the typed rate: P(3), once.
        p.main().Button_OpenClick();
        ASSERT_TRUE(p.main().LinkRunning()) << "the port did not open";
        ASSERT_TRUE(WaitUntil([&] { return dialog->CheckBox2->isChecked(); }, 2000));
        ASSERT_TRUE(WaitUntil([&] { return Count(StateVectorRequests(receiver), 3) == 1; }, 1000));
        ASSERT_TRUE(WaitUntil([&] { return !p.main().ProbeRunning(); }, 2000));
        const size_t answers = receiver.framesSent(sim::ids::kStateVector);
        ASSERT_TRUE(receiver.waitForFrames(sim::ids::kStateVector, answers + 3, 2000ms));
        QTest::qWait(50); // the last of them decoded
        EXPECT_EQ(Count(StateVectorRequests(receiver), 3), 1u) << "later answers sent again";

        // Ticking its row shows it; showing sends P(1) and nothing else.
        const size_t beforeShow = receiver.requests().size();
        test::Board::Tick(p.main().CheckListBox2, 14, true);
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        ASSERT_TRUE(
            WaitUntil([&] { return !StateVectorRequests(receiver, beforeShow).empty(); }, 1000));
        QTest::qWait(300); // three answers more
        EXPECT_EQ(StateVectorRequests(receiver, beforeShow),
                  (std::vector<sim::Request>{{sim::ids::kStateVectorQuery, {0x01}, false}}));
        EXPECT_EQ(receiver.outputPeriod(sim::ids::kStateVectorQuery), 1u);
        EXPECT_TRUE(dialog->CheckBox2->isChecked());

        EXPECT_EQ(Column(*dialog->StringGrid1, 0), c.titles);
        EXPECT_EQ(Column(*dialog->StringGrid1, 1), values);

        // Closing sends nothing; the output goes on for the main window.
        const size_t beforeClose = receiver.requests().size();
        dialog->close();
        EXPECT_FALSE(p.main().CheckListBox2->Checked(14));
        const size_t answersAtClose = receiver.framesSent(sim::ids::kStateVector);
        EXPECT_TRUE(receiver.waitForFrames(sim::ids::kStateVector, answersAtClose + 3, 2000ms));
        QTest::qWait(50);
        EXPECT_TRUE(StateVectorRequests(receiver, beforeClose).empty());
        EXPECT_EQ(receiver.outputPeriod(sim::ids::kStateVectorQuery), 1u);

        EXPECT_EQ(p.main().ReceptionErrors(), 0u);
        EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
        p.main().StopLink();
        receiver.stop();
    }
}
