// The program against the receiver simulator over a real pseudo-terminal: the real serial port,
// the real scheduler and the Qt event loop.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "core/Settings.h"
#include "dialogs/Packet01.h"
#include "dialogs/Packet0b_50.h"
#include "sim/Simulator.h"

// Failure messages show texts, not their bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace zc;
using namespace std::chrono_literals;

namespace {

void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` or `ms` have passed; the time it took, or -1.
qint64 RunUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() >= ms)
            return -1;
        RunEventLoop(10);
    }
    return t.elapsed();
}

using Program = test::ProgramOnPty;

// Every cell of the main window that the start-up answers fill.
bool MainWindowFilled(Program& p) {
    for (auto [c, r] : {std::pair{1, 0}, {1, 1}, {3, 0}, {3, 1}, {3, 2}, {7, 0}, {7, 1}, {7, 2}})
        if (p.cell(c, r).isEmpty())
            return false;
    return true;
}

} // namespace

TEST(EndToEnd, StartShowsTheReceiversSolutionAndTheConnectionCheckKeepsTheLink) {
    sim::Options options;
    options.tick = 200ms;
    options.moving = false;
    sim::Simulator receiver(options);
    ASSERT_TRUE(receiver.start()) << receiver.error();

    Program p(receiver.portPath());
    p.main().Button_OpenClick();
    ASSERT_TRUE(p.main().LinkRunning()) << "the port did not open";

    const qint64 filledAfter = RunUntil([&] { return MainWindowFilled(p); }, 2000);
    ASSERT_GE(filledAfter, 0) << "the main window did not fill within 2 s";

    // The simulator's defaults: week 1200 after the 1999 rollover, Wednesday 10:00:00.
    EXPECT_EQ(p.cell(1, 0), "24.08.2022");
    EXPECT_EQ(p.cell(1, 1), "10:00:00");
    EXPECT_EQ(p.cell(1, 2), "2.50");
    EXPECT_EQ(p.cell(3, 0), QString::fromUtf8(" 55°45.09949N   "));
    EXPECT_EQ(p.cell(3, 1), QString::fromUtf8(" 37°36.91513E   "));
    EXPECT_EQ(p.cell(3, 2), "156.250");
    EXPECT_EQ(p.cell(5, 0), " 5.000");
    EXPECT_EQ(p.cell(7, 0), "ZRV-32 SIM");
    EXPECT_EQ(p.cell(7, 1), "32");
    EXPECT_EQ(p.cell(7, 2), "8 GPS + 6 GLN");
    EXPECT_EQ(p.main().Data.ChannelCount, 32);

    // Past the connection check the link stays, and the answers keep coming.
    const size_t vectorsBefore = receiver.framesSent(sim::ids::kStateVector);
    RunEventLoop(2600 - int(filledAfter));
    EXPECT_EQ(p.main().Conn.StartupQueriesDone, 1);
    EXPECT_TRUE(p.main().LinkRunning());
    EXPECT_TRUE(receiver.clientConnected());
    EXPECT_GT(receiver.framesSent(sim::ids::kStateVector), vectorsBefore);
    EXPECT_EQ(p.main().ReceptionErrors(), 0u);
    EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
}

TEST(EndToEnd, TheSolutionFollowsTheReceiverInCrcModeToo) {
    sim::Options options;
    options.tick = 100ms;
    options.moving = false;
    options.crc = true;
    sim::Simulator receiver(options);
    ASSERT_TRUE(receiver.start()) << receiver.error();
    Program p(receiver.portPath());
    p.main().Settings.CrcSetting = 1;
    p.main().Button_OpenClick();
    ASSERT_GE(RunUntil([&] { return !p.cell(1, 1).isEmpty(); }, 2000), 0);

    sim::Solution s = receiver.solution();
    s.latitude = -0.5;
    s.longitude = -1.0;
    s.height = -12.5;
    s.timeOfWeekMs = 6 * 86400000.0 + (23 * 3600 + 59 * 60 + 59) * 1000.0;
    s.week = 1023;
    receiver.setSolution(s);
    ASSERT_GE(RunUntil([&] { return p.cell(1, 0) == "06.04.2019"; }, 2000), 0);
    EXPECT_EQ(p.cell(1, 1), "23:59:59");
    EXPECT_EQ(p.cell(3, 0), QString::fromUtf8(" 28°38.87339S   "));
    EXPECT_EQ(p.cell(3, 1), QString::fromUtf8(" 57°17.74677W   "));
    EXPECT_EQ(p.cell(3, 2), "-12.500");
    EXPECT_EQ(p.main().ReceptionErrors(), 0u);
}

namespace {

// A tick by the operator in one of the main window's lists.
void Tick(CheckList* list, int row, bool on) {
    list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// "Apply Settings" in the open port dialog for port 0 (the program's), then the stop and the
// new start that follow the receiver's answer: the stop disables the restart button and closes
// the dialog; the start enables the button and clears the main window.
void ApplyToOwnPortAndWaitForTheRestart(Program& p, const char* baud, int protocolItem) {
    Packet0b_50Form* dialog = p.forms->Packet0b_50;
    ASSERT_TRUE(dialog->isVisible());
    dialog->ComboBoxPort->setCurrentIndex(0);
    dialog->ComboBoxBaud->setEditText(baud);
    dialog->ComboBoxProtocol->setCurrentIndex(protocolItem);
    dialog->Button3->click();
    ASSERT_TRUE(WaitUntil([&] { return dialog->LabeledEdit2->text() == baud; }, 2000))
        << "no answer";
    ASSERT_TRUE(WaitUntil([&] { return !p.main().BitBtn2->isEnabled(); }, 4000)) << "not stopped";
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(WaitUntil([&] { return p.main().BitBtn2->isEnabled(); }, 4000))
        << "not started again";
}

std::optional<sim::Request> LastRequest(const sim::Simulator& s, uint8_t id) {
    const auto all = s.requests();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->id == id)
            return *it;
    return std::nullopt;
}

} // namespace

TEST(EndToEnd, AfterARestartTheOutputsStopUntilTheProgramAsksAgain) {
    const struct {
        const char* what;
        int item;
        uint8_t mode;
        sim::PortSettings port2After; // 9600 DIFF before the restart
    } cases[] = {
        {"factory", 0, 0x00, {38400, sim::PortProtocol::Nmea}},
        {"soft", 1, 0x01, {9600, sim::PortProtocol::Diff}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim::Options options;
        options.tick = 100ms;
        options.moving = false;
        options.restartQuiet = 300ms;
        sim::Simulator receiver(options);
        ASSERT_TRUE(receiver.start()) << receiver.error();
        receiver.setPortSettings(2, {9600, sim::PortProtocol::Diff});
        Program p(receiver.portPath());
        p.main().Button_OpenClick();
        ASSERT_TRUE(WaitUntil([&] { return MainWindowFilled(p); }, 2000));
        EXPECT_EQ(receiver.outputPeriod(sim::ids::kStateVectorQuery), 1u);
        EXPECT_EQ(receiver.outputPeriod(sim::ids::kDopsQuery), 1u);

        p.main().BitBtn2->click();
        Packet01Form* dialog = p.forms->Packet01;
        ASSERT_TRUE(dialog->isVisible());
        dialog->ComboBox1->setCurrentIndex(c.item);
        dialog->PerezapuskButton->click();
        ASSERT_TRUE(WaitUntil([&] { return receiver.restarts() == 1; }, 2000));
        EXPECT_EQ(LastRequest(receiver, sim::ids::kRestart)->data,
                  (std::vector<uint8_t>{0x00, 0x01, 0x21, 0x01, 0x00, c.mode}));
        EXPECT_EQ(receiver.portSettings(2), c.port2After);

        // Past the restart's quiet time and ten ticks more, nothing has come.
        sim::Solution later = receiver.solution();
        later.timeOfWeekMs += 3600000.0;
        receiver.setSolution(later);
        RunEventLoop(100); // what was on its way
        const size_t vectors = receiver.framesSent(sim::ids::kStateVector);
        const size_t dops = receiver.framesSent(sim::ids::kDops);
        RunEventLoop(1300);
        EXPECT_EQ(receiver.framesSent(sim::ids::kStateVector), vectors);
        EXPECT_EQ(receiver.framesSent(sim::ids::kDops), dops);
        EXPECT_EQ(p.cell(1, 1), "10:00:00");
        EXPECT_TRUE(p.main().LinkRunning());

        // Stop and Start: the program asks for them, and the main window follows again.
        p.main().Button_OpenClick();
        ASSERT_TRUE(WaitUntil([&] { return !p.main().LinkRunning(); }, 2000));
        p.main().Button_OpenClick();
        ASSERT_TRUE(p.main().LinkRunning());
        EXPECT_TRUE(WaitUntil([&] { return p.cell(1, 1) == "11:00:00"; }, 2000))
            << p.cell(1, 1).toStdString();
        EXPECT_TRUE(WaitUntil([&] { return receiver.framesSent(sim::ids::kDops) > dops; }, 2000));
        EXPECT_EQ(p.main().ReceptionErrors(), 0u);
        EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
    }
}

TEST(EndToEnd, ThePortDialogQueriesAndSetsThePortsAndFollowsItsOwnToANewRate) {
    sim::Options options;
    options.tick = 100ms;
    options.moving = false;
    options.strictRate = true; // nothing passes until both ends run at the same rate
    sim::Simulator receiver(options);
    ASSERT_TRUE(receiver.start()) << receiver.error();
    Program p(receiver.portPath());
    p.main().Button_OpenClick();
    ASSERT_TRUE(WaitUntil([&] { return MainWindowFilled(p); }, 2000));

    Packet0b_50Form* dialog = p.forms->Packet0b_50;
    auto answer = [&] {
        return QStringList{dialog->LabeledEdit1->text(), dialog->LabeledEdit2->text(),
                           dialog->LabeledEdit3->text()};
    };
    auto answered = [&](const QStringList& expected) {
        return WaitUntil([&] { return answer() == expected; }, 2000);
    };
    // Showing it asks for the port in use.
    Tick(p.main().CheckListBox2, 0, true);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(answered({"0", "115200", "4"})) << answer().join(" ").toStdString();
    EXPECT_TRUE(dialog->Panel1->isVisible());

    // Another port: its answer, then a set changes it; the program's link stays.
    dialog->ComboBoxPort->setCurrentIndex(2);
    dialog->Button2->click();
    EXPECT_TRUE(answered({"2", "38400", "2"})) << answer().join(" ").toStdString();
    dialog->ComboBoxBaud->setEditText("9600");
    dialog->ComboBoxProtocol->setCurrentIndex(3); // "3 - DIFF"
    dialog->Button3->click();
    EXPECT_TRUE(answered({"2", "9600", "3"})) << answer().join(" ").toStdString();
    EXPECT_EQ(p.shownTexts(), QStringList{"COM2 settings have been changed!"});
    EXPECT_EQ(receiver.portSettings(2), (sim::PortSettings{9600, sim::PortProtocol::Diff}));
    for (LabeledEdit* e : {dialog->LabeledEdit1, dialog->LabeledEdit2, dialog->LabeledEdit3})
        e->clear();
    dialog->Button2->click();
    EXPECT_TRUE(answered({"2", "9600", "3"})) << answer().join(" ").toStdString();
    EXPECT_EQ(p.shownTexts().size(), 1) << "a query confirms no change";
    EXPECT_TRUE(p.main().LinkRunning());
    EXPECT_EQ(p.main().Settings.BaudRate, 115200);

    // Its own port at 57600: the receiver answers, moves, and the program follows it.
    ApplyToOwnPortAndWaitForTheRestart(p, "57600", 4); // "4 - BINR"
    EXPECT_TRUE(WaitUntil([&] { return MainWindowFilled(p); }, 2000));
    EXPECT_EQ(p.main().Settings.BaudRate, 57600);
    EXPECT_EQ(p.main().StringGridMainF->Cell(0, 2), "57600");
    EXPECT_EQ(receiver.baud(), 57600);
    EXPECT_EQ(receiver.lineBaud(), 57600u);
    EXPECT_EQ(receiver.protocol(), sim::Protocol::Binr);
    EXPECT_EQ(p.main().ReceptionErrors(), 0u);
    EXPECT_EQ(p.shownTexts(), (QStringList{"COM2 settings have been changed!",
                                           "COM0 settings have been changed!"}));
}

TEST(EndToEnd, ThePortDialogMovesItsOwnPortToNmea) {
    sim::Options options;
    options.tick = 100ms;
    options.moving = false;
    options.strictRate = true;
    sim::Simulator receiver(options);
    ASSERT_TRUE(receiver.start()) << receiver.error();
    Program p(receiver.portPath());
    p.main().Button_OpenClick();
    ASSERT_TRUE(WaitUntil([&] { return MainWindowFilled(p); }, 2000));
    Tick(p.main().CheckListBox2, 0, true);
    // Its own query is answered before the set is applied (a late answer would confirm it).
    ASSERT_TRUE(
        WaitUntil([&] { return p.forms->Packet0b_50->LabeledEdit2->text() == "115200"; }, 2000));

    ApplyToOwnPortAndWaitForTheRestart(p, "38400", 2); // "2 - NMEA"
    EXPECT_EQ(receiver.protocol(), sim::Protocol::Nmea);
    EXPECT_EQ(receiver.lineBaud(), 38400u);
    EXPECT_EQ(p.main().Settings.Protocol, 0);
    EXPECT_EQ(p.main().Settings.Parity, 0);
    EXPECT_EQ(p.main().StringGridMainF->Cell(0, 3), "NMEA");
    // The sentences fill the main window.
    EXPECT_TRUE(WaitUntil([&] { return p.cell(7, 0) == "ZRV-32 SIM"; }, 3000))
        << p.cell(7, 0).toStdString();
    EXPECT_EQ(p.cell(1, 1), "10:00:00");
    EXPECT_EQ(p.shownTexts(), QStringList{"COM0 settings have been changed!"});
}
