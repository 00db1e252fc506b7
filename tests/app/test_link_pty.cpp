// The link over a real pseudo-terminal against the simulator: Start, traffic, Stop, the LOG file.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <random>

#include "app/FormRegistry.h"
#include "core/Settings.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "sim/Simulator.h"

#include "common/WaitUntil.h"

namespace {

// Runs the main window against a simulator on a pseudo-terminal and compares the LOG file with the
// bytes the simulator sent. The test writes an ini that names the simulator's port, ticks the LOG
// box with a prepared file name, then starts, stops and restarts the link through the same button.
// Waits on the file size come before the file is read, because bytes reach it some time after they
// are sent.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(LinkPty, LogFileHoldsEveryByteOfTheConnectionAndANewConnectionStartsANewFile) {
    zc::sim::Options o;
    o.silent = true;  // only what the test sends
    zc::sim::Simulator sim(o);
    ASSERT_TRUE(sim.start()) << sim.error();
    auto rec = std::make_unique<zc::RecordingMessages>();
    // The raw pointer is taken before the move, since rec is empty afterwards; the last check
    // reads the recorded messages through it.
    zc::RecordingMessages* messages = rec.get();
    zc::SetMessages(std::move(rec));

    QTemporaryDir dir;
    const QString ini = dir.filePath("z.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Settings]\nPort=") + sim.portPath().c_str() +
                "\nBaud=115200\nProtocol=1\nParity=0\nLang=1\n");
    }
    zc::MainWindowOptions options;
    options.iniPath = ini;
    options.pixelsPerInch = 96.0;
    zc::FormRegistry forms(options);
    zc::ComPortModuleForm& main = forms.Main();
    main.show();
    zc::SettingsForm& settings = *main.SettingsDialog();
    const QString log = dir.filePath("LOG_File.dat");
    // The tick below asks for a file name, so the answer must be in place first; clearing it
    // afterwards drops the lambda that refers to the local log.
    zc::SetFileDialogAnswerForTests([&](const QString&) { return log; });
    settings.CheckBoxLOG->setChecked(true);
    zc::SetFileDialogAnswerForTests({});
    settings.cbCheckConnect->setChecked(false);

    main.Button_OpenClick();
    ASSERT_EQ(main.ButtonOpenTag, 1);
    ASSERT_TRUE(WaitUntil([&] { return sim.clientConnected(); }, 2000));
    ASSERT_TRUE(sim.waitForRequests(4, std::chrono::milliseconds(2000)));

    // A megabyte of traffic, in pieces the simulator's queue holds.
    std::mt19937 rng(7);
    QByteArray sent;
    const uint64_t before = sim.bytesSent();
    while (sent.size() < (1 << 20)) {
        std::vector<uint8_t> piece(32 * 1024);
        for (auto& b : piece) b = static_cast<uint8_t>(rng());
        sim.sendRaw(piece);
        sent.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        // Waiting for each piece to leave keeps the queue to one piece of 32 KiB; 32 rounds make
        // the 1,048,576 bytes.
        ASSERT_TRUE(WaitUntil([&] { return sim.bytesSent() - before == uint64_t(sent.size()); },
                              5000));
    }
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(log).size() >= sent.size(); }, 5000));
    EXPECT_EQ(ReadAll(log), sent);  // flushed with every chunk: readable while the link runs

    main.Button_OpenClick();  // Stop
    ASSERT_TRUE(WaitUntil([&] { return main.ButtonOpenTag == 0; }, 2000));
    EXPECT_EQ(main.LogFile(), nullptr);

    main.Button_OpenClick();  // a second connection starts a new file
    ASSERT_TRUE(WaitUntil([&] { return sim.clientConnected(); }, 2000));
    sim.sendRaw({0x10, 0x54, 0x10, 0x03});
    // A size of exactly 4 shows that the file was replaced: appending would leave over a megabyte.
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(log).size() == 4; }, 3000));
    EXPECT_EQ(ReadAll(log), QByteArray("\x10\x54\x10\x03", 4));
    main.StopLink();
    EXPECT_TRUE(messages->shown.empty());
    sim.stop();
}
