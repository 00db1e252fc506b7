// The simulated receiver's side of the NMEA wire, written apart from the program's assembler and
// decoder so that each checks the other: the sentences it says (from the same solution, DOPs and
// identity its BINR answers carry), and a line reader for the sentences it hears.
//
// Sentence: "$", the body (address and fields separated by ","), "*", the two upper-case hex
// digits of the XOR of the body's bytes, CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Answers.h"

namespace zc::sim {

uint8_t nmeaChecksum(std::string_view body);
// "$" body "*hh" CR LF.
std::string nmeaSentence(std::string_view body);

// The calendar time of the solution: the week counted from the 1999 rollover (1024 weeks after
// 6 January 1980), no leap seconds.
struct CalendarTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0;
    double second = 0;
};
CalendarTime calendarOf(const Solution& s);

// The position, velocity and identity sentences of one receiver second.
//   GGA (talker GP): time, latitude, longitude, fix 1, satellites used (GPS + GLONASS), HDOP,
//       height, geoid separation 0.
//   RMC (talker GN, the combined-system talker): time, A, latitude, longitude, speed over
//       ground in knots, course over ground in degrees from true north, date.
//   PORZD: status A and the RMS, zero-padded to six characters ("002.50").
//   PORZE: channels, software revision, equipment number, six empty fields, then the receiver
//       id (field 10).
std::string ggaSentence(const Solution& s, const Dops& d);
std::string rmcSentence(const Solution& s);
std::string rzdSentence(const Solution& s);
std::string rzeSentence(const Identity& id);
// The port settings answer: port, baud rate, protocol code.
std::string rzaSentence(int port, int32_t baud, int protocolCode);

// Collects sentences from a byte stream, across any number of chunks: a "$" starts a line
// (dropping one in progress), CR LF ends it; bytes outside a line are ignored. A line whose
// checksum does not match, or longer than `maxLine`, is counted as rejected.
class NmeaLineReader {
public:
    explicit NmeaLineReader(size_t maxLine = 1024) : maxLine_(maxLine) {}

    // Appends the body of every accepted sentence completed by these bytes to `out` ("GPGPQ,PORZE"
    // for "$GPGPQ,PORZE*2F" CR LF).
    void feed(const uint8_t* p, size_t n, std::vector<std::string>& out);
    void reset();
    size_t rejected() const { return rejected_; }

private:
    size_t maxLine_;
    bool inLine_ = false;
    std::string line_;
    size_t rejected_ = 0;
};

// The fields of a body after its address: "PORZA,0,9600,1" gives {"0", "9600", "1"}.
std::vector<std::string> nmeaFields(std::string_view body);

} // namespace zc::sim
