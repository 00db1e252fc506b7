// The simulator over a real pseudo-terminal: the test opens the slave end as a program would,
// sends the requests of a connection start byte for byte, and reads the answers off the wire.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "RawLine.h"
#include "sim/Simulator.h"

using namespace zc::sim;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// POSIX leaves this declaration to the program; the spawn test hands the environment on to its
// child.
extern char** environ;

namespace {

// The program's side of the line: the slave end opened raw, with the simulator's own frame
// decoder over everything read.
class Port {
public:
    explicit Port(const std::string& path) : line_(path) {}
    void close() { line_.close(); }
    bool ok() const { return line_.ok(); }

    void send(const Bytes& b) { line_.write(b.data(), b.size()); }
    void setBaud(speed_t speed) { line_.setBaud(speed); }

    // Reads until `done` holds for the frames read so far, or the timeout ends.
    template <class Pred> bool readUntil(Pred done, std::chrono::milliseconds timeout) {
        // The predicate sees the frames decoded since the last clear. The decoder lives as long as
        // the port, so a frame split over two reads is completed by the second.
        return line_.readUntil([&] { return done(frames); },
                               [&](const uint8_t* buf, size_t n) {
                                   raw.insert(raw.end(), buf, buf + n);
                                   decoder.feed(buf, n, frames);
                               },
                               timeout);
    }
    // Reads whatever arrives within `time`.
    void readFor(std::chrono::milliseconds time) {
        // The predicate never holds, so the full time is spent reading; the false that comes back
        // is expected.
        readUntil([](const auto&) { return false; }, time);
    }

    // Returns copies, so a test may keep the result while it clears or adds to the frames.
    std::vector<DecodedFrame> of(uint8_t id) const {
        std::vector<DecodedFrame> r;
        for (const auto& f : frames)
            if (f.id == id)
                r.push_back(f);
        return r;
    }
    size_t count(uint8_t id) const { return of(id).size(); }

    // Tests clear the raw bytes or the frames on their own. Neither touches the decoder, which may
    // be holding half a frame.
    Bytes raw;
    FrameDecoder decoder;
    std::vector<DecodedFrame> frames;

private:
    RawLine line_;
};

// The predicate holds once each id has been seen at least once, in whatever order. The captured
// list does not own its ids: they live until the end of the calling expression, so use the result
// there and do not store it.
auto hasAll(std::initializer_list<uint8_t> ids) {
    return [ids](const std::vector<DecodedFrame>& fs) {
        for (uint8_t id : ids) {
            bool found = false;
            for (const auto& f : fs)
                found = found || f.id == id;
            if (!found)
                return false;
        }
        return true;
    };
}

// Counts over the frames held since the last clear, not just the new ones. The id and the number
// are copied, so this predicate can be stored.
auto atLeast(uint8_t id, size_t n) {
    return [id, n](const std::vector<DecodedFrame>& fs) {
        size_t k = 0;
        for (const auto& f : fs)
            k += f.id == id;
        return k >= n;
    };
}

// One tick is one second of receiver time, so 40 ms runs the receiver 25 times faster than real
// time.
Options fast(bool crc = false) {
    Options o;
    o.tick = 40ms;
    o.crc = crc;
    return o;
}

// A frame is 0x10, the id, the data, then 0x10 0x03. These requests are written out byte by byte,
// so they do not depend on the simulator's own encoder.
const Bytes kDopsP1 = {0x10, 0x21, 0x01, 0x10, 0x03};
const Bytes kStateP1 = {0x10, 0x27, 0x01, 0x10, 0x03};
const Bytes kVersionQ = {0x10, 0x1B, 0x10, 0x03};
const Bytes kL2Q = {0x10, 0xD6, 0x10, 0x03};
// The same four requests with the CRC block, 0x10 0xFF and two CRC bytes, placed before the
// closing 0x10 0x03.
const Bytes kDopsP1Crc = {0x10, 0x21, 0x01, 0x10, 0xFF, 0xF6, 0x25, 0x10, 0x03};
const Bytes kStateP1Crc = {0x10, 0x27, 0x01, 0x10, 0xFF, 0x50, 0x8F, 0x10, 0x03};
const Bytes kVersionQCrc = {0x10, 0x1B, 0x10, 0xFF, 0x5A, 0xA3, 0x10, 0x03};
const Bytes kL2QCrc = {0x10, 0xD6, 0x10, 0xFF, 0xBB, 0xAB, 0x10, 0x03};

// Joins requests into a single write, so they reach the simulator back to back and in this order.
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes r;
    for (const auto& p : parts)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// Reads the fields at their fixed offsets and needs the full 69 bytes: the last, the status, is at
// 68. It fills a Solution so that tests can compare it whole with the simulator's own.
Solution decodeStateVector(const Bytes& d) {
    Solution s;
    s.latitude = getF64(&d[0]);
    s.longitude = getF64(&d[8]);
    s.height = getF64(&d[16]);
    s.rms = getF32(&d[24]);
    // The time is a ten-byte float at 28 to 37, which is why the week follows at 38.
    s.timeOfWeekMs = getFloat80(&d[28]);
    // The two bytes are read unsigned; the cast brings back the sign of a negative week.
    s.week = static_cast<int16_t>(getU16(&d[38]));
    s.velocityNorth = getF64(&d[40]);
    s.velocityEast = getF64(&d[48]);
    s.velocityUp = getF64(&d[56]);
    s.frequencyDeviation = getF32(&d[64]);
    s.status = d[68];
    return s;
}

} // namespace

// The connection start, without and with the CRC block.
class SimStart : public ::testing::TestWithParam<bool> {};

TEST_P(SimStart, AnswersEveryStartRequestFramedPerTheLink) {
    const bool crc = GetParam();
    Options o = fast(crc);
    o.moving = false; // every 0x88 carries the solution read below
    Simulator sim(o);
    ASSERT_TRUE(sim.start()) << sim.error();
    Port port(sim.portPath());
    ASSERT_TRUE(port.ok());

    if (crc)
        port.send(cat({kDopsP1Crc, kStateP1Crc, kVersionQCrc, kL2QCrc}));
    else
        port.send(cat({kDopsP1, kStateP1, kVersionQ, kL2Q}));
    ASSERT_TRUE(port.readUntil(hasAll({0x70, 0xE6, 0x60, 0x88}), 2s));

    // Stop the outputs and read what is still on the line: then the counts below are final.
    port.send(encodeFrame(0x21, {0}, {crc}));
    port.send(encodeFrame(0x27, {0}, {crc}));
    // Six requests are the four of the start and the two stops. Once they are counted, no new
    // output is due, and the short read collects what is still in transit.
    ASSERT_TRUE(sim.waitForRequests(6, 2s));
    port.readFor(100ms);

    // The answer lengths the program accepts: data + 4, and + 4 more with the CRC block.
    const std::pair<uint8_t, size_t> lengths[] = {{0x70, 80}, {0xE6, 5}, {0x60, 14}, {0x88, 73}};
    for (auto [id, length] : lengths) {
        for (const auto& f : port.of(id)) {
            // The 4 stands for 0x10, the id and the closing 0x10 0x03. State vector data of 69
            // bytes therefore gives 73, with or without the CRC block, which is not part of the
            // data.
            EXPECT_EQ(f.data.size() + 4, length) << std::hex << int(id);
            EXPECT_EQ(f.hasCrc, crc) << std::hex << int(id);
            EXPECT_EQ(f.crcOk, crc) << std::hex << int(id);
        }
    }
    EXPECT_EQ(port.decoder.droppedFrames(), 0u);
    // The four counts add up to the whole, so no frame with another id arrived.
    EXPECT_EQ(port.frames.size(),
              port.count(0x70) + port.count(0xE6) + port.count(0x60) + port.count(0x88));
    // These two have no period and come exactly once; the two periodic answers may have come
    // several times before their stop.
    EXPECT_EQ(port.count(0x70), 1u);
    EXPECT_EQ(port.count(0xE6), 1u);

    // The values are the simulator's.
    EXPECT_EQ(port.of(0x70)[0].data, versionData(sim.identity()));
    EXPECT_EQ(port.of(0xE6)[0].data, Bytes{0});
    EXPECT_EQ(port.of(0x60)[0].data, dopsData(sim.dops()));
    for (const auto& f : port.of(0x88))
        EXPECT_EQ(decodeStateVector(f.data), sim.solution());
    EXPECT_EQ(*sim.lastStateVector(), sim.solution());

    // What was read is what was sent, frame by frame.
    EXPECT_EQ(sim.bytesSent(), port.raw.size());
    for (uint8_t id : {0x70, 0xE6, 0x60, 0x88})
        EXPECT_EQ(sim.framesSent(id), port.count(id)) << std::hex << int(id);

    // Requests are kept in order of arrival, each with its data and whether it carried the CRC
    // block.
    const std::vector<Request> expected = {{0x21, {0x01}, crc}, {0x27, {0x01}, crc},
                                           {0x1B, {}, crc},     {0xD6, {}, crc},
                                           {0x21, {0x00}, crc}, {0x27, {0x00}, crc}};
    EXPECT_EQ(sim.requests(), expected);
    EXPECT_EQ(sim.rejectedRequests(), 0u);
}

INSTANTIATE_TEST_SUITE_P(CrcOffOn, SimStart, ::testing::Bool());

TEST(SimAnswers, ConnectionTestIsAnsweredByteExact) {
    struct Case {
        bool crc;
        Bytes request, answer;
    } cases[] = {
        {false, {0x10, 0x26, 0x10, 0x03}, {0x10, 0x54, 0x10, 0x03}},
        {true,
         {0x10, 0x26, 0x10, 0xFF, 0xA4, 0x44, 0x10, 0x03},
         {0x10, 0x54, 0x10, 0xFF, 0x71, 0x1A, 0x10, 0x03}},
    };
    for (const auto& c : cases) {
        Simulator sim(fast(c.crc));
        ASSERT_TRUE(sim.start());
        Port port(sim.portPath());
        port.send(c.request);
        ASSERT_TRUE(port.readUntil(hasAll({0x54}), 2s)) << c.crc;
        // Compares the raw bytes, so the framing, the CRC bytes and the absence of other output
        // are tested together.
        EXPECT_EQ(port.raw, c.answer) << c.crc;
    }
}

TEST(SimAnswers, SingleRequestsAnswerOnceAndL2ModeFollowsTheSetting) {
    Simulator sim(fast());
    ASSERT_TRUE(sim.start());
    sim.setL2Mode(true);
    Dops d{16, 0, 3.0f, 4.0f}; // a 0x10 in the data goes out doubled
    sim.setDops(d);
    Port port(sim.portPath());
    // The first two requests leave out the period byte: they ask for one answer and start no
    // output.
    port.send(cat({{0x10, 0x21, 0x10, 0x03}, {0x10, 0x27, 0x10, 0x03}, kL2Q}));
    ASSERT_TRUE(port.readUntil(hasAll({0x60, 0x88, 0xE6}), 2s));
    port.readFor(200ms); // five ticks: no periodic output was asked for
    EXPECT_EQ(port.count(0x60), 1u);
    EXPECT_EQ(port.count(0x88), 1u);
    // The byte follows setL2Mode: 1 here, 0 in the connection start test, where it was not set.
    EXPECT_EQ(port.of(0xE6)[0].data, Bytes{1});
    EXPECT_EQ(port.of(0x60)[0].data, dopsData(d));
    EXPECT_EQ(sim.outputPeriod(ids::kDopsQuery), 0u);
    EXPECT_EQ(sim.outputPeriod(ids::kStateVectorQuery), 0u);
}

TEST(SimPeriodic, OneOutputPerPeriodAndPeriodZeroStopsIt) {
    Simulator sim(fast());
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());

    port.send(kStateP1);
    ASSERT_TRUE(port.readUntil(atLeast(0x88, 5), 2s));
    EXPECT_EQ(sim.outputPeriod(ids::kStateVectorQuery), 1u);
    auto sv = port.of(0x88);
    for (size_t i = 1; i < sv.size(); ++i) {
        const Solution a = decodeStateVector(sv[i - 1].data);
        const Solution b = decodeStateVector(sv[i].data);
        // Neighbouring frames must be exactly one receiver second apart, so a tick that was
        // skipped or sent twice would show.
        EXPECT_EQ(b.timeOfWeekMs - a.timeOfWeekMs, 1000.0); // one per receiver second
        EXPECT_NE(b.latitude, a.latitude);                  // and moving
    }

    // Period 3: every third tick (the first frames read may still be on the old schedule).
    port.send({0x10, 0x27, 0x03, 0x10, 0x03});
    port.frames.clear();
    ASSERT_TRUE(port.readUntil(atLeast(0x88, 6), 3s));
    sv = port.of(0x88);
    // Six frames have five gaps, and the last three are compared. An early gap may still belong to
    // period 1.
    for (size_t i = sv.size() - 3; i < sv.size(); ++i)
        EXPECT_EQ(decodeStateVector(sv[i].data).timeOfWeekMs -
                      decodeStateVector(sv[i - 1].data).timeOfWeekMs,
                  3000.0);

    // Period 0 stops it; the other output runs on.
    port.send(cat({kDopsP1, {0x10, 0x27, 0x00, 0x10, 0x03}}));
    ASSERT_TRUE(port.readUntil(hasAll({0x60}), 2s));
    // Drops frames sent before the stop took effect, so that the count of 0x88 below can be zero.
    port.frames.clear();
    port.readFor(250ms); // six ticks
    EXPECT_EQ(port.count(0x88), 0u);
    // Six ticks would give about six frames; asking for three leaves room for a busy machine.
    EXPECT_GE(port.count(0x60), 3u);
    EXPECT_EQ(sim.outputPeriod(ids::kStateVectorQuery), 0u);

    // 0x0E stops every output.
    sim.clearRequests();
    port.send({0x10, 0x0E, 0x10, 0x03});
    // Counts from the clearing just above, so it waits for this very request and not for an
    // earlier one.
    ASSERT_TRUE(sim.waitForRequests(1, 2s));
    port.readFor(50ms); // what was sent before
    port.frames.clear();
    port.readFor(200ms);
    EXPECT_TRUE(port.frames.empty());
    EXPECT_EQ(sim.outputPeriod(ids::kDopsQuery), 0u);
}

TEST(SimPeriodic, RepeatedRequestsDoNotPostponeTheOutput) {
    // A program that asks again faster than the period (as a start-up probe does) still gets
    // its output on time.
    Options o = fast();
    o.tick = 60ms;
    Simulator sim(o);
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());
    // In 400 ms there are about six ticks of 60 ms and a request about every 15 ms. If each
    // request restarted the period, it would never run out and no frame would come.
    const auto end = Clock::now() + 400ms;
    while (Clock::now() < end) {
        port.send(kStateP1);
        port.readFor(15ms);
    }
    EXPECT_GE(port.count(0x88), 3u);
}

TEST(SimPeriodic, FrozenMotionRepeatsTheSetSolution) {
    Options o = fast();
    o.moving = false;
    Simulator sim(o);
    Solution s;
    s.latitude = 250.7; // any values go out as they are
    s.longitude = -300.2;
    s.height = 512.25;
    s.timeOfWeekMs = 295200000.0;
    s.week = 700;
    sim.setSolution(s);
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());
    port.send(kStateP1);
    ASSERT_TRUE(port.readUntil(atLeast(0x88, 3), 2s));
    for (const auto& f : port.of(0x88))
        EXPECT_EQ(decodeStateVector(f.data), s);
    // Sending the output must not change the solution while motion is off.
    EXPECT_EQ(sim.solution(), s);
}

TEST(SimPeriodic, ARequestOfTwoAnswersSendsBothInOrderAndPeriodZeroStopsBoth) {
    const struct {
        uint8_t request, first;
    } cases[] = {
        {ids::kLastSolutionQuery, ids::kLastSolution},
        {ids::kExtrapolatedQuery, ids::kExtrapolated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.request));
        Options o = fast();
        o.moving = false;
        Simulator sim(o);
        ASSERT_TRUE(sim.start());
        Port port(sim.portPath());
        // Lists the ids in order of arrival. The local name hides the ids namespace only when used
        // alone: before "::" the language looks for namespaces and types, so ids::kHeadingSpeed
        // still works.
        auto ids = [&] {
            std::vector<uint8_t> r;
            for (const auto& f : port.frames)
                r.push_back(f.id);
            return r;
        };
        const std::vector<uint8_t> pair = {c.first, ids::kHeadingSpeed};

        port.send({0x10, c.request, 0x10, 0x03}); // Q: one of each
        ASSERT_TRUE(port.readUntil(atLeast(ids::kHeadingSpeed, 1), 2s));
        // Reads on after the pair is complete; a third frame would break the comparison below.
        port.readFor(100ms);
        EXPECT_EQ(ids(), pair);
        EXPECT_EQ(port.frames[0].data, positionSolutionData(sim.solution(), false));
        EXPECT_EQ(port.frames[1].data, headingSpeedData(sim.solution()));

        port.frames.clear();
        port.send({0x10, c.request, 0x01, 0x10, 0x03});
        ASSERT_TRUE(port.readUntil(atLeast(ids::kHeadingSpeed, 3), 2s));
        const auto got = ids();
        // Steps through the ids two at a time. If reading stopped between the frames of a pair,
        // the odd last one is left out.
        for (size_t i = 0; i + 1 < got.size(); i += 2)
            EXPECT_EQ(std::vector<uint8_t>(got.begin() + long(i), got.begin() + long(i) + 2), pair);
        EXPECT_EQ(sim.outputPeriod(c.request), 1u);

        port.send({0x10, c.request, 0x00, 0x10, 0x03});
        // The three requests are the single query, the period and this stop.
        ASSERT_TRUE(sim.waitForRequests(3, 2s));
        // Frames sent before the stop may still arrive; they are read and cleared before the line
        // is expected to stay quiet.
        port.readFor(50ms);
        port.frames.clear();
        port.readFor(200ms);
        EXPECT_TRUE(port.frames.empty());
        EXPECT_EQ(sim.outputPeriod(c.request), 0u);
    }

    // The heading output of its own runs beside them, and the rectangular switch turns every
    // position answer into X, Y, Z.
    Options o = fast();
    o.moving = false;
    Simulator sim(o);
    sim.setRectangular(true);
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());
    port.send(cat({{0x10, ids::kHeadingSpeedQuery, 0x10, 0x03},
                   {0x10, 0x37, 0x10, 0x03},
                   {0x10, 0x27, 0x10, 0x03}}));
    ASSERT_TRUE(port.readUntil(hasAll({ids::kLastSolution, ids::kStateVector}), 2s));
    // Two heading frames are due: one for its own query and one that comes with the last solution.
    ASSERT_TRUE(port.readUntil(atLeast(ids::kHeadingSpeed, 2), 2s));
    EXPECT_TRUE(sim.rectangular());
    const auto xyz = positionTriple(sim.solution(), true);
    // A latitude in radians is at most about 1.57, so a value above 100 shows that this is a
    // coordinate in metres.
    EXPECT_GT(xyz[0], 100.0);
    for (uint8_t id : {ids::kLastSolution, ids::kStateVector}) {
        const Bytes d = port.of(id)[0].data;
        // Both answers start with the triple, as doubles at offsets 0, 8 and 16.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(getF64(&d[8 * size_t(i)]), xyz[size_t(i)]) << std::hex << int(id) << " " << i;
    }
    // Just the triple changes its meaning; the fields behind it keep their places, as the time
    // shows.
    EXPECT_EQ(decodeStateVector(port.of(ids::kStateVector)[0].data).timeOfWeekMs,
              sim.solution().timeOfWeekMs);
}

TEST(SimModes, SilentHearsButAnswersNothing) {
    Options o = fast();
    o.silent = true;
    Simulator sim(o);
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());
    port.send(cat({kDopsP1, kStateP1, kVersionQ, kL2Q, {0x10, 0x26, 0x10, 0x03}}));
    // Waits until the five requests are known to be heard; only then does silence mean that they
    // were not answered.
    ASSERT_TRUE(sim.waitForRequests(5, 2s));
    port.readFor(250ms);
    EXPECT_TRUE(port.raw.empty());
    EXPECT_EQ(sim.bytesSent(), 0u);

    // Requests heard while silent were not acted upon.
    sim.setSilent(false);
    // Had the two period requests been stored, about three ticks of output would arrive in this
    // time.
    port.readFor(150ms);
    EXPECT_TRUE(port.raw.empty());
    port.send({0x10, 0x26, 0x10, 0x03});
    EXPECT_TRUE(port.readUntil(hasAll({0x54}), 2s));
}

TEST(SimModes, RequestsAreCheckedByTheCrcMode) {
    // With CRC mode on, a request must carry a matching block. With it off, the block may be left
    // out, but one that is present is still checked, and a wrong one is rejected.
    struct Case {
        const char* what;
        bool crcMode;
        Bytes request;
        bool answered;
    } cases[] = {
        {"CRC mode, matching block", true, {0x10, 0x26, 0x10, 0xFF, 0xA4, 0x44, 0x10, 0x03}, true},
        {"CRC mode, wrong block", true, {0x10, 0x26, 0x10, 0xFF, 0xA4, 0x45, 0x10, 0x03}, false},
        {"CRC mode, no block", true, {0x10, 0x26, 0x10, 0x03}, false},
        {"no CRC mode, no block", false, {0x10, 0x26, 0x10, 0x03}, true},
        {"no CRC mode, matching block",
         false,
         {0x10, 0x26, 0x10, 0xFF, 0xA4, 0x44, 0x10, 0x03},
         true},
        {"no CRC mode, wrong block",
         false,
         {0x10, 0x26, 0x10, 0xFF, 0xA5, 0x44, 0x10, 0x03},
         false},
    };
    for (const auto& c : cases) {
        Simulator sim(fast(c.crcMode));
        ASSERT_TRUE(sim.start());
        Port port(sim.portPath());
        port.send(c.request);
        // A second, good request shows when the first has been dealt with.
        port.send(c.crcMode ? kVersionQCrc : kVersionQ);
        // Requests are handled in order, so once this answer is here, the fate of the first
        // request is settled.
        ASSERT_TRUE(port.readUntil(hasAll({0x70}), 2s)) << c.what;
        port.readFor(20ms);
        EXPECT_EQ(port.count(0x54), c.answered ? 1u : 0u) << c.what;
        EXPECT_EQ(sim.rejectedRequests(), c.answered ? 0u : 1u) << c.what;
        // A rejected request is counted but not listed, which leaves the version query alone in
        // the list.
        EXPECT_EQ(sim.requests().size(), c.answered ? 2u : 1u) << c.what;
    }
}

TEST(SimModes, CrcModeCanChangeWhileRunning) {
    Simulator sim(fast());
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());
    sim.setCrcMode(true);
    // Sent with the block, as the new mode demands at once, with no restart of the simulator.
    port.send(kVersionQCrc);
    ASSERT_TRUE(port.readUntil(hasAll({0x70}), 2s));
    EXPECT_TRUE(port.of(0x70)[0].hasCrc && port.of(0x70)[0].crcOk);
}

// A set of the BINR mode word frames its own answer, and what follows, by the new CRC bit; the
// set that turns CRC off must itself carry the block.
TEST(SimModes, TheModeWordSwitchesTheFramingFromItsAnswerOn) {
    Simulator sim(fast());
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());
    // CRC is still off here, so the set goes out without a block, yet its answer must already
    // carry one.
    port.send(encodeFrame(0xB2, {0x0E, 0x00}));
    ASSERT_TRUE(port.readUntil(atLeast(0xC2, 1), 2s));
    port.send(encodeFrame(0x27, {0x01}, {.crc = true}));
    ASSERT_TRUE(port.readUntil(atLeast(0x88, 1), 2s));
    port.send(encodeFrame(0xB2, {0x00, 0x00}, {.crc = true}));
    // This query goes out without a block right behind the set that turns CRC off. It is accepted
    // because the mode has changed by the time it is handled.
    port.send(encodeFrame(0xB2, {}));
    ASSERT_TRUE(port.readUntil(atLeast(0xC2, 3), 2s));
    const auto answers = port.of(0xC2);
    EXPECT_EQ(answers[0].data, (Bytes{0x0E, 0x00}));
    EXPECT_TRUE(answers[0].hasCrc && answers[0].crcOk);
    EXPECT_TRUE(port.of(0x88)[0].hasCrc);
    EXPECT_EQ(answers[1].data, (Bytes{0x00, 0x00}));
    EXPECT_FALSE(answers[1].hasCrc);
    EXPECT_FALSE(answers[2].hasCrc);
    EXPECT_EQ(sim.binrMode(), 0);
    EXPECT_FALSE(sim.crcMode());
    // No rejection shows that each request was framed as the mode of its moment required.
    EXPECT_EQ(sim.rejectedRequests(), 0u);
}

TEST(SimAnswers, SatelliteUseQueryAndSettings) {
    Simulator sim(fast());
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());
    // Ban GPS 5 and GLONASS 24; the settings outside the table and a use of 3 change nothing.
    for (const Bytes& set : {Bytes{1, 5, 2}, Bytes{2, 24, 2}, Bytes{2, 25, 2}, Bytes{1, 33, 2},
                             Bytes{1, 0, 2}, Bytes{1, 6, 3}, Bytes{3, 1, 2}})
        port.send(encodeFrame(0x12, set));
    // The query follows the settings on the same line, so its answer shows the table after they
    // were handled.
    port.send(encodeFrame(0x12, {}));
    ASSERT_TRUE(port.readUntil(atLeast(0x47, 1), 2s));
    EXPECT_EQ(port.count(0x47), 1u) << "settings are not answered";
    const Bytes d = port.of(0x47)[0].data;
    // 32 GPS and 24 GLONASS satellites, with three bytes each for system, number and use: 56 * 3 =
    // 168.
    ASSERT_EQ(d.size(), 168u);
    Bytes expected;
    for (int n = 1; n <= 32; ++n)
        expected.insert(expected.end(), {1, uint8_t(n), uint8_t(n == 5 ? 2 : 1)});
    for (int n = 1; n <= 24; ++n)
        expected.insert(expected.end(), {2, uint8_t(n), uint8_t(n == 24 ? 2 : 1)});
    EXPECT_EQ(d, expected);
}

TEST(SimModes, NmeaModeAnswersNoBinr) {
    Simulator sim(fast());
    sim.setProtocol(Protocol::Nmea);
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());
    port.send(cat({kStateP1, kVersionQ}));
    port.readFor(200ms);
    EXPECT_TRUE(port.frames.empty());
    // In NMEA mode the BINR requests are not even recorded, unlike in silent mode, where they are
    // heard.
    EXPECT_TRUE(sim.requests().empty());
}

TEST(SimLine, ClosingThePortLosesWhatWasUnreadAndReopeningStartsClean) {
    Simulator sim(fast());
    ASSERT_TRUE(sim.start());
    {
        // The port closes at the end of this block, with frames still waiting to be read.
        Port port(sim.portPath());
        port.send(kStateP1);
        ASSERT_TRUE(port.readUntil(atLeast(0x88, 1), 2s));
        std::this_thread::sleep_for(100ms); // frames pile up unread
    }
    // The simulator notices the closed port in its own time, so the test polls for up to 2 s
    // instead of checking once.
    const auto deadline = Clock::now() + 2s;
    while (sim.clientConnected() && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(sim.clientConnected());
    const uint64_t sentWhileOpen = sim.bytesSent();
    std::this_thread::sleep_for(200ms); // the output runs on into a closed port
    // Output that falls due while no program is there is dropped and not counted as sent.
    EXPECT_EQ(sim.bytesSent(), sentWhileOpen);

    Port again(sim.portPath());
    // The period belongs to the receiver and not to the connection, so frames arrive without a new
    // request.
    ASSERT_TRUE(again.readUntil(atLeast(0x88, 2), 2s)); // the output still runs
    ASSERT_GE(again.raw.size(), 2u);
    EXPECT_EQ(again.raw[0], 0x10); // a whole frame first, nothing left over from before
    EXPECT_EQ(again.raw[1], 0x88);
    EXPECT_EQ(again.decoder.droppedFrames(), 0u);
}

TEST(SimLine, InjectedFramesAndRawBytes) {
    Simulator sim(fast(true));
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());
    port.send(kVersionQCrc); // the simulator sees the program once it speaks
    ASSERT_TRUE(port.readUntil(hasAll({0x70}), 2s));
    port.raw.clear();
    sim.setDoubleDleInCrc(true);
    // With doubling on, the CRC bytes 0x10 0xE7 go out as 0x10 0x10 0xE7.
    sim.sendFrame(0x41, {0x49}); // CRC low byte 0x10
    // Raw bytes go out as given: this frame has no CRC block, although CRC mode is on.
    sim.sendRaw({0x10, 0x99, 0x10, 0x03});
    ASSERT_TRUE(port.readUntil(hasAll({0x41, 0x99}), 2s));
    EXPECT_EQ(port.raw, (Bytes{0x10, 0x41, 0x49, 0x10, 0xFF, 0x10, 0x10, 0xE7, 0x10, 0x03, 0x10,
                               0x99, 0x10, 0x03}));
    EXPECT_EQ(sim.framesSent(0x41), 1u);
}

TEST(SimLifecycle, LinkIsMadeAndRemoved) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that overlap out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("zc-sim-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path link = dir / "receiver";
    fs::create_symlink("/nonexistent/stale", link); // left behind by an earlier run: replaced
    {
        Options o = fast();
        o.linkPath = link.string();
        Simulator sim(o);
        ASSERT_TRUE(sim.start()) << sim.error();
        EXPECT_EQ(sim.portPath(), link.string());
        EXPECT_EQ(fs::read_symlink(link).string(), sim.slavePath());
        Port port(sim.portPath());
        port.send({0x10, 0x26, 0x10, 0x03});
        EXPECT_TRUE(port.readUntil(hasAll({0x54}), 2s));
        sim.stop();
        // symlink_status looks at the link itself. A plain exists() follows it to the closed
        // terminal and could report false with the link still in place.
        EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
        sim.stop(); // twice is fine
    }
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the simulator looks at the path.
        std::ofstream(link.string()) << "not ours";
        Options o = fast();
        o.linkPath = link.string();
        Simulator sim(o);
        // A stale symbolic link is replaced, but an ordinary file makes the start fail and is
        // kept.
        EXPECT_FALSE(sim.start());
        EXPECT_FALSE(sim.error().empty());
        EXPECT_TRUE(fs::is_regular_file(link)); // untouched
    }
    fs::remove_all(dir);
}

TEST(SimLifecycle, StartsAndStopsQuicklyAndAgain) {
    // One object goes through all the rounds, so anything left over from a stop would disturb the
    // next start.
    Simulator sim(fast());
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(sim.start());
        EXPECT_TRUE(sim.start()); // already running
        EXPECT_TRUE(sim.running());
        // In even rounds a program has opened the port, asked for an output and left just before
        // the stop; in odd rounds nobody has connected.
        if (i % 2 == 0) {
            Port port(sim.portPath());
            port.send(kStateP1);
        }
        const auto t0 = Clock::now();
        sim.stop();
        EXPECT_LT(Clock::now() - t0, 500ms);
        EXPECT_FALSE(sim.running());
        // The path is empty once stopped, so each start has to make a new terminal.
        EXPECT_TRUE(sim.slavePath().empty());
    }
    // After a restart the simulator answers on its new port.
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());
    port.send({0x10, 0x26, 0x10, 0x03});
    EXPECT_TRUE(port.readUntil(hasAll({0x54}), 2s));
}

TEST(SimProgram, RunsUntilTerminatedAndRemovesItsLink) {
    namespace fs = std::filesystem;
    // The link in /proc names the running test binary, so the program is looked for in the same
    // directory; this needs Linux.
    const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "zorvik-sim";
    if (!fs::exists(exe))
        GTEST_SKIP() << "zorvik-sim is not built beside the tests";
    const fs::path dir = fs::temp_directory_path() / ("zc-sim-prog-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string link = (dir / "receiver").string();

    std::string exeStr = exe.string();
    // posix_spawn takes pointers to non-const characters, hence the casts. The list must end with
    // a null pointer, and the strings it points to must outlive the call.
    std::vector<char*> argv = {exeStr.data(), const_cast<char*>("--link"),
                               const_cast<char*>(link.c_str()), const_cast<char*>("--crc"),
                               nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard output to /dev/null, which keeps it out of the test's own.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno; 0 means that the child was
    // created.
    ASSERT_EQ(posix_spawn(&pid, exeStr.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // The link appearing is the sign that the program is ready. The loop gives up after 3 s, so a
    // failed start cannot hang the test.
    const auto deadline = Clock::now() + 3s;
    while (!fs::exists(link) && Clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    // The outcome is kept and checked after the child has ended. A fatal assertion here would
    // leave the test early and the child running.
    bool answered = false;
    if (fs::exists(link)) {
        Port port(link);
        port.send({0x10, 0x26, 0x10, 0xFF, 0xA4, 0x44, 0x10, 0x03});
        // The first operand must stay first: a successful read guarantees that there is a frame
        // for the [0] in the second.
        answered = port.readUntil(hasAll({0x54}), 2s) && port.of(0x54)[0].crcOk;
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 300 && !ended; ++i) {
        // With WNOHANG, waitpid returns 0 while the child runs and its id once it has ended and
        // been reaped. 300 rounds of 10 ms allow 3 s.
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended)
            std::this_thread::sleep_for(10ms);
    }
    if (!ended) { // do not leave it behind
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "zorvik-sim did not end on SIGTERM";
    }
    EXPECT_TRUE(answered);
    // WIFEXITED is false for a process killed by the signal, so the program must catch SIGTERM and
    // leave with status 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    fs::remove_all(dir);
}

TEST(SimSelfTest, StartGivesProgressThenTheResultAndLastResultRepeatsIt) {
    Simulator sim(fast());
    ASSERT_TRUE(sim.start()) << sim.error();
    sim.setSelfTest({2, 0x81, 0x01000004});
    Port port(sim.portPath());
    port.send({0x10, 0x11, 0x01, 0x10, 0x03});
    // The first answer reports progress and the second is the result; both have the id 0x43.
    ASSERT_TRUE(port.readUntil(atLeast(0x43, 2), 2s));
    const auto answers = port.of(0x43);
    EXPECT_EQ(answers[0].data, (Bytes{0x01}));
    // The result is two single bytes and a 32-bit word, low byte first: 0x01000004 goes out as 04
    // 00 00 01.
    EXPECT_EQ(answers[1].data, (Bytes{0x02, 0x81, 0x04, 0x00, 0x00, 0x01}));
    port.send({0x10, 0x11, 0x00, 0x10, 0x03});
    ASSERT_TRUE(port.readUntil(atLeast(0x43, 3), 2s));
    // Asking for the last result gives the same six bytes again, with no progress answer before
    // them.
    EXPECT_EQ(port.of(0x43)[2].data, answers[1].data);
}

namespace {

// The length tells the two requests apart: a query is the port alone, a set is six bytes.
Bytes portQuery(uint8_t port) {
    return encodeFrame(ids::kPortSettings, {port});
}

// The data are the port, the rate as four bytes and the protocol code.
Bytes portSet(uint8_t port, uint32_t baud, uint8_t code) {
    Bytes d{port};
    putU32(d, baud);
    d.push_back(code);
    return encodeFrame(ids::kPortSettings, d);
}

// Gives the data without framing, to compare with a decoded frame. Port 0 at 115200 with code 4 is
// 00 00 C2 01 00 04.
Bytes portAnswer(uint8_t port, uint32_t baud, uint8_t code) {
    Bytes d{port};
    putU32(d, baud);
    d.push_back(code);
    return d;
}

const Bytes kConnectionTest = {0x10, 0x26, 0x10, 0x03};

Bytes restart(Bytes data) {
    return encodeFrame(ids::kRestart, data);
}

} // namespace

TEST(SimRestart, StopsEveryOutputUntilAskedAgainAndAFactoryRestartResetsThePorts) {
    // The first three requests differ in their last byte alone: 0 is a factory restart, 1 a soft
    // one, and 2 is unknown and must change nothing.
    const struct {
        const char* what;
        Bytes request;
        bool restarts;
        PortSettings port2After; // set to 9600 DIFF before the restart
    } cases[] = {
        {"factory",
         restart({0x00, 0x01, 0x21, 0x01, 0x00, 0x00}),
         true,
         {38400, PortProtocol::Nmea}},
        {"soft", restart({0x00, 0x01, 0x21, 0x01, 0x00, 0x01}), true, {9600, PortProtocol::Diff}},
        {"unknown mode",
         restart({0x00, 0x01, 0x21, 0x01, 0x00, 0x02}),
         false,
         {9600, PortProtocol::Diff}},
        {"short", restart({0x00}), false, {9600, PortProtocol::Diff}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options o = fast();
        // The receiver stays deaf for 200 ms, five ticks, which gives the connection test time to
        // arrive within it.
        o.restartQuiet = 200ms;
        Simulator sim(o);
        ASSERT_TRUE(sim.start()) << sim.error();
        Port port(sim.portPath());
        port.send(cat({kStateP1, kDopsP1, portSet(2, 9600, 3)}));
        ASSERT_TRUE(port.readUntil(hasAll({0x88, 0x60, 0x50}), 2s));

        // A request right behind the restart finds the receiver deaf.
        port.send(cat({c.request, kConnectionTest}));
        // The five are two outputs, the port setting, the restart and the connection test. A deaf
        // receiver still records what arrives, so the count is reached in each case.
        ASSERT_TRUE(sim.waitForRequests(5, 2s));
        EXPECT_EQ(sim.restarts(), c.restarts ? 1u : 0u);
        port.readFor(50ms); // what was on its way before
        EXPECT_EQ(port.count(0x54), c.restarts ? 0u : 1u);
        port.frames.clear();
        // Reading on past the quiet time shows that the outputs do not come back by themselves.
        port.readFor(400ms); // ten ticks, past the quiet time
        if (!c.restarts) {
            // Without a restart the output must have run on: ten ticks are due, and five are
            // enough on a busy machine.
            EXPECT_GE(port.count(0x88), 5u);
            continue;
        }
        EXPECT_TRUE(port.frames.empty());
        EXPECT_EQ(sim.outputPeriod(ids::kStateVectorQuery), 0u);
        EXPECT_EQ(sim.portSettings(2), c.port2After);
        // Port 1 was not set in this test and has the same settings after either kind of restart.
        EXPECT_EQ(sim.portSettings(1), (PortSettings{115200, PortProtocol::Binr}));

        // Up again: it answers, and an output runs again once asked for, alone.
        port.send(cat({kConnectionTest, kStateP1}));
        ASSERT_TRUE(port.readUntil(atLeast(0x88, 3), 2s));
        EXPECT_EQ(port.count(0x54), 1u);
        // The restart forgot the DOP output, so asking for the state vector brings back nothing
        // else.
        EXPECT_EQ(port.count(0x60), 0u);
    }
}

TEST(SimPorts, QueriesAndSetsOfThePortSettings) {
    Simulator sim(fast());
    ASSERT_TRUE(sim.start()) << sim.error();
    Port port(sim.portPath());
    // The rows share one simulator and depend on their order: code 0 keeps protocol 6 because the
    // row before has set it, and the last query of port 2 reads what both left.
    const struct {
        const char* what;
        Bytes request;
        std::optional<Bytes> answer;
    } steps[] = {
        {"port 0 is the program's", portQuery(0), portAnswer(0, 115200, 4)},
        {"port 1", portQuery(1), portAnswer(1, 115200, 4)},
        {"port 2", portQuery(2), portAnswer(2, 38400, 2)},
        {"no port 3", portQuery(3), std::nullopt},
        {"set port 2", portSet(2, 9600, 6), portAnswer(2, 9600, 6)},
        {"code 0 keeps the protocol", portSet(2, 4800, 0), portAnswer(2, 4800, 6)},
        {"the set stays", portQuery(2), portAnswer(2, 4800, 6)},
        {"no code 7", portSet(2, 9600, 7), std::nullopt},
        {"no rate 0", portSet(2, 0, 4), std::nullopt},
        {"no set of port 3", portSet(3, 9600, 4), std::nullopt},
        {"neither query nor set", encodeFrame(ids::kPortSettings, {2, 0}), std::nullopt},
        {"query without a port", encodeFrame(ids::kPortSettings, {}), std::nullopt},
        {"port 1 untouched", portQuery(1), portAnswer(1, 115200, 4)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        port.frames.clear();
        // The connection test behind it shows when the request has been dealt with.
        port.send(cat({step.request, kConnectionTest}));
        ASSERT_TRUE(port.readUntil(hasAll({0x54}), 2s));
        const auto answers = port.of(0x50);
        if (step.answer) {
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0].data, *step.answer);
            EXPECT_EQ(port.frames[0].id, 0x50); // before the connection test's answer
        } else {
            EXPECT_TRUE(answers.empty());
        }
    }
    EXPECT_EQ(sim.portSettings(2), (PortSettings{4800, PortProtocol::Rtcm3}));
    // Setting port 2 leaves the link in use as it was, both its rate and its protocol.
    EXPECT_EQ(sim.baud(), 115200);
    EXPECT_EQ(sim.protocol(), Protocol::Binr);
}

TEST(SimPorts, ASetOfItsOwnPortIsAnsweredThenTheReceiverFollowsIt) {
    // To NMEA: answered in BINR, then it speaks NMEA.
    {
        Simulator sim(fast());
        ASSERT_TRUE(sim.start()) << sim.error();
        Port port(sim.portPath());
        // Port 0 stands for the port in use, 57600 is the new rate and code 2 is NMEA.
        port.send(portSet(0, 57600, 2));
        ASSERT_TRUE(port.readUntil(hasAll({0x50}), 2s));
        EXPECT_EQ(port.of(0x50)[0].data, portAnswer(0, 57600, 2));
        EXPECT_EQ(sim.baud(), 57600);
        EXPECT_EQ(sim.protocol(), Protocol::Nmea);
        const std::string rze = rzeSentence(sim.identity());
        // The frame decoder has no use for NMEA text, so the raw bytes are searched. The result is
        // not used here, because the check below repeats the search.
        port.readUntil(
            [&](const auto&) {
                return std::string(port.raw.begin(), port.raw.end()).find(rze) != std::string::npos;
            },
            2s);
        EXPECT_NE(std::string(port.raw.begin(), port.raw.end()).find(rze), std::string::npos);
    }
    // At a strict rate: after the answer the receiver hears only the new rate.
    {
        Options o = fast();
        // With this option the simulator compares the rate set on the program's end with its own
        // and hears nothing when they differ.
        o.strictRate = true;
        Simulator sim(o);
        ASSERT_TRUE(sim.start()) << sim.error();
        Port port(sim.portPath());
        port.setBaud(B9600);
        port.send(kConnectionTest);
        port.readFor(100ms);
        EXPECT_TRUE(port.raw.empty()) << "heard at the wrong rate";
        EXPECT_TRUE(sim.requests().empty());
        port.setBaud(B115200);
        EXPECT_EQ(sim.lineBaud(), 115200u);
        // The program is on port 1, so setting it by its number moves the link just as port 0
        // does.
        port.send(portSet(1, 57600, 4));
        ASSERT_TRUE(port.readUntil(hasAll({0x50}), 2s));
        EXPECT_EQ(port.of(0x50)[0].data, portAnswer(1, 57600, 4));
        EXPECT_EQ(sim.protocol(), Protocol::Binr);
        port.send(kConnectionTest);
        port.readFor(100ms);
        // This end is still at 115200 while the receiver has gone to 57600, so the request is
        // lost.
        EXPECT_EQ(port.count(0x54), 0u);
        port.setBaud(B57600);
        port.send(kConnectionTest);
        // Only the request sent after the change of rate is answered; the one sent before it is
        // not made up for.
        EXPECT_TRUE(port.readUntil(hasAll({0x54}), 2s));
    }
}

TEST(SimChannels, QueryAnswersEveryChannelAndASettingChangesOne) {
    Simulator sim(fast());
    ASSERT_TRUE(sim.start());
    Port port(sim.portPath());
    port.send({0x10, 0x17, 0x10, 0x03});
    ASSERT_TRUE(port.readUntil(hasAll({0x42}), 2s));
    // 32 channels with five bytes each.
    EXPECT_EQ(port.of(0x42)[0].data.size(), 32u * 5);

    // Channel 5 to GLONASS letter -7, manual, with a Doppler value: answered with all.
    port.send(encodeFrame(0x17, {4, 0x02, 0xF9, 1, 0, 0, 0x80, 0x3F}, {false}));
    // Waits for the second frame; the first was the answer to the query and is still in the list.
    ASSERT_TRUE(port.readUntil([](const auto& fs) { return fs.size() >= 2; }, 2s));
    const Bytes all = port.of(0x42)[1].data;
    ASSERT_EQ(all.size(), 32u * 5);
    // Channels count from 0, so the 4 in the request is the fifth, and its record starts at 4 * 5
    // = 20. 0xF9 is -7 as a signed byte, and the 1 is the manual flag.
    EXPECT_EQ(Bytes(all.begin() + 20, all.begin() + 24), (Bytes{0x02, 0xF9, 40, 1}));
    EXPECT_EQ(sim.channels()[4].satellite, 0xF9);

    // Answered after the delay a test sets, or not at all.
    sim.setSettingAnswerDelay(0x17, 300ms);
    const auto sent = Clock::now();
    port.send(encodeFrame(0x17, {5, 0x04, 120, 0}, {false}));
    ASSERT_TRUE(port.readUntil([](const auto& fs) { return fs.size() >= 3; }, 2s));
    // The clock was read before sending, so the measured time cannot come out shorter than the
    // delay.
    EXPECT_GE(Clock::now() - sent, 300ms);
    sim.setChannelSettingsAnswered(false);
    port.send(encodeFrame(0x17, {6, 0x04, 121, 0}, {false}));
    // The 500 ms are longer than the 300 ms delay still in force, so an answer that was merely
    // late would be caught.
    port.readFor(500ms);
    EXPECT_EQ(port.count(0x42), 3u);
    // The setting is carried out although it is not answered.
    EXPECT_EQ(sim.channels()[6].satellite, 121);
}
