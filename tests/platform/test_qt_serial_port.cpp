// The real port over a real pseudo-terminal: the test plays the device on the master side.
#include "platform/Pty.h"
#include "platform/QtSerialPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace zc {
namespace {

template <class Pred> bool SpinUntil(Pred done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

void Spin(int ms) {
    SpinUntil([] { return false; }, ms);
}

std::vector<uint8_t> Pattern(size_t n, uint32_t seed) {
    std::vector<uint8_t> v(n);
    uint32_t x = seed;
    for (auto& b : v) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return v;
}

// Collects what the program writes, on a thread of its own, as a device would.
class MasterReader {
public:
    explicit MasterReader(int fd) : fd_(fd), thread_([this] { Run(); }) {}
    ~MasterReader() {
        stop_ = true;
        thread_.join();
    }
    std::vector<uint8_t> bytes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return bytes_;
    }
    size_t size() {
        std::lock_guard<std::mutex> lock(mutex_);
        return bytes_.size();
    }

private:
    void Run() {
        uint8_t buf[4096];
        while (!stop_) {
            const long n = ReadSomeFromFd(fd_, buf, sizeof buf, 20);
            if (n > 0) {
                std::lock_guard<std::mutex> lock(mutex_);
                bytes_.insert(bytes_.end(), buf, buf + n);
            } else if (n < 0) {
                usleep(5000);
            }
        }
    }
    int fd_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<uint8_t> bytes_;
    std::thread thread_;
};

class QtSerialPortPty : public ::testing::Test {
protected:
    void SetUp() override {
        auto p = OpenPtyPair();
        ASSERT_TRUE(p.has_value());
        pty = *p;
        port.onData = [this](const uint8_t* b, size_t n) {
            ++chunks;
            maxChunk = std::max(maxChunk, n);
            received.insert(received.end(), b, b + n);
        };
        port.onFatalError = [this](const QString&) { ++fatal; };
    }
    void TearDown() override {
        port.close();
        ClosePtyPair(pty);
    }
    void FromDevice(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(WriteAllToFd(pty.masterFd, bytes.data(), bytes.size()));
    }

    PtyPair pty;
    QtSerialPort port;
    std::vector<uint8_t> received;
    size_t chunks = 0;
    size_t maxChunk = 0;
    int fatal = 0;
};

TEST_F(QtSerialPortPty, OpensAtCustomRateAndParityAndTalksBothWays) {
    ASSERT_TRUE(port.open(pty.slavePath, 921600, 1));
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(port.setBaud(115200));
    const std::vector<uint8_t> hello = {0x10, 0x1F, 0x00, 0x10, 0x10, 0x10, 0x03, 0x0A, 0x0D};
    FromDevice(hello);
    ASSERT_TRUE(SpinUntil([&] { return received.size() == hello.size(); }, 3000));
    EXPECT_EQ(received, hello) << "raw: no byte translated or dropped";
    EXPECT_EQ(fatal, 0);
}

TEST_F(QtSerialPortPty, SecondOpenOfTheSamePortIsBusy) {
    ASSERT_TRUE(port.open(pty.slavePath, 115200, 0));
    QtSerialPort other;
    EXPECT_FALSE(other.open(pty.slavePath, 115200, 0));
    EXPECT_FALSE(other.isOpen());
    // The first still works after the refused open.
    FromDevice({1, 2, 3});
    EXPECT_TRUE(SpinUntil([&] { return received.size() == 3; }, 3000));
    // Once it is closed the port is free again, also for the same object.
    port.close();
    ASSERT_TRUE(other.open(pty.slavePath, 115200, 0));
    other.close();
    EXPECT_TRUE(port.open(pty.slavePath, 115200, 0));
}

TEST_F(QtSerialPortPty, OpenOfAMissingDeviceFailsAndKeepsTheOpenOne) {
    EXPECT_FALSE(port.open(QStringLiteral("/dev/zc-no-such-port"), 115200, 0));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.write(reinterpret_cast<const uint8_t*>("x"), 1));
    EXPECT_FALSE(port.setBaud(9600));
    ASSERT_TRUE(port.open(pty.slavePath, 115200, 0));
    EXPECT_FALSE(port.open(QStringLiteral("/dev/zc-no-such-port"), 115200, 0));
    EXPECT_TRUE(port.isOpen());
    FromDevice({7});
    EXPECT_TRUE(SpinUntil([&] { return received.size() == 1; }, 3000));
}

TEST_F(QtSerialPortPty, MegabyteBurstArrivesWholeInOrderInBoundedChunks) {
    ASSERT_TRUE(port.open(pty.slavePath, 921600, 0));
    const auto burst = Pattern(1 << 20, 7);
    bool written = false;
    std::thread device([&] { written = WriteAllToFd(pty.masterFd, burst.data(), burst.size()); });
    SpinUntil([&] { return received.size() >= burst.size(); }, 20000);
    device.join();
    EXPECT_TRUE(written);
    ASSERT_EQ(received.size(), burst.size());
    EXPECT_TRUE(received == burst);
    EXPECT_LE(maxChunk, SerialPort::kMaxChunk);
    EXPECT_EQ(fatal, 0);
}

TEST_F(QtSerialPortPty, PiecesAfterPausesAndDuringAStreamAllArrive) {
    // While bytes flow the port is read on its own schedule; after a pause it must watch the
    // device again, and a piece that comes just after a read must not wait for the next pause.
    ASSERT_TRUE(port.open(pty.slavePath, 921600, 0));
    std::vector<uint8_t> sent;
    uint8_t next = 0;
    for (const int pauseMs : {0, 1, 3, 9, 30, 2, 60, 0, 12}) {
        for (int piece = 0; piece < 5; ++piece) {
            std::vector<uint8_t> bytes(37);
            for (uint8_t& b : bytes)
                b = next++;
            FromDevice(bytes);
            sent.insert(sent.end(), bytes.begin(), bytes.end());
            SpinUntil([] { return false; }, pauseMs);
        }
        ASSERT_TRUE(SpinUntil([&] { return received.size() == sent.size(); }, 3000))
            << "after a pause of " << pauseMs << " ms: " << received.size() << " of "
            << sent.size();
    }
    EXPECT_TRUE(received == sent);
    EXPECT_EQ(fatal, 0);
}

TEST_F(QtSerialPortPty, BytesThatCameDuringANestedLoopAreDeliveredAfterIt) {
    // A message box inside the handler runs a nested loop; the port must neither re-enter the
    // handler nor forget the bytes that came meanwhile.
    ASSERT_TRUE(port.open(pty.slavePath, 115200, 0));
    const auto later = Pattern(30000, 3);
    int depth = 0, maxDepth = 0;
    bool nested = false;
    port.onData = [&](const uint8_t* b, size_t n) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        received.insert(received.end(), b, b + n);
        if (!nested) {
            nested = true;
            std::thread device([&] { WriteAllToFd(pty.masterFd, later.data(), later.size()); });
            QEventLoop loop;
            QTimer::singleShot(300, &loop, &QEventLoop::quit);
            loop.exec();
            device.join();
        }
        --depth;
    };
    FromDevice({0xAA});
    ASSERT_TRUE(SpinUntil([&] { return received.size() == 1 + later.size(); }, 5000))
        << received.size();
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(received[0], 0xAA);
    EXPECT_TRUE(std::equal(later.begin(), later.end(), received.begin() + 1));
}

TEST_F(QtSerialPortPty, WritesArriveByteExactAtTheDevice) {
    ASSERT_TRUE(port.open(pty.slavePath, 115200, 0));
    MasterReader device(pty.masterFd);
    std::vector<uint8_t> expected;
    for (size_t n : {size_t(1), size_t(1024), size_t(1025), size_t(5000), size_t(200000)}) {
        const auto w = Pattern(n, static_cast<uint32_t>(n));
        EXPECT_TRUE(port.write(w.data(), w.size())) << n;
        expected.insert(expected.end(), w.begin(), w.end());
    }
    EXPECT_TRUE(port.write(nullptr, 0));
    ASSERT_TRUE(SpinUntil([&] { return device.size() >= expected.size(); }, 5000));
    EXPECT_TRUE(device.bytes() == expected);
    EXPECT_EQ(fatal, 0);
}

TEST_F(QtSerialPortPty, BytesReceivedDuringAWriteAreDeliveredAfterIt) {
    // The device echoes while a long write waits for the device; nobody may receive a chunk
    // from inside their own write.
    ASSERT_TRUE(port.open(pty.slavePath, 115200, 0));
    std::atomic<bool> stop{false};
    std::thread echo([&] {
        uint8_t buf[4096];
        while (!stop) {
            const long n = ReadSomeFromFd(pty.masterFd, buf, sizeof buf, 20);
            if (n > 0)
                WriteAllToFd(pty.masterFd, buf, static_cast<size_t>(n));
        }
    });
    bool inWrite = false;
    int chunksInWrite = 0;
    port.onData = [&](const uint8_t* b, size_t n) {
        chunksInWrite += inWrite ? 1 : 0;
        received.insert(received.end(), b, b + n);
    };
    const auto out = Pattern(300000, 9);
    inWrite = true;
    EXPECT_TRUE(port.write(out.data(), out.size()));
    inWrite = false;
    SpinUntil([&] { return received.size() >= out.size(); }, 5000);
    stop = true;
    echo.join();
    EXPECT_EQ(chunksInWrite, 0);
    EXPECT_TRUE(received == out);
}

TEST_F(QtSerialPortPty, NoCallbackAfterClose) {
    ASSERT_TRUE(port.open(pty.slavePath, 115200, 0));
    FromDevice(Pattern(5000, 1));
    port.close();
    Spin(200);
    EXPECT_EQ(chunks, 0u);

    // Closed from inside the handler: the rest of the burst is not delivered.
    ASSERT_TRUE(port.open(pty.slavePath, 115200, 0));
    port.onData = [&](const uint8_t*, size_t) {
        ++chunks;
        port.close();
    };
    // More than one chunk's worth; the device may block once nobody reads any more.
    const auto burst = Pattern(50000, 2);
    std::thread device([&] { WriteAllToFd(pty.masterFd, burst.data(), burst.size(), 300); });
    Spin(300);
    device.join();
    Spin(50);
    EXPECT_EQ(chunks, 1u);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(fatal, 0);
}

TEST_F(QtSerialPortPty, HangUpIsReportedOnceAndDoesNotSpin) {
    ASSERT_TRUE(port.open(pty.slavePath, 115200, 0));
    // The device goes away: both ends of the pseudo-terminal but ours are closed.
    ClosePtyPair(pty);
    ASSERT_TRUE(SpinUntil([&] { return fatal > 0; }, 3000));
    // An idle event loop for 300 ms: a port that kept reporting its dead device would burn
    // the CPU meanwhile.
    const double cpuBefore = ThreadCpuMs();
    QEventLoop idle;
    QTimer::singleShot(300, &idle, &QEventLoop::quit);
    idle.exec();
    EXPECT_LT(ThreadCpuMs() - cpuBefore, 100.0);
    EXPECT_EQ(fatal, 1);
    EXPECT_TRUE(port.isOpen()) << "open for its owner until close()";
    EXPECT_FALSE(port.write(reinterpret_cast<const uint8_t*>("x"), 1));
    EXPECT_EQ(fatal, 1);
    port.close();
    EXPECT_FALSE(port.isOpen());
}

} // namespace
} // namespace zc
