/*
 * Builds the data bytes of the simulated receiver's answers and applies the requests that change
 * its settings. The builders ending in Data turn state into wire bytes and leave that state alone;
 * the handlers ending in Request check the length and values, update the Receiver and return the
 * answer's data, or nothing when no answer is due. The tables near the end tie request ids to
 * answer ids and to these functions. State is passed in by reference, so a setting stored by a
 * handler shows in the next answer built from it. advanceOneSecond moves the Solution from which
 * the position, heading and speed answers are built.
 */
#include "sim/Answers.h"

#include "sim/ChannelMeasurements.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "sim/TimeAnswers.h"
#include "sim/Wire.h"

namespace zc::sim {

namespace {

// Width in bytes of each text field in the version answer; the 76 bytes there depend on it.
constexpr size_t kTextField = 21;
constexpr double kEarthRadius = 6371000.0;
// 604,800,000 ms, the point at which the time of week starts again from zero.
constexpr double kWeekMs = 7 * 86400000.0;
constexpr double kWgs84A = 6378137.0;         // the semi-major axis, metres
constexpr double kWgs84E2 = 6.69437999014e-3; // the first eccentricity squared

// Writes exactly 21 bytes whatever the text, so the fields after it keep their offsets. Shorter
// text is padded with zeros; text of 21 bytes or more is cut there and has no closing zero.
void putText(std::vector<uint8_t>& out, const std::string& text) {
    for (size_t i = 0; i < kTextField; ++i)
        out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

} // namespace

// The answer carries no data: its id alone is the message.
std::vector<uint8_t> connectionOkData() {
    return {};
}

// The layout is fixed at 76 bytes: 1 for the channel count, then three pairs of a 21-byte text and
// a 4-byte number (1 + 3 * 25).
std::vector<uint8_t> versionData(const Identity& id) {
    std::vector<uint8_t> d;
    d.reserve(76);
    d.push_back(id.channels);
    putText(d, id.receiverId);
    putU32(d, id.code);
    putText(d, id.softwareRevision);
    putU32(d, id.reserved1);
    putText(d, id.reservedText);
    putU32(d, id.reserved2);
    return d;
}

std::vector<uint8_t> dopsData(const Dops& dops) {
    std::vector<uint8_t> d;
    d.reserve(10);
    d.push_back(dops.gpsUsed);
    d.push_back(dops.glonassUsed);
    putF32(d, dops.hdop);
    putF32(d, dops.vdop);
    return d;
}

// 69 bytes: position 24, RMS 4, time 10, week 2, velocity 24, frequency deviation 4, status 1. The
// position must stay first, because the state vector row of periodicOutputs overwrites the leading
// 24 bytes.
std::vector<uint8_t> stateVectorData(const Solution& s) {
    std::vector<uint8_t> d;
    d.reserve(69);
    putF64(d, s.latitude);
    putF64(d, s.longitude);
    putF64(d, s.height);
    putF32(d, s.rms);
    putFloat80(d, s.timeOfWeekMs);
    putU16(d, static_cast<uint16_t>(s.week));
    putF64(d, s.velocityNorth);
    putF64(d, s.velocityEast);
    putF64(d, s.velocityUp);
    putF32(d, s.frequencyDeviation);
    d.push_back(s.status);
    return d;
}

// Gives latitude and longitude in radians with the height in metres, or earth-centred X, Y, Z in
// metres on the WGS-84 ellipsoid. The order of the three values is the order in which callers put
// them on the wire.
std::array<double, 3> positionTriple(const Solution& s, bool rectangular) {
    if (!rectangular)
        return {s.latitude, s.longitude, s.height};
    const double sinLat = std::sin(s.latitude);
    // Radius of curvature in the prime vertical. At the equator sinLat is 0, so n is 6378137 and,
    // at longitude 0, X is 6378137 plus the height. The factor 1 - e² below applies to Z alone, as
    // the ellipsoid is flattened along that axis.
    const double n = kWgs84A / std::sqrt(1.0 - kWgs84E2 * sinLat * sinLat);
    const double r = (n + s.height) * std::cos(s.latitude);
    return {r * std::cos(s.longitude), r * std::sin(s.longitude),
            (n * (1.0 - kWgs84E2) + s.height) * sinLat};
}

// 38 bytes: three f64, the 10-byte time, then the RMS. Here the time comes before the RMS, the
// reverse of the state vector.
std::vector<uint8_t> positionSolutionData(const Solution& s, bool rectangular) {
    std::vector<uint8_t> d;
    d.reserve(38);
    for (double v : positionTriple(s, rectangular))
        putF64(d, v);
    putFloat80(d, s.timeOfWeekMs);
    putF32(d, s.rms);
    return d;
}

std::vector<uint8_t> headingSpeedData(const Solution& s) {
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    // East goes first so that the angle runs clockwise from north. atan2 gives -180 to 180, and
    // negative angles are moved up a turn: north 0, east -5 gives -90, sent as 270.
    double heading = std::atan2(s.velocityEast, s.velocityNorth) * kDegrees;
    if (heading < 0)
        heading += 360.0;
    // Metres per second to km/h: 10 becomes 36. The vertical velocity is left out.
    const double speed = std::hypot(s.velocityNorth, s.velocityEast) * 3.6;
    std::vector<uint8_t> d;
    d.reserve(12);
    putF32(d, static_cast<float>(heading));
    putF32(d, static_cast<float>(speed));
    // Whole seconds, rounded down: 1999 ms gives 1. The step through int32_t keeps a negative time
    // defined, since converting a negative double straight to an unsigned type is undefined.
    putU32(d, static_cast<uint32_t>(static_cast<int32_t>(std::floor(s.timeOfWeekMs / 1000.0))));
    return d;
}

std::vector<uint8_t> l2ModeData(bool on) {
    return {static_cast<uint8_t>(on ? 1 : 0)};
}

std::vector<uint8_t> selfTestData(const SelfTest& t) {
    std::vector<uint8_t> d{t.kind, t.flags};
    putU32(d, t.channelFailMask);
    return d;
}

std::vector<uint8_t> portSettingsData(uint8_t port, const PortSettings& p) {
    std::vector<uint8_t> d{port};
    putU32(d, p.baud);
    d.push_back(static_cast<uint8_t>(p.protocol));
    return d;
}

// The enumerators' values are the wire codes, so PortProtocol must keep them at 1 to 6. Code 0
// gives nothing, which portSettingsRequest uses to leave the protocol as it is.
std::optional<PortProtocol> protocolOfBinrCode(unsigned code) {
    if (code < 1 || code > 6)
        return std::nullopt;
    return static_cast<PortProtocol>(code);
}

namespace {

// The "$PORZA" codes 1 to 4, in order.
constexpr PortProtocol kNmeaCodes[] = {PortProtocol::Nmea, PortProtocol::Diff, PortProtocol::Binr,
                                       PortProtocol::Binr2};

} // namespace

std::optional<PortProtocol> protocolOfNmeaCode(unsigned code) {
    if (code < 1 || code > std::size(kNmeaCodes))
        return std::nullopt;
    return kNmeaCodes[code - 1];
}

// The inverse of protocolOfNmeaCode. Returns 0, which is no valid code, for a protocol missing
// from the table.
int nmeaCodeOf(PortProtocol p) {
    for (size_t i = 0; i < std::size(kNmeaCodes); ++i)
        if (kNmeaCodes[i] == p)
            return static_cast<int>(i + 1);
    return 0;
}

// Ports count from 1, and 0 stands for the receiver's own port, kOwnPort. The pointer leads into
// s, so writing through it changes the stored settings.
PortSettings* portOf(StoredSettings& s, unsigned port) {
    if (port > kPortCount)
        return nullptr;
    return &s.ports[port == 0 ? kOwnPort - 1 : port - 1];
}

// One byte (the port) is a query; six bytes (port, baud rate, protocol code) are a change. Both
// are answered with the settings now in force.
std::optional<std::vector<uint8_t>> portSettingsRequest(Receiver& r,
                                                        const std::vector<uint8_t>& data) {
    if (data.size() != 1 && data.size() != 6)
        return std::nullopt;
    PortSettings* port = portOf(r.stored, data[0]);
    if (!port)
        return std::nullopt;
    if (data.size() == 6) {
        const uint32_t baud = getU32(&data[1]);
        const unsigned code = data[5];
        // Both values are checked before either is stored, so a refused request changes nothing.
        // Code 0 passes: it sets the baud rate and keeps the protocol.
        if (!validBaud(baud) || code > 6)
            return std::nullopt;
        port->baud = baud;
        if (const auto p = protocolOfBinrCode(code))
            port->protocol = *p;
    }
    // The port byte goes back as received: a request for port 0 is answered with 0, not with the
    // number of the own port.
    return portSettingsData(data[0], *port);
}

// Low byte first: 0x1234 goes out as 34 12. binrModeRequest reads the word in the same order.
std::vector<uint8_t> binrModeData(uint16_t word) {
    return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
}

std::optional<std::vector<uint8_t>> binrModeRequest(Receiver& r, const std::vector<uint8_t>& data) {
    if (data.size() == 2)
        r.binrMode = static_cast<uint16_t>(data[0] | data[1] << 8);
    else if (!data.empty())
        return std::nullopt;
    return binrModeData(r.binrMode);
}

// Three bytes per satellite: system (1 GPS, 2 GLONASS), number from 1, and the stored use value.
// All GPS satellites come before the GLONASS ones.
std::vector<uint8_t> satelliteUseData(const SatelliteUse& u) {
    std::vector<uint8_t> d;
    for (int n = 1; n <= kGpsSatellites; ++n)
        d.insert(d.end(), {1, static_cast<uint8_t>(n), u.gps[n - 1]});
    for (int n = 1; n <= kGlonassSatellites; ++n)
        d.insert(d.end(), {2, static_cast<uint8_t>(n), u.glonass[n - 1]});
    return d;
}

// Only the empty query is answered. A change is stored silently, and one with an unknown system or
// a number out of range is dropped.
std::optional<std::vector<uint8_t>> satelliteUseRequest(Receiver& r,
                                                        const std::vector<uint8_t>& data) {
    if (data.empty())
        return satelliteUseData(r.satelliteUse);
    if (data.size() != 3 || (data[2] != 1 && data[2] != 2))
        return std::nullopt;
    const unsigned n = data[1];
    if (data[0] == 1 && n >= 1 && n <= kGpsSatellites)
        r.satelliteUse.gps[n - 1] = data[2];
    else if (data[0] == 2 && n >= 1 && n <= kGlonassSatellites)
        r.satelliteUse.glonass[n - 1] = data[2];
    return std::nullopt;
}

std::vector<uint8_t> channelStatusData(const Receiver& r) {
    std::vector<uint8_t> d;
    // The smaller count wins, so an identity that claims more channels than r.channels holds does
    // not lead to reading past its end.
    const size_t n = std::min<size_t>(r.identity.channels, r.channels.size());
    for (size_t i = 0; i < n; ++i) {
        const Channel& c = r.channels[i];
        d.insert(d.end(), {c.code, c.satellite, c.snr, c.mode, c.state});
    }
    return d;
}

// Sets a channel's code, satellite and mode; data[0] is its index from 0. Of an 8-byte request
// only the first four bytes are used. The SNR and state stay as they were.
std::optional<std::vector<uint8_t>> channelStatusRequest(Receiver& r,
                                                         const std::vector<uint8_t>& data) {
    if (data.empty())
        return channelStatusData(r);
    if (data.size() != 4 && data.size() != 8)
        return std::nullopt;
    if (data[0] >= r.channels.size())
        return std::nullopt;
    Channel& c = r.channels[data[0]];
    c.code = data[1];
    c.satellite = data[2];
    c.mode = data[3];
    // The change above is already stored at this point; the flag decides only whether it is
    // answered.
    if (!r.channelSettingsAnswered)
        return std::nullopt;
    return channelStatusData(r);
}

// A query id may stand in several rows: the last solution and extrapolated queries each have a
// second row for heading and speed, so a lookup must not stop at the first match. The rows are
// static, which keeps the returned span valid after the call.
std::span<const AnswerRow> periodicOutputs() {
    static const AnswerRow rows[] = {
        {ids::kDopsQuery, ids::kDops, [](const Receiver& r) { return dopsData(r.dops); }},
        {ids::kStateVectorQuery, ids::kStateVector,
         [](const Receiver& r) {
             // The same values in the receiver's kind of position.
             std::vector<uint8_t> d = stateVectorData(r.solution);
             std::vector<uint8_t> position;
             for (double v : positionTriple(r.solution, r.rectangular))
                 putF64(position, v);
             // Replaces the first 24 bytes, latitude, longitude and height, and leaves the rest of
             // the vector untouched.
             std::copy(position.begin(), position.end(), d.begin());
             return d;
         }},
        {ids::kHeadingSpeedQuery, ids::kHeadingSpeed,
         [](const Receiver& r) { return headingSpeedData(r.solution); }},
        {ids::kLastSolutionQuery, ids::kLastSolution,
         [](const Receiver& r) { return positionSolutionData(r.solution, r.rectangular); }},
        {ids::kLastSolutionQuery, ids::kHeadingSpeed,
         [](const Receiver& r) { return headingSpeedData(r.solution); }},
        {ids::kExtrapolatedQuery, ids::kExtrapolated,
         [](const Receiver& r) { return positionSolutionData(r.solution, r.rectangular); }},
        {ids::kExtrapolatedQuery, ids::kHeadingSpeed,
         [](const Receiver& r) { return headingSpeedData(r.solution); }},
        // 0x25 and 0x1F take 1 (output on, every second) and 0 (off).
        {0x25, 0x53, [](const Receiver& r) { return timeMarkData(r.solution); }},
        {0x1F, 0x72, [](const Receiver& r) { return timeFrequencyData(r.solution); }},
        {0x2A, 0x4A, [](const Receiver& r) { return ionoData(r.time); }},
        {0x2B, 0x4B, [](const Receiver& r) { return utcData(r.time); }},
        {0xDB, 0xEB, [](const Receiver& r) { return glonassTimeData(r.time); }},
        {0xD3, 0xE3, [](const Receiver& r) { return adcData(r.service); }},
        {0x24, 0x52, [](const Receiver& r) { return skyData(r.satellites); }},
        {0x35, 0x93, [](const Receiver& r) { return inUseData(r.satellites); }},
        {0x31, 0x61, [](const Receiver& r) { return qualityData(r.satellites); }},
        {0x5C, 0x5D, [](const Receiver& r) { return correctionsData(r.satellites); }},
        // 0x30: rate, statistics on, mode, observation period.
        {0x30, 0x44, [](const Receiver& r) { return statisticsData(r.satellites); }, 4},
        {0x18, 0x48, channelMeasurementsData},
        {0x39, 0x87, channelInfoData},
        {0xD4, 0xE4, techMeasurementsData},
    };
    return rows;
}

std::span<const AnswerRow> singleAnswers() {
    static const AnswerRow rows[] = {
        {ids::kConnectionTest, ids::kConnectionOk,
         [](const Receiver&) { return connectionOkData(); }},
        {ids::kVersionQuery, ids::kVersion,
         [](const Receiver& r) { return versionData(r.identity); }},
        {0x1E, 0x74, [](const Receiver&) { return timeScaleShiftData(); }},
    };
    return rows;
}

// These handlers take the Receiver by non-const reference because they may change it. An empty
// optional means that the request gets no answer. The lambdas mostly narrow the Receiver to the
// one part a handler needs.
std::span<const SettingRequest> settingRequests() {
    static const SettingRequest rows[] = {
        {ids::kPortSettings, ids::kPortSettingsAnswer, portSettingsRequest},
        {ids::kMainPreferences, ids::kMainPreferencesAnswer,
         [](Receiver& r, const std::vector<uint8_t>& d) {
             return mainPreferencesRequest(r.preferences, d);
         }},
        // 0x32, position, RMS and optionally time and velocity: echoed in 0x89 as received.
        {0x32, 0x89,
         [](Receiver&, const std::vector<uint8_t>& data) -> std::optional<std::vector<uint8_t>> {
             // Only the length is checked, and nothing is stored: the receiver's solution stays as
             // it was.
             if (data.size() != 28 && data.size() != 40 && data.size() != 64)
                 return std::nullopt;
             return data;
         }},
        {ids::kBinrMode, ids::kBinrModeAnswer, binrModeRequest},
        {ids::kSatelliteUse, ids::kSatelliteUseAnswer, satelliteUseRequest},
        {ids::kDatum, ids::kDatumAnswer,
         [](Receiver& r, const std::vector<uint8_t>& d) { return datumRequest(r.datums, d); }},
        {0x17, 0x42, channelStatusRequest},
        {ids::kDelayCalibration, ids::kDelayCalibrationAnswer,
         [](Receiver& r, const std::vector<uint8_t>& d) {
             return delayCalibrationRequest(r.delayCalibration, d);
         }},
        {0x23, 0x46, timeZoneRequest},
        {0xB1, 0xC1, forecastRequest},
        {0x1C, 0x1C, timeScaleRequest},
        {0x1D, 0x73, timeReferenceRequest},
        {0x0F, 0x55, correctionRequest},
        {ids::kExtraParameters, ids::kExtraParametersAnswer,
         [](Receiver& r, const std::vector<uint8_t>& d) {
             return extraParametersRequest(r.extraParameters, d);
         }},
        {ids::kAlmanacRequest, ids::kAlmanacAnswer,
         [](Receiver& r, const std::vector<uint8_t>& d) { return almanacRequest(r.almanac, d); }},
        {0xD8, 0xE8,
         [](Receiver& r, const std::vector<uint8_t>& d) { return pkiRequest(r.correction, d); }},
        // 0xD6: the query, or 01 / 00 to switch the mode.
        {ids::kL2ModeQuery, ids::kL2Mode,
         [](Receiver& r, const std::vector<uint8_t>& d) -> std::optional<std::vector<uint8_t>> {
             // An empty request falls through both branches and reports the current mode; a single
             // byte above 1 is refused.
             if (d.size() == 1 && d[0] <= 1)
                 r.l2Mode = d[0] == 1;
             else if (!d.empty())
                 return std::nullopt;
             return l2ModeData(r.l2Mode);
         }},
        {0x22, 0x4C, [](Receiver& r, const std::vector<uint8_t>& d) {
             return frequencyPlanRequest(r.service, d);
         }},
        {0xB4, 0xC4,
         [](Receiver& r, const std::vector<uint8_t>& d) { return antennaRequest(r.service, d); }},
        {0x16, 0x56,
         [](Receiver& r, const std::vector<uint8_t>& d) { return vtCodeRequest(r.service, d); }},
        {0xDA, 0xEA,
         [](Receiver& r, const std::vector<uint8_t>& d) { return gpioRequest(r.service, d); }},
        {0x9C, 0x9D, [](Receiver& r, const std::vector<uint8_t>& d) {
             return calibrationRequest(r.service, d);
         }},
        {0xDD, 0xED,
         [](Receiver& r, const std::vector<uint8_t>& d) { return detectorRequest(r.service, d); }},
    };
    return rows;
}

std::span<const StreamRequest> streamRequests() {
    static const StreamRequest rows[] = {
        {ids::kEphemerisRequest, ids::kEphemerisAnswer,
         [](Receiver& r, const std::vector<uint8_t>& d) { return ephemerisRequest(r.ephemeris, d); }},
    };
    return rows;
}

// Moves the solution by one second of its velocity, in metres per second, over a sphere, then
// turns the velocity by turnRate radians. A positive rate turns clockwise: with a quarter turn,
// north 10 and east 0 become north 0 and east 10.
void advanceOneSecond(Solution& s, double turnRate) {
    const double r = kEarthRadius + s.height;
    s.latitude += s.velocityNorth / r;
    const double c = std::cos(s.latitude);
    // Near a pole the cosine approaches 0 and the division would blow up, so the longitude is left
    // alone there.
    if (std::fabs(c) > 1e-9)
        s.longitude += s.velocityEast / (r * c);
    s.height += s.velocityUp;
    const double a = turnRate;
    // Both components are worked out before either is stored, because each needs the old value of
    // the other.
    const double north = s.velocityNorth * std::cos(a) - s.velocityEast * std::sin(a);
    const double east = s.velocityNorth * std::sin(a) + s.velocityEast * std::cos(a);
    s.velocityNorth = north;
    s.velocityEast = east;
    s.timeOfWeekMs += 1000.0;
    // Carries into the next week: 604,799,500 ms plus 1000 becomes 500 ms of week + 1. One
    // subtraction is enough for a time that was below a full week before the step.
    if (s.timeOfWeekMs >= kWeekMs) {
        s.timeOfWeekMs -= kWeekMs;
        ++s.week;
    }
}

} // namespace zc::sim
