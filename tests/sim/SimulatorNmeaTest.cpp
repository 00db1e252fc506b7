// The simulator in NMEA mode over a real pseudo-terminal: the sentences of each tick, the
// answers to the query and port sentences, the switch of its own protocol, and broken output.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "RawLine.h"
#include "sim/Simulator.h"

using namespace zc::sim;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// The program's side of the line, raw, collecting what it reads.
class Line {
public:
    explicit Line(const std::string& path) : line_(path) {}
    bool ok() const { return line_.ok(); }
    void send(const std::string& s) { line_.write(s.data(), s.size()); }
    // Reads until `done(raw)` holds or the time is up.
    template <class Pred> bool readUntil(Pred done, std::chrono::milliseconds timeout) {
        // The predicate gets the whole text collected since the start or the last clear, not just
        // the newest read, so a sentence split over two reads is still found.
        return line_.readUntil([&] { return done(raw); },
                               [&](const uint8_t* buf, size_t n) {
                                   raw.append(reinterpret_cast<const char*>(buf), n);
                               },
                               timeout);
    }
    // The complete lines read so far, CR LF removed.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        size_t at = 0;
        // The search resumes two characters on, past the CR LF. An unfinished last line is left
        // out and appears in a later call, once its end has arrived.
        for (size_t end; (end = raw.find("\r\n", at)) != std::string::npos; at = end + 2)
            out.push_back(raw.substr(at, end - at));
        return out;
    }
    // Open to the tests, which clear it between steps so that counts and comparisons start from
    // nothing.
    std::string raw;

private:
    RawLine line_;
};

// Makes a predicate for readUntil. It counts the line ends in the whole text, so a test waiting
// for one answer after another asks for 1, then 2, then 3.
auto lineCount(size_t n) {
    return [n](const std::string& raw) {
        size_t k = 0;
        for (size_t at = raw.find("\r\n"); at != std::string::npos; at = raw.find("\r\n", at + 2))
            ++k;
        return k >= n;
    };
}

// The test's own checksum test: "$" body "*" two upper-case digits of the body's XOR.
bool checksumOk(const std::string& line) {
    const size_t star = line.rfind('*');
    // The star must be followed by exactly two characters, hence star + 3 equals the length; the
    // CR LF must already be gone.
    if (line.empty() || line[0] != '$' || star == std::string::npos || star + 3 != line.size())
        return false;
    unsigned x = 0;
    for (size_t i = 1; i < star; ++i)
        x ^= static_cast<unsigned char>(line[i]);
    // The XOR of bytes stays below 256, so two digits and the terminator fit.
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", x);
    return line.substr(star + 1) == digits;
}

// Cuts out the body between "$" and "*", so the line must have both. The sentence name is not
// among the fields: in GGA, field 0 is the time.
std::vector<std::string> fieldsOf(const std::string& line) {
    return nmeaFields(line.substr(1, line.rfind('*') - 1));
}

// With motion off the solution stands still, so the tests can compare sentences of different ticks
// with fixed values.
Options nmea() {
    Options o;
    o.protocol = Protocol::Nmea;
    o.tick = 30ms;
    o.moving = false;
    return o;
}

} // namespace

TEST(SimNmea, EveryTickSaysGgaRmcRzdAndRzeOfTheSameSolution) {
    Simulator sim(nmea());
    ASSERT_TRUE(sim.start()) << sim.error();
    Line line(sim.portPath());
    ASSERT_TRUE(line.ok());
    // Twelve lines are three ticks' worth, so the two full ticks compared below remain after the
    // start of a cut tick has been dropped.
    ASSERT_TRUE(line.readUntil(lineCount(12), 2000ms));
    std::vector<std::string> lines = line.lines();
    // Start at the first GGA: the program may have opened the port in the middle of a tick.
    while (!lines.empty() && lines.front().compare(0, 6, "$GPGGA") != 0)
        lines.erase(lines.begin());
    ASSERT_GE(lines.size(), 8u);
    const char* const order[] = {"$GPGGA", "$GNRMC", "$PORZD", "$PORZE"};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(checksumOk(lines[i])) << lines[i];
        EXPECT_EQ(lines[i].substr(0, 6), order[i % 4]);
    }
    const std::vector<std::string> gga = fieldsOf(lines[0]);
    const std::vector<std::string> rmc = fieldsOf(lines[1]);
    ASSERT_EQ(gga.size(), 14u);
    ASSERT_EQ(rmc.size(), 12u);
    // The default solution: 55.7516583 degrees N, 37.6152522 E, 156.25 m, 5 m/s due north,
    // week 1200 (from the 1999 rollover) Wednesday 10:00, RMS 2.5, 8 + 6 satellites.
    EXPECT_EQ(gga[0], "100000.00");
    // The fraction of a degree becomes minutes: 0.7516583 * 60 = 45.0995 after the 55 degrees. In
    // the same way 0.6152522 * 60 = 36.91513 follows 037.
    EXPECT_EQ(gga[1], "5545.09950");
    EXPECT_EQ(gga[2], "N");
    EXPECT_EQ(gga[3], "03736.91513");
    EXPECT_EQ(gga[4], "E");
    // The 8 + 6 satellites are given as one sum.
    EXPECT_EQ(gga[6], "14");
    EXPECT_EQ(gga[7], "0.9");
    EXPECT_EQ(gga[8], "156.25");
    EXPECT_EQ(rmc[0], "100000.00");
    EXPECT_EQ(rmc[1], "A");
    // RMC must repeat the position of the GGA before it, as both come from one solution.
    EXPECT_EQ(rmc[2], gga[1]);
    EXPECT_EQ(rmc[4], gga[3]);
    // The speed is in knots: 5 m/s * 3600 / 1852 = 9.719.
    EXPECT_EQ(rmc[6], "9.719");
    EXPECT_EQ(rmc[7], "0.000");
    // 1200 weeks after 22 August 1999 is Sunday 21 August 2022, and Wednesday is three days later.
    EXPECT_EQ(rmc[8], "240822");
    EXPECT_EQ(fieldsOf(lines[2]), (std::vector<std::string>{"A", "002.50"}));
    const std::vector<std::string> rze = fieldsOf(lines[3]);
    ASSERT_EQ(rze.size(), 10u);
    EXPECT_EQ(rze[9], "ZRV-32 SIM");
    EXPECT_GE(sim.sentencesSent("GGA"), 2u);
    EXPECT_GE(sim.sentencesSent("RZE"), 2u);
}

TEST(SimNmea, CalendarOfTheSolution) {
    // Weeks count from 22 August 1999 and may be negative: week -1024 starts on 6 January 1980,
    // and a day and 61.5 s more give 7 January, 00:01:01.5. The time 604799990 ms is 10 ms short
    // of a full week, so rounding up would wrongly reach the next day.
    struct Case {
        int16_t week;
        double towMs;
        CalendarTime expected;
    } const cases[] = {
        {0, 0, {1999, 8, 22, 0, 0, 0}},
        {1200, 3 * 86400000.0 + 10 * 3600000.0, {2022, 8, 24, 10, 0, 0}},
        {1200, 604799990.0, {2022, 8, 27, 23, 59, 59.99}},
        {-1024, 86400000.0 + 61500.0, {1980, 1, 7, 0, 1, 1.5}},
    };
    for (const Case& c : cases) {
        Solution s;
        s.week = c.week;
        s.timeOfWeekMs = c.towMs;
        const CalendarTime t = calendarOf(s);
        EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute}),
                  (std::vector<int>{c.expected.year, c.expected.month, c.expected.day,
                                    c.expected.hour, c.expected.minute}))
            << c.week << " " << c.towMs;
        EXPECT_NEAR(t.second, c.expected.second, 1e-9);
    }
    // The angles are radians: -0.5 is 28.64789 degrees south, or 28 degrees 38.87339 minutes. The
    // sign goes into the letter and the digits stay positive.
    Solution south;
    south.latitude = -0.5;
    south.longitude = -2.0;
    const std::vector<std::string> f = fieldsOf(ggaSentence(south, Dops{}));
    EXPECT_EQ(f[1] + f[2] + f[3] + f[4], "2838.87339S11435.49354W");
}

TEST(SimNmea, AnswersTheQueryAndIgnoresASentenceWithABadChecksum) {
    Options o = nmea();
    o.tick = 10s; // only answers
    Simulator sim(o);
    ASSERT_TRUE(sim.start()) << sim.error();
    Line line(sim.portPath());
    ASSERT_TRUE(line.ok());
    // The first checksum is wrong, the second is right but in lower case, and the third is right.
    // Just the third is answered; the other two count as rejected.
    line.send("$GPGPQ,PORZE*20\r\n$GPGPQ,PORZE*2f\r\n$GPGPQ,PORZE*2F\r\n");
    ASSERT_TRUE(line.readUntil(lineCount(1), 2000ms));
    // Gives a second answer 200 ms to turn up. Running out of time is the good case, so the result
    // is not used and the line count decides.
    line.readUntil(lineCount(2), 200ms);
    ASSERT_EQ(line.lines().size(), 1u);
    EXPECT_EQ(line.lines()[0] + "\r\n", rzeSentence(sim.identity()));
    EXPECT_EQ(sim.nmeaReceived(), std::vector<std::string>{"GPGPQ,PORZE"});
    EXPECT_EQ(sim.rejectedRequests(), 2u);
}

TEST(SimNmea, PortSentenceIsAnsweredAndTheReceiverFollowsItsOwnPort) {
    Options o = nmea();
    o.tick = 10s;
    Simulator sim(o);
    ASSERT_TRUE(sim.start()) << sim.error();
    Line line(sim.portPath());
    ASSERT_TRUE(line.ok());

    // Another port: answered, our link stays as it is.
    line.send(nmeaSentence("PORZA,2,9600,2"));
    ASSERT_TRUE(line.readUntil(lineCount(1), 2000ms));
    // lines() removes the CR LF that the simulator's sentence builder includes, so it is put back
    // for the comparison.
    EXPECT_EQ(line.lines()[0] + "\r\n", rzaSentence(2, 9600, 2));
    // The query the program sends: keep our port in NMEA at its rate.
    line.send(nmeaSentence("PORZA,0,4800,1"));
    ASSERT_TRUE(line.readUntil(lineCount(2), 2000ms));
    EXPECT_EQ(line.lines()[1] + "\r\n", rzaSentence(0, 4800, 1));
    EXPECT_EQ(sim.baud(), 4800);
    EXPECT_EQ(sim.protocol(), Protocol::Nmea);
    // Not a setting: not answered.
    line.send(nmeaSentence("PORZA,0,fast,3") + nmeaSentence("PORZA,3,9600,1"));
    // A rate that is no number and a port 3 that does not exist must both stay unanswered, so this
    // wait is expected to run out.
    line.readUntil(lineCount(3), 200ms);
    EXPECT_EQ(line.lines().size(), 2u);

    // BINR at 115200: answered in NMEA, then the receiver speaks BINR.
    line.send(nmeaSentence("PORZA,0,115200,3"));
    ASSERT_TRUE(line.readUntil(lineCount(3), 2000ms));
    EXPECT_EQ(line.lines()[2] + "\r\n", rzaSentence(0, 115200, 3));
    EXPECT_EQ(sim.baud(), 115200);
    EXPECT_EQ(sim.protocol(), Protocol::Binr);
    // The text so far is NMEA; remembering its length lets the BINR answer be compared alone.
    const size_t before = line.raw.size();
    line.send(std::string("\x10\x26\x10\x03", 4));
    ASSERT_TRUE(line.readUntil(
        [before](const std::string& raw) { return raw.size() >= before + 4; }, 2000ms));
    EXPECT_EQ(line.raw.substr(before), std::string("\x10\x54\x10\x03", 4));
}

TEST(SimNmea, BrokenSentencesOnRequest) {
    Options o = nmea();
    o.tick = 10s;
    Simulator sim(o);
    ASSERT_TRUE(sim.start()) << sim.error();
    Line line(sim.portPath());
    ASSERT_TRUE(line.ok());
    // Waits up to a second, 200 times 5 ms, until the simulator has noticed the open port; what it
    // sends before that would not reach the program.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 200 && !sim.clientConnected(); ++i)
            std::this_thread::sleep_for(5ms);
        return sim.clientConnected();
    }());

    sim.sendNmeaFault(NmeaFault::BadChecksum);
    ASSERT_TRUE(line.readUntil(lineCount(1), 2000ms));
    const std::string bad = line.lines()[0];
    EXPECT_EQ(bad.substr(0, 7), "$GPGGA,");
    EXPECT_FALSE(checksumOk(bad));
    // Puts the last two characters of the proper sentence in place of the broken ones. If the
    // checksum then holds, the digits were the sole damage.
    EXPECT_TRUE(checksumOk(bad.substr(0, bad.size() - 2) +
                           ggaSentence(sim.solution(), sim.dops()).substr(bad.size() - 2, 2)));

    line.raw.clear();
    sim.sendNmeaFault(NmeaFault::CutLine);
    ASSERT_TRUE(line.readUntil([](const std::string& r) { return r.size() >= 30; }, 2000ms));
    // A predicate that never holds turns this into a fixed wait, which collects the rest before
    // the text is judged.
    line.readUntil([](const std::string&) { return false; }, 100ms);
    // The cut line must be a true beginning of the proper sentence, and the check below wants its
    // line end missing.
    EXPECT_EQ(line.raw, ggaSentence(sim.solution(), sim.dops()).substr(0, line.raw.size()));
    EXPECT_EQ(line.raw.find('\n'), std::string::npos);

    line.raw.clear();
    sim.sendNmeaFault(NmeaFault::Noise);
    ASSERT_TRUE(line.readUntil([](const std::string& r) { return r.size() >= 64; }, 2000ms));
    line.readUntil([](const std::string&) { return false; }, 100ms);
    EXPECT_EQ(line.raw.size(), 64u);
}

TEST(SimNmea, SilentHearsButSaysNothing) {
    Options o = nmea();
    o.silent = true;
    Simulator sim(o);
    ASSERT_TRUE(sim.start()) << sim.error();
    Line line(sim.portPath());
    ASSERT_TRUE(line.ok());
    line.send("$GPGPQ,PORZE*2F\r\n");
    // The wait proves that the query was heard; without it, an empty line could simply mean that
    // nothing had been read yet.
    ASSERT_TRUE(sim.waitForNmea(1, 2000ms));
    // 200 ms covers about six ticks of 30 ms, so periodic sentences would show as well as an
    // answer.
    line.readUntil([](const std::string&) { return false; }, 200ms);
    EXPECT_TRUE(line.raw.empty());
}
