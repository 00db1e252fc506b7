// The simulator's channel measurement answers: their layout for any channel count up to 255 and
// the values a test computes, and the flood of all three that a test turns on and off.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "sim/ChannelMeasurements.h"
#include "sim/Simulator.h"

using namespace zc::sim;
using namespace std::chrono_literals;

TEST(SimChannelMeasurements, LayoutForEveryChannelCount) {
    for (int n : {0, 1, 32, 33, 255}) {
        SCOPED_TRACE(n);
        Receiver r;
        r.identity.channels = uint8_t(n);
        const auto m = channelMeasurementsData(r);
        const auto info = channelInfoData(r);
        const auto tech = techMeasurementsData(r);
        // A head of 36 bytes and 36 per channel; the information answer has no head, and the third
        // has 18 bytes and 16 per channel. With no channels only the heads remain.
        ASSERT_EQ(m.size(), 36u + 36u * n);
        ASSERT_EQ(info.size(), 20u * n);
        ASSERT_EQ(tech.size(), 18u + 16u * n);
        // The count is a single byte, which is why 255 is the largest tested.
        EXPECT_EQ(tech[17], n);
        if (n < 2)
            continue;
        // Channel 2 (index 1): GLONASS letter -6, slot 2, SNR 31, state 0x1001.
        const uint8_t* rec = m.data() + 36 + 36;
        // Skips the 36-byte head and the record of channel 1. The first byte holds the index from
        // 0, so channel 2 reads 1.
        EXPECT_EQ(rec[0], 1);
        EXPECT_EQ(rec[1], 0x02);
        EXPECT_EQ(int8_t(rec[2]), -6);
        EXPECT_EQ(rec[3], 2);
        EXPECT_EQ(rec[4], 31);
        EXPECT_EQ(rec[6] | rec[7] << 8, 0x1001);
        double pr = 0;
        // Copied out because the double lies 6 bytes into its 20-byte record, where it need not be
        // aligned.
        std::memcpy(&pr, info.data() + 20 + 6, 8);
        EXPECT_EQ(pr, 20001000.5);
        // The kind sits above the low five bits and the slot is stored less one: 2 x 32 + 1 = 65.
        EXPECT_EQ(tech[18 + 16], 2 << 5 | 1); // kind 2, slot 2
        EXPECT_EQ(int8_t(tech[18 + 16 + 1]), -6);
    }
}

TEST(SimChannelMeasurements, FloodSendsAllThreeUntilTurnedOff) {
    Options o;
    o.moving = false;
    Simulator sim(o);
    ASSERT_TRUE(sim.start()) << sim.error();
    const int fd = ::open(sim.portPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // Keeps reading for the given time, so that the flood does not back up in the port; the
    // descriptor is non-blocking, so an empty port only costs a short sleep.
    auto drain = [fd](std::chrono::milliseconds d) {
        const auto end = std::chrono::steady_clock::now() + d;
        char buf[4096];
        while (std::chrono::steady_clock::now() < end)
            if (::read(fd, buf, sizeof buf) <= 0)
                std::this_thread::sleep_for(1ms);
    };
    // Waits up to 200 x 10 ms for the simulator to notice the open port.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 200 && !sim.clientConnected(); ++i)
            drain(10ms);
        return sim.clientConnected();
    }());
    sim.setChannelFlood(true);
    drain(300ms);
    sim.setChannelFlood(false);
    const size_t sets = sim.framesSent(0x48);
    EXPECT_GE(sets, 2u);
    // The counters are read while the simulator runs, so the last set may be only partly counted:
    // one less is allowed.
    EXPECT_GE(sim.framesSent(0x87), sets - 1);
    EXPECT_GE(sim.framesSent(0xE4), sets - 1);
    drain(200ms);
    // Allows one set that was already under way when the flood was turned off.
    EXPECT_LE(sim.framesSent(0x48), sets + 1) << "turned off, it stops";
    EXPECT_EQ(sim.framesSent(0x42), 0u);
    ::close(fd);
}
