// The gathering of received bytes on virtual time: bytes that arrive in small pieces wait at most
// ReadGather::kHoldMs (under 10 ms) before they are handed on, a full buffer goes at once, nothing
// is lost or reordered, and the Rx lamp is lit for every chunk handed on.
#include <gtest/gtest.h>

#include <QColor>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/ReadGather.h"
#include "platform/Scheduler.h"
#include "ui/Lamp.h"

using namespace zc;

namespace {

struct Arrival {
    int64_t at; // ms
    size_t bytes;
};

struct Outcome {
    std::vector<int64_t> chunksAt; // when each chunk was handed on
    int64_t longestHoldMs = 0;     // the longest any byte waited
    size_t delivered = 0;
    int unlitChunks = 0;           // chunks after which the lamp was not lit
};

// Bytes arrive into a port's buffer as `arrivals` say; each drain hands the whole buffer on as one
// chunk, which lights the lamp as the link's receive path does.
Outcome Gather(const std::vector<Arrival>& arrivals) {
    VirtualScheduler clock;
    Lamp lamp("ShapeRx", QColor(0, 255, 0), clock, nullptr);
    std::deque<int64_t> buffer; // arrival time of each waiting byte
    Outcome out;
    ReadGather gather(clock, [&] {
        if (buffer.empty())
            return;
        for (int64_t at : buffer)
            out.longestHoldMs = std::max(out.longestHoldMs, clock.nowMs() - at);
        out.delivered += buffer.size();
        buffer.clear();
        out.chunksAt.push_back(clock.nowMs());
        lamp.Light();
        if (lamp.Color() == QColor(Qt::red))
            ++out.unlitChunks;
    });
    for (const Arrival& a : arrivals) {
        clock.advance(a.at - clock.nowMs());
        buffer.insert(buffer.end(), a.bytes, clock.nowMs());
        gather.Arrived(buffer.size());
    }
    clock.advance(1000);
    EXPECT_TRUE(buffer.empty()) << "bytes left waiting";
    EXPECT_FALSE(gather.Waiting());
    lamp.Stop();
    return out;
}

} // namespace

TEST(ReadGathering, NoChunkWaitsLongAndNoByteIsLeftBehind) {
    // The full line: a 75-byte frame every 0.8 ms, as whole milliseconds (one or two a tick).
    std::vector<Arrival> line;
    for (int i = 0; i < 1250; ++i)
        line.push_back({i * 4 / 5, 75});
    std::vector<Arrival> burst = {{0, 20}, {1, ReadGather::kEnoughBytes}, {2, 3}};
    const struct {
        const char* what;
        std::vector<Arrival> arrivals;
        std::vector<int64_t> chunksAt; // empty: not checked one by one
    } cases[] = {
        {"one small piece", {{5, 1}}, {5 + ReadGather::kHoldMs}},
        {"pieces within the hold ride with the first", {{0, 10}, {3, 10}, {7, 10}},
         {ReadGather::kHoldMs}},
        {"a piece after a drain starts a hold of its own", {{0, 10}, {8, 10}, {30, 1}},
         {8, 16, 38}},
        {"a full buffer goes at once", burst, {1, 2 + ReadGather::kHoldMs}},
        {"the full line", line, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = Gather(c.arrivals);
        size_t sent = 0;
        for (const Arrival& a : c.arrivals)
            sent += a.bytes;
        EXPECT_EQ(out.delivered, sent);
        EXPECT_LE(out.longestHoldMs, 10);
        EXPECT_EQ(out.unlitChunks, 0);
        if (!c.chunksAt.empty())
            EXPECT_EQ(out.chunksAt, c.chunksAt);
    }
    // At the full line the receive path runs a few times per hold, not once per frame.
    const Outcome full = Gather(line);
    EXPECT_LT(full.chunksAt.size(), line.size() / 4);
}
