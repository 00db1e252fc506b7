#include "core/Comm.h"

#include "platform/FakeSerialPort.h"
#include "platform/Pty.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zc {
namespace {

void RunEventLoopOnce() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// A Comm over the fake port with every callback recorded, in order, as one log.
class CommTest : public ::testing::Test {
protected:
    CommTest() {
        auto p = std::make_unique<FakeSerialPort>();
        fake = p.get();
        comm = std::make_unique<Comm>(std::move(p));
        comm->onRx = [this] { log.push_back("rx"); };
        comm->onTx = [this] { log.push_back("tx"); };
        comm->onChunk = [this](const uint8_t* b, int n) {
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            const std::string text(reinterpret_cast<const char*>(b), n);
            log.push_back("begin " + text);
            if (inChunk)
                inChunk(text);
            log.push_back("end " + text);
            --depth;
        };
        comm->onPortLost = [this](const QString& reason) {
            lost.push_back(reason);
            lostDuringChunk = lostDuringChunk || depth > 0;
        };
    }

    FakeSerialPort* fake;
    std::unique_ptr<Comm> comm;
    std::vector<std::string> log;
    std::function<void(const std::string&)> inChunk;
    int depth = 0, maxDepth = 0;
    std::vector<QString> lost;
    bool lostDuringChunk = false;
};

TEST_F(CommTest, OpenResolvesTheNameAndBeginsAGeneration) {
    EXPECT_FALSE(comm->IsOpen());
    ASSERT_TRUE(comm->OpenPort("COM3", 115200, 1));
    EXPECT_TRUE(comm->IsOpen());
    ASSERT_EQ(fake->opens.size(), 1u);
    EXPECT_EQ(fake->opens[0].path, "/dev/ttyS2");
    EXPECT_EQ(fake->opens[0].baud, 115200);
    EXPECT_EQ(fake->opens[0].parity, 1);
    EXPECT_EQ(comm->Generation(), 1u);

    // A failed open leaves the open port open and in use, in the same generation.
    fake->failOpen = true;
    EXPECT_FALSE(comm->OpenPort("ttyUSB0", 9600, 0));
    EXPECT_TRUE(comm->IsOpen());
    EXPECT_EQ(comm->Generation(), 1u);
    fake->failOpen = false;
    fake->feed("abc");
    EXPECT_EQ(log, (std::vector<std::string>{"rx", "begin abc", "end abc"}));

    // Names of any length are accepted.
    const QString longName =
        QStringLiteral("/dev/serial/by-id/usb-Receiver_Module_0123456789-if00");
    ASSERT_TRUE(comm->OpenPort(longName, 4800, 0));
    EXPECT_EQ(fake->opens.back().path, longName);
    EXPECT_EQ(comm->Generation(), 2u);

    EXPECT_TRUE(comm->SetPortBaud(57600));
    EXPECT_EQ(fake->bauds, (std::vector<int32_t>{57600}));
    fake->failSetBaud = true;
    EXPECT_FALSE(comm->SetPortBaud(9600));
    comm->ClosePort();
    comm->ClosePort(); // harmless twice
    EXPECT_FALSE(comm->IsOpen());
    EXPECT_FALSE(comm->SetPortBaud(9600));
}

TEST_F(CommTest, ChunkArrivingDuringAChunkIsProcessedAfterIt) {
    ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
    // While "A" is processed (a message box's nested loop), the port delivers "B" and "C";
    // while "B" is processed, "D".
    // What waits for the chunks (the connection check) runs once the last of them is done.
    inChunk = [this](const std::string& text) {
        if (text == "A") {
            fake->feed("B");
            comm->WhenIdle([this] { log.push_back("idle"); });
            fake->feed("C");
        } else if (text == "B") {
            fake->feed("D");
        }
    };
    fake->feed("A");
    EXPECT_EQ(log, (std::vector<std::string>{"rx", "begin A", "end A", "rx", "begin B", "end B",
                                             "rx", "begin C", "end C", "rx", "begin D", "end D",
                                             "idle"}));
    EXPECT_EQ(maxDepth, 1);

    // After the queue ran dry, the next chunk is processed at once again, and so is what waits.
    log.clear();
    inChunk = nullptr;
    fake->feed("E");
    comm->WhenIdle([this] { log.push_back("idle"); });
    EXPECT_EQ(log, (std::vector<std::string>{"rx", "begin E", "end E", "idle"}));
}

TEST_F(CommTest, QuickStopAndStartDropsTheOldConnectionsChunks) {
    ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
    inChunk = [this](const std::string& text) {
        if (text != "old1")
            return;
        fake->feed("old2"); // read before the stop: waits in the queue
        comm->ClosePort();
        fake->feed("closed"); // the closed port delivers nothing
        ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
        fake->feed("new");
    };
    fake->feed("old1");
    EXPECT_EQ(log, (std::vector<std::string>{"rx", "begin old1", "end old1", "rx", "begin new",
                                             "end new"}));
    EXPECT_EQ(comm->Generation(), 2u);

    // Closed and not reopened inside a chunk: what waited is dropped.
    log.clear();
    inChunk = [this](const std::string& text) {
        if (text == "x") {
            fake->feed("y");
            comm->ClosePort();
        }
    };
    fake->feed("x");
    EXPECT_EQ(log, (std::vector<std::string>{"rx", "begin x", "end x"}));
}

TEST_F(CommTest, ChunkReadBeforeTheCloseAndHandedOverAfterItIsDropped) {
    ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
    fake->readAhead(Bytes("late"));
    comm->ClosePort();
    ASSERT_TRUE(fake->handOver());
    EXPECT_TRUE(log.empty());
}

TEST_F(CommTest, LongInputAndOutputAreWholeAndChunked) {
    ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
    std::vector<int> sizes;
    std::vector<uint8_t> got;
    comm->onChunk = [&](const uint8_t* b, int n) {
        sizes.push_back(n);
        got.insert(got.end(), b, b + n);
    };
    std::vector<uint8_t> in(25000);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<uint8_t>(i * 7);
    fake->feed(in);
    EXPECT_EQ(sizes, (std::vector<int>{10240, 10240, 4520}));
    EXPECT_EQ(got, in);

    // A write longer than 1024 bytes (a long user packet after stuffing) goes out whole.
    std::vector<uint8_t> out(5000, 0x10);
    comm->WritePort(out.data(), out.size());
    ASSERT_EQ(fake->writes.size(), 1u);
    EXPECT_EQ(fake->writes[0], out);
}

TEST_F(CommTest, TxLampAfterEveryWriteRxLampBeforeEveryChunk) {
    const auto frame = Bytes("\x10\x1f\x10\x03");
    comm->WritePort(frame.data(), frame.size()); // no port: fails silently, lamp still lit
    EXPECT_EQ(log, (std::vector<std::string>{"tx"}));
    ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
    comm->WritePort(frame.data(), frame.size());
    fake->feed("r");
    fake->failWriteAt = 1;
    comm->WritePort(frame.data(), frame.size());
    EXPECT_EQ(log, (std::vector<std::string>{"tx", "tx", "rx", "begin r", "end r", "tx"}));
    EXPECT_EQ(fake->written(), frame);
    RunEventLoopOnce();
    EXPECT_EQ(lost.size(), 1u) << "the failed write lost the port";
}

TEST_F(CommTest, FailedWriteLosesThePortOnceAndOutsideTheCall) {
    ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
    const auto b = Bytes("ping");
    fake->failWriteAt = 1;
    comm->WritePort(b.data(), b.size());
    EXPECT_TRUE(lost.empty()) << "reported from the event loop, not inside WritePort";
    comm->WritePort(b.data(), b.size()); // the lost port keeps failing
    comm->WritePort(b.data(), b.size());
    RunEventLoopOnce();
    RunEventLoopOnce();
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_FALSE(lost[0].isEmpty());
    // Stopping the link after the report is the owner's part; a new connection can be lost anew.
    comm->ClosePort();
    ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
    fake->unplug();
    RunEventLoopOnce();
    EXPECT_EQ(lost.size(), 2u);
}

TEST_F(CommTest, UnplugIsReportedOnceAfterTheChunkInProgress) {
    ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
    inChunk = [this](const std::string&) {
        fake->unplug(QStringLiteral("device unplugged"));
        const auto b = Bytes("reply");
        comm->WritePort(b.data(), b.size()); // fails too: same loss
        // A message box opened by the decoder runs the event loop inside the chunk.
        RunEventLoopOnce();
        RunEventLoopOnce();
    };
    fake->feed("a");
    EXPECT_TRUE(lost.empty());
    RunEventLoopOnce();
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0], "device unplugged");
    EXPECT_FALSE(lostDuringChunk);
    fake->unplug();
    RunEventLoopOnce();
    EXPECT_EQ(lost.size(), 1u);
}

TEST_F(CommTest, LossNoticedAndThenStoppedIsNotReported) {
    ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
    fake->unplug();
    comm->ClosePort(); // the owner stopped the link before the report ran
    RunEventLoopOnce();
    EXPECT_TRUE(lost.empty());

    // Lost, then stopped and started again before the report: the new link is not lost.
    ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
    fake->unplug();
    comm->ClosePort();
    ASSERT_TRUE(comm->OpenPort("COM1", 115200, 0));
    RunEventLoopOnce();
    EXPECT_TRUE(lost.empty());
}

TEST(CommPortNames, ResolvePortPath) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"COM2", "/dev/ttyS1"},
        {"COM10", "/dev/ttyS9"},
        {"COM256", "/dev/ttyS255"},
        {"com3", "/dev/ttyS2"},
        {"COM0", "/dev/COM0"}, // no COM0: a plain name
        {"COM", "/dev/COM"},
        {"COM1a", "/dev/COM1a"},
        {"ttyUSB0", "/dev/ttyUSB0"},
        {"ttyACM12", "/dev/ttyACM12"},
        {"pts/4", "/dev/pts/4"},
        {"/dev/pts/7", "/dev/pts/7"},
        {"/tmp/zorvik-sim", "/tmp/zorvik-sim"},
        {"serial-adapter-with-a-name-much-longer-than-fifteen",
         "/dev/serial-adapter-with-a-name-much-longer-than-fifteen"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePortPath(QString::fromUtf8(c.name)), QString::fromUtf8(c.path)) << c.name;
}

class CommPortList : public ::testing::Test {
protected:
    void TearDown() override { SetPortListForTests(nullptr); }
};

TEST_F(CommPortList, ListAndComboFollowTheTestList) {
    const QStringList ports = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"};
    SetPortListForTests(&ports);
    EXPECT_EQ(ListPorts(), ports);
    QComboBox box;
    box.addItem("stale");
    EXPECT_TRUE(FillPortList(&box));
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(0), "/dev/ttyS0");
    EXPECT_EQ(box.itemText(2), "/dev/ttyUSB1");
    EXPECT_EQ(box.currentIndex(), 0);

    const QStringList none;
    SetPortListForTests(&none);
    EXPECT_TRUE(FillPortList(&box));
    EXPECT_EQ(box.count(), 0);

    // Back to the system's list: whatever it holds are absolute device paths.
    SetPortListForTests(nullptr);
    for (const QString& p : ListPorts())
        EXPECT_TRUE(p.startsWith('/')) << p.toStdString();
}

TEST_F(CommPortList, PortExists) {
    auto pty = OpenPtyPair();
    ASSERT_TRUE(pty.has_value());
    const QStringList ports = {"/dev/ttyUSB7", "COM9"};
    SetPortListForTests(&ports);
    EXPECT_TRUE(PortExists(pty->slavePath)) << "a pseudo-terminal is an existing character device";
    EXPECT_TRUE(PortExists(pty->slavePath.mid(5))) << "by its bare name under /dev";
    EXPECT_TRUE(PortExists("ttyUSB7")) << "listed by its path";
    EXPECT_TRUE(PortExists("COM9")) << "listed by its name";
    EXPECT_FALSE(PortExists("COM250")) << "no such device";
    EXPECT_FALSE(PortExists("/dev/zc-no-such-port"));
    EXPECT_FALSE(PortExists("/tmp")) << "a directory is no port";
    EXPECT_FALSE(PortExists(""));
    const QString slave = pty->slavePath;
    ClosePtyPair(*pty);
    EXPECT_FALSE(PortExists(slave)) << "gone with its pseudo-terminal";
}

} // namespace
} // namespace zc
