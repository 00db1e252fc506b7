// What the simulated receiver knows and how it lays it out in its answers. Every value is plain
// data with deterministic defaults, so a test can set it, read it, and compare what the program
// shows with it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/Almanac.h"
#include "sim/CorrectionReceiver.h"
#include "sim/Corrections.h"
#include "sim/Datum.h"
#include "sim/DelayCalibration.h"
#include "sim/Ephemeris.h"
#include "sim/ExtraParameters.h"
#include "sim/Preferences.h"
#include "sim/ServiceAnswers.h"
#include "sim/Satellites.h"
#include "sim/TimeAnswers.h"
#include "sim/UserPackets.h"

namespace zc::sim {

// Request and answer ids the simulator handles beyond its tables (below).
namespace ids {
constexpr uint8_t kRestart = 0x01;       // 00 01 21 01 00 mode: 0 factory, 1 soft; no answer
constexpr uint8_t kPortSettings = 0x0B;  // port (query) or port, baud, protocol (set) -> 0x50
constexpr uint8_t kCancelOutputs = 0x0E; // stops every periodic output, no answer
constexpr uint8_t kSatelliteUse = 0x12; // query, or system (1 GPS, 2 GLONASS), number, use
constexpr uint8_t kSelfTest = 0x11; // 1: start the test (progress, then the result); 0: last result
constexpr uint8_t kVersionQuery = 0x1B;
constexpr uint8_t kDopsQuery = 0x21;
constexpr uint8_t kConnectionTest = 0x26;
constexpr uint8_t kStateVectorQuery = 0x27;
constexpr uint8_t kL2ModeQuery = 0xD6;
constexpr uint8_t kBinrMode = 0xB2; // query, or the mode word (u16)
constexpr uint8_t kSatelliteUseAnswer = 0x47;
constexpr uint8_t kSelfTestAnswer = 0x43;
constexpr uint8_t kPortSettingsAnswer = 0x50;
constexpr uint8_t kConnectionOk = 0x54;
constexpr uint8_t kDops = 0x60;
constexpr uint8_t kVersion = 0x70;
constexpr uint8_t kStateVector = 0x88;
constexpr uint8_t kBinrModeAnswer = 0xC2;
constexpr uint8_t kL2Mode = 0xE6;
constexpr uint8_t kHeadingSpeedQuery = 0x13;
constexpr uint8_t kLastSolutionQuery = 0x37;
constexpr uint8_t kExtrapolatedQuery = 0x38;
constexpr uint8_t kHeadingSpeed = 0x41;
constexpr uint8_t kLastSolution = 0x84;
constexpr uint8_t kExtrapolated = 0x85;
} // namespace ids

// The result of the receiver's self-test, as its 0x43 answer carries it: the kind (0 or 2), the
// failure flags (bits 0 to 3 and 7) and the channel failure mask (bit i: channel i + 1).
struct SelfTest {
    uint8_t kind = 0;
    uint8_t flags = 0;
    uint32_t channelFailMask = 0;
    bool operator==(const SelfTest&) const = default;
};

// The navigation solution, as the next 0x88 carries it.
struct Solution {
    double latitude = 0.97305;                             // radians (about 55.75 degrees N)
    double longitude = 0.65651;                            // radians (about 37.62 degrees E)
    double height = 156.25;                                // metres
    float rms = 2.5f;                                      // metres
    double timeOfWeekMs = 3 * 86400000.0 + 10 * 3600000.0; // Wednesday 10:00:00
    int16_t week = 1200;                                   // counted from the 1999 rollover
    double velocityNorth = 5.0;                            // m/s along latitude
    double velocityEast = 0.0;                             // m/s along longitude
    double velocityUp = 0.0;                               // m/s along height
    float frequencyDeviation = 1.25e-7f;
    uint8_t status = 0x03;

    bool operator==(const Solution&) const = default;
};

// DOPs and satellites used, as each 0x60 carries them.
struct Dops {
    uint8_t gpsUsed = 8;
    uint8_t glonassUsed = 6;
    float hdop = 0.9f;
    float vdop = 1.4f;

    bool operator==(const Dops&) const = default;
};

// The receiver's identity, as the 0x70 carries it. Texts longer than 21 bytes are cut to 21.
struct Identity {
    uint8_t channels = 32;
    std::string receiverId = "ZRV-32 SIM";
    uint32_t code = 104729; // equipment number
    std::string softwareRevision = "4.30 SIM 2024.03";
    uint32_t reserved1 = 0;
    std::string reservedText = "BOOT 1.07";
    uint32_t reserved2 = 0;

    bool operator==(const Identity&) const = default;
};

// What a port of the receiver speaks. The values are the protocol codes of the BINR request
// 0x0B and its answer 0x50 (code 0 in a set means "keep the current one").
enum class PortProtocol : uint8_t { Off = 1, Nmea = 2, Diff = 3, Binr = 4, Binr2 = 5, Rtcm3 = 6 };

// The protocol of a BINR code 1 to 6, or none (0 and codes above 6).
std::optional<PortProtocol> protocolOfBinrCode(unsigned code);
// The "$PORZA" codes: 1 NMEA, 2 RTCM-104 (Diff), 3 BINR, 4 BINR2; none for 0 and above 4. A
// protocol without an NMEA code (Off, Rtcm3) is reported as 0.
std::optional<PortProtocol> protocolOfNmeaCode(unsigned code);
int nmeaCodeOf(PortProtocol p);

struct PortSettings {
    uint32_t baud = 38400;
    PortProtocol protocol = PortProtocol::Nmea;
    bool operator==(const PortSettings&) const = default;
};

// The rates a port takes; a setting outside them is not answered.
constexpr uint32_t kMaxBaud = 99999999;
inline bool validBaud(uint32_t baud) {
    return baud >= 1 && baud <= kMaxBaud;
}

// The receiver's two serial ports. Port 1 is the one the program talks on; in requests port 0
// means that one too.
constexpr int kOwnPort = 1;
constexpr int kPortCount = 2;

// What the receiver keeps and a factory restart puts back to its defaults.
struct StoredSettings {
    std::array<PortSettings, kPortCount> ports{}; // [0] is port 1
    bool operator==(const StoredSettings&) const = default;
};

// The BINR mode word's bit of the CRC block (bit 2 heights above the ellipsoid, bit 3 X, Y, Z).
constexpr uint16_t kBinrModeCrc = 0x02;

// Which satellites the receiver may use: 1 allowed, 2 banned, index n - 1 for satellite n.
constexpr int kGpsSatellites = 32;
constexpr int kGlonassSatellites = 24;
struct SatelliteUse {
    std::array<uint8_t, kGpsSatellites> gps;
    std::array<uint8_t, kGlonassSatellites> glonass;
    SatelliteUse() {
        gps.fill(1);
        glonass.fill(1);
    }
    bool operator==(const SatelliteUse&) const = default;
};

// One receiver channel as the channel status answer 0x42 carries it.
struct Channel {
    uint8_t code = 0x01; // signal type
    uint8_t satellite = 1;
    uint8_t snr = 40;
    uint8_t mode = 0;  // 0 auto, 1 manual
    uint8_t state = 0; // pseudorange state
    bool operator==(const Channel&) const = default;
};

// Everything the answers are built from.
struct Receiver {
    Solution solution;
    Dops dops;
    Identity identity;
    bool l2Mode = false;
    SelfTest selfTest; // what the self-test gives, and so what its last result reports
    StoredSettings stored;
    MainPreferences preferences;
    uint16_t binrMode = 0; // its CRC bit is how the simulator frames what it sends
    SatelliteUse satelliteUse;
    Datums datums;
    // The position answers (0x84, 0x85, 0x88) carry X, Y, Z in metres instead of latitude,
    // longitude and height.
    bool rectangular = false;
    // The channels (identity.channels of them are reported); a setting of 0x17 changes one and
    // is answered with all of them, unless channelSettingsAnswered is off.
    std::vector<Channel> channels = std::vector<Channel>(32);
    bool channelSettingsAnswered = true;
    TimeParameters time; // the local time zone, ionosphere, UTC and GLONASS time parameters
    ExtraParameters extraParameters;
    Almanac almanac = Almanac::Default();
    UserPackets userPackets; // answers to the requests a test defined
    DelayCalibration delayCalibration; // the group-delay tables and a running calibration
    CorrectionReceiver correction; // the beacon receiver's answers and the 0xE8 status
    ServiceState service; // the technological functions of the service dialogs
    TimingCorrections corrections; // forecast, time scale, time reference, diff. corrections
    Satellites satellites; // in view, in use, statistics, solution quality, corrections
    Ephemeris ephemeris = Ephemeris::Default();
};

// The requests the simulator answers from tables; a new answer is a new row.
//   periodicOutputs: Q answers once; P(r), one data byte r, sends the answer every r ticks from
//       the next tick on; P(0) stops it. A restart and the cancel request stop every output.
//       A request answered by several answers has a row for each, in the order they go out.
//   singleAnswers: Q answers once; a request with data is not answered.
//   settingRequests: the handler reads the request's data, may change the receiver, and
//       returns the answer's data, or nothing for a request it does not take.
using AnswerBuilder = std::vector<uint8_t> (*)(const Receiver&);
using RequestHandler = std::optional<std::vector<uint8_t>> (*)(Receiver&,
                                                               const std::vector<uint8_t>&);
struct AnswerRow {
    uint8_t request;
    uint8_t answer;
    AnswerBuilder build;
    uint8_t dataBytes = 1; // a periodic request's data bytes, the period first
};
struct SettingRequest {
    uint8_t request;
    uint8_t answer;
    RequestHandler handle;
};
std::span<const AnswerRow> periodicOutputs();
std::span<const AnswerRow> singleAnswers();
std::span<const SettingRequest> settingRequests();
// A request answered by a run of answers of one id (none, one or many), sent in order.
using StreamHandler = std::vector<std::vector<uint8_t>> (*)(Receiver&, const std::vector<uint8_t>&);
struct StreamRequest {
    uint8_t request;
    uint8_t answer;
    StreamHandler handle;
};
std::span<const StreamRequest> streamRequests();

// Answer data (without framing).
std::vector<uint8_t> connectionOkData();                 // 0x54: no data
std::vector<uint8_t> versionData(const Identity& id);    // 0x70: 76 bytes
std::vector<uint8_t> dopsData(const Dops& d);            // 0x60: 10 bytes
std::vector<uint8_t> stateVectorData(const Solution& s); // 0x88: 69 bytes
// 0x84 and 0x85: 38 bytes, the position (geodetic, or X, Y, Z), the time of week, the RMS.
std::vector<uint8_t> positionSolutionData(const Solution& s, bool rectangular);
// 0x41: 12 bytes, the heading and speed of the horizontal velocity and the whole seconds of
// the week.
std::vector<uint8_t> headingSpeedData(const Solution& s);
// The solution's position as the answers carry it: latitude and longitude in radians and
// height, or X, Y, Z in metres on the WGS-84 ellipsoid.
std::array<double, 3> positionTriple(const Solution& s, bool rectangular);
std::vector<uint8_t> l2ModeData(bool on);                // 0xE6: 1 byte
std::vector<uint8_t> selfTestData(const SelfTest& t);    // 0x43: 6 bytes (a result)
// 0x50: 6 bytes, the port as it was asked for (0 stays 0), rate, BINR protocol code.
std::vector<uint8_t> portSettingsData(uint8_t port, const PortSettings& p);
// 0x0B: a query (port) or a set (port, baud u32, code 0 to 6) of port 0, 1 or 2; answered with
// the port's settings, after the set.
std::optional<std::vector<uint8_t>> portSettingsRequest(Receiver& r,
                                                        const std::vector<uint8_t>& data);
// 0xC2: the mode word, u16.
std::vector<uint8_t> binrModeData(uint16_t word);
// 0xB2: a query, or a new mode word; answered with the word.
std::optional<std::vector<uint8_t>> binrModeRequest(Receiver& r, const std::vector<uint8_t>& data);
// 0x47: 168 bytes, the triples (column, row, state) of GPS 1 to 32 (column 1) and GLONASS 1 to 24
// (column 2), row n for satellite n.
std::vector<uint8_t> satelliteUseData(const SatelliteUse& u);
// 0x42: five bytes for each of the identity's channels.
std::vector<uint8_t> channelStatusData(const Receiver& r);
// 0x17: the query, or channel - 1, code, satellite, mode and an optional f32 Doppler.
std::optional<std::vector<uint8_t>> channelStatusRequest(Receiver& r,
                                                         const std::vector<uint8_t>& data);
// 0x12: a query is answered with 0x47; a setting (system, number, use 1 or 2) of a satellite
// the table holds changes it and is not answered.
std::optional<std::vector<uint8_t>> satelliteUseRequest(Receiver& r,
                                                        const std::vector<uint8_t>& data);
// The settings of a port as a request names it (0 = the program's port), or none.
PortSettings* portOf(StoredSettings& s, unsigned port);

// The receiver's motion: one second of driving. The position moves by the velocity, the
// horizontal velocity turns by `turnRate` (radians per second, so the receiver drives in a
// circle), the time of week advances by 1000 ms and rolls over into the next week.
void advanceOneSecond(Solution& s, double turnRate);

constexpr double kDefaultTurnRate = 0.05235987755982988; // one circle in two minutes

} // namespace zc::sim
