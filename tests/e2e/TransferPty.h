// The almanac and ephemeris dialogs against the receiver simulator: the simulator and the
// program on its pseudo-terminal with the link running, and the records of a dialog's tables in
// the order an upload sends them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "ProgramOnPty.h"
#include "common/WaitUntil.h"
#include "sim/Simulator.h"

namespace zc::test {

inline sim::Options QuietReceiver() {
    sim::Options options;
    options.tick = std::chrono::milliseconds(200);
    options.moving = false;
    return options;
}

// Opens the port and waits for the simulator to see the program; false (with a test failure)
// when it does not.
inline bool Connect(sim::Simulator& receiver, ProgramOnPty& p) {
    p.main().Button_OpenClick();
    EXPECT_TRUE(p.main().LinkRunning()) << "the port did not open";
    const bool connected = WaitUntil([&] { return receiver.clientConnected(); }, 2000);
    EXPECT_TRUE(connected) << "the simulator saw no program";
    return p.main().LinkRunning() && connected;
}

// The wire records of the slots whose System is not 0, GPS first.
template <class Tables> std::vector<std::vector<uint8_t>> UploadOrder(const Tables& t) {
    std::vector<std::vector<uint8_t>> r;
    auto add = [&r](const auto& record) {
        const auto w = record.Wire();
        r.emplace_back(w.begin(), w.end());
    };
    for (const auto& g : t.Gps)
        if (g.System != 0)
            add(g);
    for (const auto& g : t.Glonass)
        if (g.System != 0)
            add(g);
    return r;
}

} // namespace zc::test
