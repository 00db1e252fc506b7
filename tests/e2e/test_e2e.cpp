// The program against the receiver simulator over a real pseudo-terminal: the real serial port,
// the real scheduler and the Qt event loop.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <functional>
#include <ostream>

#include "app/FormRegistry.h"
#include "core/Settings.h"
#include "platform/Messages.h"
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

struct Program {
    explicit Program(const std::string& port) {
        auto rec = std::make_unique<RecordingMessages>();
        messages = rec.get();
        SetMessages(std::move(rec));
        const QString ini = dir.filePath("zorvik-control.ini");
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write("[Settings]\nPort=" + QByteArray::fromStdString(port) +
                "\nBaud=115200\nProtocol=1\nParity=0\nCRC=0\nLang=1\n");
        f.close();
        MainWindowOptions o; // the real port and the real scheduler
        o.iniPath = ini;
        o.pixelsPerInch = 96.0;
        forms = std::make_unique<FormRegistry>(o);
        main().show();
    }
    ~Program() {
        if (main().LinkRunning())
            main().StopLink();
    }
    ComPortModuleForm& main() { return forms->Main(); }
    QString cell(int c, int r) { return main().StringGridMain->Cell(c, r); }

    QTemporaryDir dir;
    RecordingMessages* messages = nullptr;
    std::unique_ptr<FormRegistry> forms;
};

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

    const qint64 filledAfter = RunUntil(
        [&] {
            for (auto [c, r] :
                 {std::pair{1, 0}, {1, 1}, {3, 0}, {3, 1}, {3, 2}, {7, 0}, {7, 1}, {7, 2}})
                if (p.cell(c, r).isEmpty())
                    return false;
            return true;
        },
        2000);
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
    QStringList shown;
    for (const auto& m : p.messages->shown)
        shown << m.text;
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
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
