// Start and Stop, the baud search and the connection workers on the fake port and virtual time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "AppFixture.h"
#include "core/About.h"
#include "core/Settings.h"
#include "dialogs/Packet1b_70.h"
#include "platform/FileDialogs.h"

using zc::test::AppFixture;
using Bytes = std::vector<uint8_t>;

namespace {

// Frames as they go out with the CRC off: 0x10, the packet number, its data if there is any, then
// 0x10 0x03.
const Bytes kStart21 = {0x10, 0x21, 0x01, 0x10, 0x03};
const Bytes kStart27 = {0x10, 0x27, 0x01, 0x10, 0x03};
const Bytes kVersion = {0x10, 0x1B, 0x10, 0x03};
const Bytes kL2 = {0x10, 0xD6, 0x10, 0x03};
const Bytes kTest26 = {0x10, 0x26, 0x10, 0x03};
const Bytes kCancel0E = {0x10, 0x0E, 0x10, 0x03};
// The digits after the star are the XOR of the characters between $ and *, here 0x2F, so a change
// of the text needs a new pair.
const std::string kGpgpq = "$GPGPQ,PORZE*2F\r\n";

// A program with its main window shown but not yet connected, by default on BINR at 115200 in
// English. The port object exists from construction on, so a test can prepare it before the first
// start.
struct Link : AppFixture {
    explicit Link(const QByteArray& ini = "[Settings]\nPort=/dev/null\nBaud=115200\nProtocol=1\n"
                                          "Parity=0\nCRC=0\nLang=1\n")
        : AppFixture(96.0, {}, ini) {
        main().show();  // the first showing lays the window out
    }
    zc::SettingsForm& settings() { return *main().SettingsDialog(); }
    // Fills the cells the probe and the connection check look at, as the decoder would.
    void answer() {
        auto* g = main().StringGridMain;
        // Cells are addressed (column, row). A test that wants only the version answer sets (7, 0)
        // alone and leaves the others empty.
        g->SetCell(1, 0, "16/04/2013");
        g->SetCell(1, 1, "12:00:00");
        g->SetCell(7, 0, "1234");
        g->SetCell(7, 2, "9");
    }
    // Returns a copy, so a list that a test holds does not grow with later writes.
    std::vector<Bytes> writes() const { return port->writes; }
    // The texts stand in the order shown, so comparing with a list of one also proves that nothing
    // else was reported.
    QStringList texts() const {
        QStringList t;
        for (const auto& m : messages->shown) t << m.text;
        return t;
    }
};

}  // namespace

TEST(LinkStart, BinrWritesTheFirstRequestsInOrder) {
    struct Case {
        int crc;
        // An empty entry marks a frame that only the count covers. With the CRC on, 0x10 0xFF and
        // two check bytes stand before the closing 0x10 0x03.
        std::vector<Bytes> expected;
    } cases[] = {
        {0, {kStart21, kStart27, kVersion, kL2}},
        {1,
         {{0x10, 0x21, 0x01, 0x10, 0xFF, 0xF6, 0x25, 0x10, 0x03},
          {},
          {0x10, 0x1B, 0x10, 0xFF, 0x5A, 0xA3, 0x10, 0x03},
          {}}},
    };
    for (const Case& c : cases) {
        Link l(QByteArray("[Settings]\nPort=/dev/null\nBaud=115200\nProtocol=1\nCRC=") +
               QByteArray::number(c.crc) + "\nLang=1\n");
        l.main().Button_OpenClick();
        // Asserted, since the lines below index into the list.
        ASSERT_EQ(l.writes().size(), 4u) << "crc " << c.crc;
        EXPECT_EQ(l.writes()[0], c.expected[0]);
        if (!c.expected[2].empty()) EXPECT_EQ(l.writes()[2], c.expected[2]);
        if (c.crc == 0) EXPECT_EQ(l.writes(), c.expected);
        EXPECT_EQ(l.main().Rx.CrcMode, c.crc);
        EXPECT_EQ(l.main().ButtonOpenTag, 1);
        EXPECT_EQ(l.main().Button_Open->text(), "Stop");
        EXPECT_EQ(l.main().ApplicationTitle(), "Zorvik_Ctrl  - /dev/null");
        EXPECT_EQ(l.port->opens.at(0).baud, 115200);
        EXPECT_EQ(l.main().Templates.TemplatesAllocated, 1);
        // The button already reads Stop but cannot be clicked yet. Tests that stop this early call
        // its handler directly, which a disabled button does not prevent.
        EXPECT_FALSE(l.main().Button_Open->isEnabled());
        EXPECT_TRUE(l.main().CheckListBox2->isEnabled());
        EXPECT_FALSE(l.main().Button_Settings->isEnabled());
    }
}

TEST(LinkStart, NmeaWritesNothingThenTheProbeQueriesFiveTimes) {
    Link l("[Settings]\nPort=/dev/null\nBaud=4800\nProtocol=0\nLang=1\n");
    // The silent link would otherwise be stopped by the check; unticked, it stays up and the
    // button is still enabled later.
    l.settings().cbCheckConnect->setChecked(false);
    l.main().Button_OpenClick();
    EXPECT_TRUE(l.writes().empty());
    // One millisecond short of the probe's first look, which comes at exactly 150 ms.
    l.clock.advance(149);
    EXPECT_TRUE(l.writes().empty());
    l.clock.advance(1);
    ASSERT_EQ(l.writes().size(), 1u);
    const Bytes query = l.writes()[0];
    EXPECT_EQ(std::string(query.begin(), query.end()), kGpgpq);
    // Four more queries follow within these 3 s, and there is no sixth.
    l.clock.advance(3000);
    EXPECT_EQ(l.writes().size(), 5u);
    EXPECT_TRUE(l.main().Button_Open->isEnabled());  // by the connection check
    EXPECT_EQ(l.main().ButtonOpenTag, 1);
}

TEST(LinkWorkers, SilentReceiverProbedFiveTimesThenStopped) {
    Link l;
    l.main().Button_OpenClick();
    // Drops the four start requests, so the counts below are the probe's alone.
    l.port->clearWritten();
    for (int pass = 1; pass <= 5; ++pass) {
        l.clock.advance(150);
        // Each pass writes three frames: 3 after 150 ms, 6 after 300, and 15 after the fifth at
        // 750.
        EXPECT_EQ(l.writes().size(), 3u * pass) << "pass " << pass;
    }
    // Index 12 opens the fifth pass and 14 closes it, so the last pass is as complete as the
    // first.
    EXPECT_EQ(l.writes()[12], kStart21);
    EXPECT_EQ(l.writes()[14], kVersion);
    // Reaches 2750 ms, beyond the connection check at 2000, with no sixth pass on the way.
    l.clock.advance(2000);
    EXPECT_EQ(l.writes().size(), 15u);
    EXPECT_EQ(l.texts(), QStringList{"No connection to receiver!"});
    EXPECT_EQ(l.main().ButtonOpenTag, 0);
    // This title has one space before the dash, while the one left by the Stop button has two; the
    // comparison is exact.
    EXPECT_EQ(l.main().ApplicationTitle(), "Zorvik_Ctrl - STOP");
    EXPECT_FALSE(l.port->isOpen());
    EXPECT_TRUE(l.main().Button_Open->isEnabled());
    EXPECT_EQ(l.main().Conn.StartupQueriesDone, 1);
}

TEST(LinkWorkers, EarlyAnswersEndTheProbeAtOnce) {
    Link l;
    l.main().Button_OpenClick();
    // The answers arrive between the start requests and the probe's first look.
    l.port->clearWritten();
    l.answer();
    l.clock.advance(150);
    EXPECT_TRUE(l.writes().empty());
    // Passes the connection check too, which must find the answers and say nothing.
    l.clock.advance(3000);
    EXPECT_TRUE(l.writes().empty());
    EXPECT_TRUE(l.messages->shown.empty());
    EXPECT_EQ(l.main().ButtonOpenTag, 1);
}

TEST(LinkWorkers, ProbeStopsWhenTheAnswersShowAndTheCheckKeepsAnIdOnlyLink) {
    Link l;
    l.main().Button_OpenClick();
    l.clock.advance(300);  // two passes
    l.main().StringGridMain->SetCell(7, 0, "1234");  // the version answer only
    l.port->clearWritten();
    l.clock.advance(3000);
    // Three passes of three frames. The version answer alone does not end the probe, but it is
    // enough for the connection check to leave the link up.
    EXPECT_EQ(l.writes().size(), 9u);  // passes 3 to 5: the satellites never showed
    EXPECT_TRUE(l.messages->shown.empty());
    EXPECT_EQ(l.main().ButtonOpenTag, 1);
    EXPECT_TRUE(l.port->isOpen());
}

TEST(LinkWorkers, CheckSwitchedOffKeepsASilentLink) {
    Link l;
    l.settings().cbCheckConnect->setChecked(false);
    l.main().Button_OpenClick();
    // Well past both the last probe pass and the time of the check.
    l.clock.advance(5000);
    EXPECT_TRUE(l.messages->shown.empty());
    EXPECT_EQ(l.main().ButtonOpenTag, 1);
    EXPECT_TRUE(l.main().Button_Open->isEnabled());
    EXPECT_EQ(l.main().Conn.StartupQueriesDone, 1);
}

TEST(LinkWorkers, QuickStopAndStartIsNotStoppedByTheOldCheck) {
    Link l;
    l.main().Button_OpenClick();
    l.clock.advance(1000);
    l.main().Button_OpenClick();  // Stop
    // The Stop button closes the port only after 200 ms, so the first connection ends at 1200.
    l.clock.advance(200);
    EXPECT_EQ(l.main().ButtonOpenTag, 0);
    EXPECT_FALSE(l.port->isOpen());
    l.main().Button_OpenClick();  // Start again, 1.2 s after the first
    l.answer();
    // The clock reaches 2100. The first check was due at 2000, while the second connection,
    // started at 1200, has its own at 3200.
    l.clock.advance(900);  // the first connection's check would fall due here
    EXPECT_TRUE(l.messages->shown.empty());
    EXPECT_EQ(l.main().ButtonOpenTag, 1);
    EXPECT_TRUE(l.port->isOpen());
    l.clock.advance(3000);
    EXPECT_TRUE(l.messages->shown.empty());
}

TEST(LinkStop, ClosesDialogsAndPortAndKeepsTheAboutBox) {
    Link l;
    l.main().Button_OpenClick();
    l.answer();
    auto* about = l.forms->About;
    auto* version = l.forms->Packet1b_70;
    about->ShowForm();
    version->ShowForm();
    // Ticked so that the Stop has something to clear.
    l.main().CheckListBox2->SetChecked(3, true);
    l.main().Button_OpenClick();
    // The port is still open at 199 ms and closed at 200, which fixes the delay exactly.
    l.clock.advance(199);
    EXPECT_TRUE(l.port->isOpen());
    l.clock.advance(1);
    EXPECT_FALSE(l.port->isOpen());
    EXPECT_FALSE(version->isVisible());
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(l.main().CheckListBox2->Checked(3));
    EXPECT_FALSE(l.main().CheckListBox2->isEnabled());
    EXPECT_EQ(l.main().Button_Open->text(), "Start");
    EXPECT_EQ(l.main().ApplicationTitle(), "Zorvik_Ctrl  - STOP");
    EXPECT_TRUE(l.main().Button_Settings->isEnabled());
}

TEST(LinkStart, BusyPortIsReported) {
    Link l;
    // Set before the start, so the very first open fails.
    l.port->failOpen = true;
    l.main().Button_OpenClick();
    EXPECT_EQ(l.texts(), QStringList{"COM port is busy or nor available!"});
    EXPECT_EQ(l.messages->shown[0].caption, "Error");
    EXPECT_EQ(l.main().ApplicationTitle(), "Zorvik_Ctrl  - STOP");
    EXPECT_EQ(l.main().ButtonOpenTag, 0);
}

TEST(LinkStart, TemplatesKeepTheirDataFromOneConnectionToTheNext) {
    Link l;
    l.main().Button_OpenClick();
    // A mark that would be lost if the second start filled the templates anew.
    l.main().Templates.Template13[2] = 0x42;
    // StopLink acts at once, without the button's 200 ms. The tag is cleared by hand, because the
    // handler would otherwise take the next call as a Stop.
    l.main().StopLink();
    l.main().ButtonOpenTag = 0;
    l.main().Button_OpenClick();
    EXPECT_EQ(l.main().Templates.Template13[2], 0x42);
}

TEST(LinkLost, UnplugStopsTheLinkWithAMessage) {
    Link l;
    l.main().Button_OpenClick();
    l.port->unplug("gone");
    // Lets anything the loss has queued run before the state is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(l.main().ButtonOpenTag, 0);
    EXPECT_FALSE(l.port->isOpen());
    ASSERT_EQ(l.messages->shown.size(), 1u);
    EXPECT_TRUE(l.messages->shown[0].text.startsWith("The port was lost"));
    l.clock.advance(5000);  // the old connection's workers stay quiet
    EXPECT_EQ(l.messages->shown.size(), 1u);
}

// ---- The automatic baud search ----------------------------------------------------------------

namespace {

// A rate of -1 asks for the automatic search, and the setting returns to it when the search ends
// without a find.
const QByteArray kAutoIni = "[Settings]\nPort=/dev/null\nBaud=-1\nProtocol=1\nParity=1\nLang=1\n";

// A receiver that answers the connection test at one rate only, as the decoder's 0x54 branch
// ends the search.
void AnswerAt(Link& l, int32_t rate) {
    l.main().SetDecodeHook([&l] {
        // Index 0 holds the opening 0x10, so index 1 is the packet number.
        if (l.main().Rx.PacketBuffer[1] == 0x54) l.main().AutoBaudFound(true);
    });
    // Thirteen ticks of 500 ms outlast the whole search, which gives up at 6000 ms. The loop ends
    // sooner once the search has stopped.
    for (int tick = 0; tick < 13 && l.main().Conn.AutoBaudRunning; ++tick) {
        l.clock.advance(500);
        // The receiver replies only when the port is at its rate and the test frame was the last
        // thing written. Two replies come in one chunk: the first ends the search, and the second
        // shows what becomes of the bytes left behind it.
        if (l.port->isOpen() && l.port->baud == rate && !l.writes().empty() &&
            l.writes().back() == kTest26)
            l.port->feed(Bytes{0x10, 0x54, 0x10, 0x03, 0x10, 0x54, 0x10, 0x03});
    }
}

}  // namespace

TEST(AutoBaud, FindsAReceiverAt115200) {
    Link l(kAutoIni);
    l.main().Button_OpenClick();
    EXPECT_EQ(l.port->opens.at(0).baud, 38400);
    EXPECT_TRUE(l.writes().empty());  // never probed at the opening rate
    AnswerAt(l, 115200);
    // One change per tick, downwards from the top, so 115200 is the fourth rate and is reached at
    // 2000 ms.
    EXPECT_EQ(l.port->bauds, (std::vector<int32_t>{921600, 460800, 230400, 115200}));
    EXPECT_EQ(l.texts(), QStringList{"Port settings has been set!"});
    EXPECT_EQ(l.messages->shown[0].caption, "Information");
    auto w = l.writes();
    // One test frame for each rate tried, one cancel frame, then the four requests of an ordinary
    // start.
    ASSERT_EQ(w.size(), 4u + 1 + 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w[i], kTest26);
    EXPECT_EQ(w[4], kCancel0E);
    EXPECT_EQ(w[5], kStart21);
    EXPECT_EQ(w[8], kL2);
    // The rate found replaces -1 in the settings.
    EXPECT_EQ(l.main().Settings.BaudRate, 115200);
    EXPECT_EQ(l.main().StringGridMainF->Cell(0, 2), "115200");
    EXPECT_EQ(l.main().ButtonOpenTag, 1);
    EXPECT_EQ(l.main().Conn.AutoBaudRunning, 0);
    EXPECT_EQ(l.main().ReceptionErrors(), 0u);  // the rest of the chunk was dropped, not framed
}

TEST(AutoBaud, SilentReceiverGivesUpAfterTheEleventhRate) {
    Link l(kAutoIni);
    l.main().Button_OpenClick();
    // Rates are set at 500, 1000 and so on up to 5500 ms, which makes eleven; the tick at 6000
    // finds none left and gives up.
    l.clock.advance(5999);
    EXPECT_TRUE(l.messages->shown.empty());
    EXPECT_EQ(l.port->bauds.size(), 11u);
    EXPECT_EQ(l.port->bauds.back(), 4800);
    l.clock.advance(1);
    // Eleven test frames and the closing cancel frame.
    EXPECT_EQ(l.writes().size(), 12u);
    EXPECT_EQ(l.writes().back(), kCancel0E);
    EXPECT_FALSE(l.port->isOpen());
    EXPECT_EQ(l.texts(), QStringList{"No reply from the device!"});
    EXPECT_EQ(l.main().ApplicationTitle(), "Zorvik_Ctrl  - STOP");
    EXPECT_EQ(l.main().Settings.BaudRate, -1);
    EXPECT_EQ(l.main().StringGridMainF->Cell(0, 2), "Auto");
    EXPECT_EQ(l.main().ButtonOpenTag, 0);
}

TEST(AutoBaud, NmeaSearchSendsNothingAndTicksEverySecond) {
    Link l("[Settings]\nPort=/dev/null\nBaud=-1\nProtocol=0\nLang=1\n");
    l.main().Button_OpenClick();
    // The same eleven rates at 1000 ms each: the last is set at 11000 and the search gives up at
    // 12000.
    l.clock.advance(11999);
    EXPECT_EQ(l.port->bauds.size(), 11u);
    EXPECT_TRUE(l.writes().empty());
    l.clock.advance(1);
    EXPECT_EQ(l.texts(), QStringList{"No reply from the device!"});
    EXPECT_TRUE(l.writes().empty());
}

TEST(AutoBaud, ButtonAndCloseDuringTheSearchStopItAndKeepAutomatic) {
    Link l(kAutoIni);
    l.main().Button_OpenClick();
    // Three ticks have passed, at 500, 1000 and 1500 ms. During the search the setting holds the
    // rate on trial, so each way out must put -1 back.
    l.clock.advance(1600);  // trying 230400
    EXPECT_EQ(l.main().Settings.BaudRate, 230400);
    l.main().Button_OpenClick();
    EXPECT_EQ(l.main().Conn.AutoBaudRunning, 0);
    // The port closes within the click itself; the 200 ms of an ordinary Stop do not apply to a
    // search.
    EXPECT_FALSE(l.port->isOpen());
    EXPECT_EQ(l.main().Settings.BaudRate, -1);
    EXPECT_EQ(l.main().ApplicationTitle(), "Zorvik_Ctrl  - STOP");
    // No tick of the stopped search may fire later: the rate changes stay at three.
    l.clock.advance(10000);
    EXPECT_TRUE(l.messages->shown.empty());
    EXPECT_EQ(l.port->bauds.size(), 3u);

    l.main().Button_OpenClick();  // search again, then close the program
    l.clock.advance(1100);
    l.main().close();
    EXPECT_FALSE(l.port->isOpen());
    QFile f(l.iniPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved file must ask for the automatic search again, not for the rate on trial when the
    // program closed.
    EXPECT_TRUE(f.readAll().contains("Baud=-1"));
}

// ---- The LOG file -----------------------------------------------------------------------------

TEST(LogFile, HoldsExactlyTheBytesOfOneConnection) {
    Link l;
    const QString path = l.dir.filePath("log.dat");
    // Ticking the box asks for the file name at once, so the answer must be in place before it and
    // can be taken away right after.
    zc::SetFileDialogAnswerForTests([&](const QString&) { return path; });
    l.settings().CheckBoxLOG->setChecked(true);
    zc::SetFileDialogAnswerForTests({});
    l.settings().cbCheckConnect->setChecked(false);

    l.main().Button_OpenClick();
    Bytes first(100000);
    // As 7 is odd, the values run through all 256 bytes before they repeat, so the data holds 0x10
    // and 0x03 as well and the log must not depend on framing.
    for (size_t i = 0; i < first.size(); ++i) first[i] = static_cast<uint8_t>(i * 7);
    l.port->feed(first);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));  // flushed with every chunk
    EXPECT_EQ(f.size(), 100000);
    f.close();
    // A chunk read just before the Stop and handed over after it: neither logged nor processed,
    // and the LOG file is not opened again for it.
    int frames = 0;
    l.main().SetDecodeHook([&] { ++frames; });
    // These four bytes make a whole frame, so the decode hook would count it if the chunk were
    // processed.
    l.port->readAhead(Bytes{0x10, 0x54, 0x10, 0x03});
    l.main().Button_OpenClick();  // Stop
    l.clock.advance(200);
    ASSERT_FALSE(l.port->isOpen());
    ASSERT_TRUE(l.port->handOver());
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(l.main().LogFile(), nullptr);
    EXPECT_EQ(QFileInfo(path).size(), 100000);

    l.main().Button_OpenClick();
    l.port->feed(Bytes{0xAA, 0xBB});
    l.main().StopLink();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The second connection starts the file afresh: two bytes remain, not 100002.
    EXPECT_EQ(f.readAll(), QByteArray("\xAA\xBB"));
}

TEST(LogFile, AFileThatCannotBeOpenedIsReportedOncePerConnection) {
    Link l;
    zc::SetFileDialogAnswerForTests([](const QString&) { return QString("/nonexistent/dir/x.dat"); });
    l.settings().CheckBoxLOG->setChecked(true);
    zc::SetFileDialogAnswerForTests({});
    l.settings().cbCheckConnect->setChecked(false);
    l.main().Button_OpenClick();
    // Each chunk finds the log still unopened, yet one message is shown for all five.
    for (int i = 0; i < 5; ++i) l.port->feed(Bytes{0x10, 0x54, 0x10, 0x03});
    EXPECT_EQ(l.texts(), QStringList{"Can't open file"});
    l.main().StopLink();
    l.main().ButtonOpenTag = 0;
    l.main().Button_OpenClick();
    l.port->feed(Bytes{0x00});
    // One message from each of the two connections.
    EXPECT_EQ(l.texts().size(), 2);
}

TEST(LogFile, CancelledSaveDialogUnticksLogging) {
    Link l;
    zc::SetFileDialogAnswerForTests([](const QString&) { return QString(); });
    l.settings().CheckBoxLOG->setChecked(true);
    zc::SetFileDialogAnswerForTests({});
    // The box has unticked itself by the time setChecked returns; no events are run in between.
    EXPECT_FALSE(l.settings().CheckBoxLOG->isChecked());
}

TEST(AutoBaud, NmeaReceiverFoundAtTheLastRate) {
    Link l("[Settings]\nPort=/dev/null\nBaud=-1\nProtocol=0\nLang=1\n");
    // As the sentence decoder ends the search on the first GGA or RMC.
    l.main().SetNmeaHook([&l](int count) {
        // The chunk is built from count bytes, since the buffer need not end in a zero and may
        // hold older data beyond them.
        const std::string chunk(reinterpret_cast<const char*>(l.main().Rx.ReceiveChunk.data()),
                                count);
        if (chunk.find("GGA") != std::string::npos) l.main().AutoBaudFound(false);
    });
    l.main().Button_OpenClick();
    int64_t foundAt = -1;
    // Steps of 100 ms tell when the link comes up to within one step; foundAt stays -1 if it never
    // does, which fails the lower bound.
    for (int ms = 100; ms <= 13000 && foundAt < 0; ms += 100) {
        l.clock.advance(100);
        if (ms % 1000 == 0 && l.port->isOpen() && l.port->baud == 4800)
            l.port->feed("$GPGGA,120000.00,5541.4898,N,03730.0000,E,1,09,0.9,150.0,M,,,,*5A\r\n");
        if (l.main().ButtonOpenTag == 1) foundAt = ms;
    }
    // The eleventh rate, 4800, is set at 11000 ms and the search would give up at 12000, so the
    // find must lie between them.
    EXPECT_GE(foundAt, 11000);
    EXPECT_LE(foundAt, 12000);
    EXPECT_EQ(l.texts(), QStringList{"Port settings has been set!"});
    EXPECT_EQ(l.main().Settings.BaudRate, 4800);
    EXPECT_TRUE(l.writes().empty());  // no cancel frame in NMEA; the probe comes 150 ms later
}

namespace {

// Logging into a file of the test's folder, the connection check off unless asked for.
QString LogInto(Link& l, const QString& path, bool check = false) {
    // The answer refers to the path by reference, so it is removed again before this function
    // returns.
    zc::SetFileDialogAnswerForTests([&](const QString&) { return path; });
    l.settings().CheckBoxLOG->setChecked(true);
    zc::SetFileDialogAnswerForTests({});
    l.settings().cbCheckConnect->setChecked(check);
    return path;
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(AutoBaud, StoppedOrGivenUpSearchClosesTheLogFileAndKeepsItsStopCaption) {
    // Both ways out of a search are tried, and the printed flag tells which one failed.
    for (const bool giveUp : {false, true}) {
        Link l(kAutoIni);
        const QString path = LogInto(l, l.dir.filePath("log.dat"));
        l.main().Button_OpenClick();
        // Received bytes get the log opened even during the search, so there is a file for the end
        // of the search to close.
        l.port->feed(Bytes{0xAA});
        ASSERT_NE(l.main().LogFile(), nullptr);
        l.main().cbEng->setChecked(false);  // Russian during the search
        // The caption follows the language but keeps its meaning: a running search still offers
        // Stop.
        EXPECT_EQ(l.main().Button_Open->text(), QString::fromUtf8("Выкл")) << giveUp;
        l.main().cbEng->setChecked(true);
        EXPECT_EQ(l.main().Button_Open->text(), "Stop") << giveUp;
        // No time has passed since the start, so 6000 ms is the whole search; the click ends it at
        // once.
        if (giveUp)
            l.clock.advance(6000);
        else
            l.main().Button_OpenClick();
        ASSERT_EQ(l.main().Conn.AutoBaudRunning, 0) << giveUp;
        EXPECT_EQ(l.main().LogFile(), nullptr) << giveUp;
        EXPECT_EQ(l.main().Button_Open->text(), "Start") << giveUp;

        // The next connection starts a file of its own.
        l.main().Settings.BaudRate = 115200;
        l.main().Button_OpenClick();
        l.port->feed(Bytes{0xBB});
        // The 0xAA of the search is gone, because the new connection does not append.
        EXPECT_EQ(ReadFile(path), QByteArray("\xBB")) << giveUp;
    }
}

// The receiver confirmed new settings of our own port; the link then ends another way inside
// the 2 s before the restart.
TEST(LinkWorkers, PortChangeEndsWithItsConnection) {
    enum class End { Stop, Loss, StopAndStart };
    for (const End end : {End::Stop, End::Loss, End::StopAndStart}) {
        Link l;
        l.settings().cbCheckConnect->setChecked(false);
        l.main().Button_OpenClick();
        l.answer();
        // Lets the probe and the connection check finish, so that later writes and openings have
        // other causes.
        l.clock.advance(3000);
        l.port->clearWritten();
        const size_t opens = l.port->opens.size();
        // Together these leave a delayed stop and a delayed restart pending, and both must lapse
        // when the link ends another way first.
        l.main().StopAfterPortChange();
        l.main().RestartLinkLater();
        if (end == End::Loss) {
            l.port->unplug();
            QCoreApplication::processEvents();
        } else {
            l.main().Button_OpenClick();  // Stop, carried out before the port change's own
            l.clock.advance(200);
        }
        ASSERT_EQ(l.main().ButtonOpenTag, 0);
        if (end == End::StopAndStart) {
            // 500 ms after the port change, well before its restart would fall due.
            l.clock.advance(300);
            l.main().Button_OpenClick();
            // The filled cells keep the new link's own probe silent; its frames would otherwise be
            // counted below as the port change's.
            l.answer();
        }
        // Counted after the new start, so its opening and its requests are already included and
        // the next 5 s must add nothing.
        const size_t writes = l.port->writes.size();
        const size_t opensNow = l.port->opens.size();
        l.clock.advance(5000);
        EXPECT_EQ(l.port->opens.size(), opensNow) << int(end);  // never started again
        EXPECT_EQ(l.port->writes.size(), writes) << int(end);   // no cancel frame, no start
        EXPECT_EQ(l.port->isOpen(), end == End::StopAndStart) << int(end);
        EXPECT_EQ(l.main().ButtonOpenTag, end == End::StopAndStart ? 1 : 0) << int(end);
        EXPECT_FALSE(l.main().PortChangeRunning()) << int(end);
        // Over the whole round just one more opening is allowed, and only where the test itself
        // started again.
        EXPECT_EQ(opensNow, opens + (end == End::StopAndStart ? 1 : 0));
    }
}

// Stop pressed just before the connection check stops a silent link, and Start at once after
// it: the Stop's 200 ms step leaves the new link alone.
TEST(LinkStop, DelayedStopLeavesANewerConnectionAlone) {
    Link l;
    l.main().Button_OpenClick();
    l.clock.advance(1900);
    l.main().Button_OpenClick();  // Stop: the link goes at 2100
    l.clock.advance(100);         // the connection check stops it first
    ASSERT_EQ(l.texts(), QStringList{"No connection to receiver!"});
    ASSERT_EQ(l.main().ButtonOpenTag, 0);
    l.clock.advance(50);
    l.main().Button_OpenClick();  // Start
    ASSERT_TRUE(l.port->isOpen());
    // The clock goes from 2050 to 2150, past the old Stop's step at 2100 but short of the new
    // link's first probe at 2200. That is why the button must still be disabled below.
    l.clock.advance(100);  // the Stop's step falls due
    EXPECT_TRUE(l.port->isOpen());
    EXPECT_EQ(l.main().ButtonOpenTag, 1);
    EXPECT_EQ(l.main().Button_Open->text(), "Stop");
    EXPECT_FALSE(l.main().Button_Open->isEnabled());  // until the new probe or check
    l.answer();
    l.clock.advance(3000);
    EXPECT_TRUE(l.port->isOpen());
    EXPECT_TRUE(l.main().Button_Open->isEnabled());
}

// The message that the LOG file cannot be opened stays open while the receiver answers; the
// connection check falls due meanwhile.
TEST(LogFile, UnopenableFileWithTheCheckOnKeepsAnAnsweringLink) {
    Link l;
    QFile blocker(l.dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The file now exists as a plain file, so no path can lead through it.
    blocker.close();
    LogInto(l, l.dir.filePath("file/log.dat"), true);  // its folder cannot hold a file
    // Each decoded packet fills the cells, so the link counts as answering only if the chunks are
    // still processed while the message is open.
    l.main().SetDecodeHook([&l] { l.answer(); });
    // This runs inside the first message. The chunk fed here meets the same unopenable log and
    // must not bring up a second message. The 2500 ms carry the clock past the check at 2000
    // before the message closes.
    l.messages->whileShown = [&l](const zc::ShownMessage& m) {
        if (m.text != "Can't open file") return;
        l.port->feed(Bytes{0x10, 0x70, 0x10, 0x03});
        l.clock.advance(2500);
    };
    l.main().Button_OpenClick();
    // The first chunk arrives before the probe's first look at 150 ms.
    l.clock.advance(10);
    l.port->feed(Bytes{0x10, 0x41, 0x10, 0x03});
    l.clock.advance(5000);
    EXPECT_EQ(l.texts(), QStringList{"Can't open file"});
    EXPECT_EQ(l.main().ButtonOpenTag, 1);
    EXPECT_TRUE(l.port->isOpen());
    EXPECT_EQ(l.main().Conn.StartupQueriesDone, 1);
    EXPECT_TRUE(l.main().Button_Open->isEnabled());
}

TEST(LinkLost, MessageNamesThePortAndAddsOnlyWhatTheSystemSaysMore) {
    struct Case {
        // A reason that only repeats the system's text for a vanished device is left out; another
        // one is added in brackets. The system texts are taken from strerror at run time, so the
        // cases hold in its language.
        QString reason;
        const char* shown;
    } cases[] = {
        {QString::fromLocal8Bit(strerror(ENOTTY)), "The port was lost: /dev/ttyUSB0"},
        {QString::fromLocal8Bit(strerror(EIO)), "The port was lost: /dev/ttyUSB0"},
        {QString(), "The port was lost: /dev/ttyUSB0"},
        {"write timed out", "The port was lost: /dev/ttyUSB0 (write timed out)"},
    };
    for (const Case& c : cases) {
        // The port is given without its folder, and the message must show the full device path.
        Link l("[Settings]\nPort=ttyUSB0\nBaud=115200\nProtocol=1\nLang=1\n");
        l.main().Button_OpenClick();
        l.port->unplug(c.reason);
        QCoreApplication::processEvents();
        EXPECT_EQ(l.texts(), QStringList{c.shown}) << c.reason.toStdString();
    }
}

TEST(LinkWorkers, ProbeSendsNoNmeaQueryThatWasNeverWritten) {
    Link l;
    l.settings().cbCheckConnect->setChecked(false);
    l.main().Button_OpenClick();  // BINR: the NMEA query was never written
    l.port->clearWritten();
    // The start has already written its BINR requests, so the probe now finds a protocol whose
    // query this connection never prepared.
    zc::SettingsForm::ProtocolIsNmea = 1;  // as a confirmed switch of our port to NMEA sets it
    l.clock.advance(1000);
    // A query buffer that was never filled would go out as zero bytes. No write at all also
    // passes.
    for (const Bytes& w : l.writes())
        EXPECT_EQ(std::count(w.begin(), w.end(), 0), 0) << "a write of " << w.size() << " bytes";
}
