// The simulated receiver's timing answers: the time mark (0x53, while its output is on), the
// time-scale shifts (0x74), the time and frequency parameters (0x72, while its output is on),
// following the solution's time; and the receiver's time parameters with the answers that report
// them: the local time zone 0x46 (of the receiver's clock and its zone), the ionospheric
// parameters 0x4A, the UTC parameters 0x4B and the GLONASS time parameters 0xEB.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zc::sim {

struct Receiver;
struct Solution;

struct TimeParameters {
    int8_t zoneHours = 3; // the local time zone the receiver keeps
    int8_t zoneMinutes = 0;
    std::array<float, 8> iono = {1.1176e-8f, 7.4506e-9f, -5.9605e-8f, -5.9605e-8f,
                                 90112.0f,   0.0f,       -196608.0f,  -65536.0f};
    uint8_t ionoValidity = 0x01;
    double utcA0 = -9.3132257e-10;
    double utcA1 = -1.7763568e-15;
    int32_t t0t = 405504;
    uint16_t wnt = 1724;
    int16_t deltatLS = 18;
    uint16_t wnlsf = 1929;
    uint16_t dn = 7;
    int16_t deltatLSF = 18;
    uint8_t gpsValidity = 0x01;
    uint16_t na = 1105;
    double tc = 1.3969839e-9;
    uint8_t glonassValidity = 0x03;
    // GLONASS time: Tc, Tgps, Na, N4, KP, B1, B2 and the two validities.
    double glonassTc = -2.7939677e-9;
    float glonassTgps = 4.6566129e-9f;
    int16_t glonassNa = 1105;
    int8_t glonassN4 = 7;
    int8_t glonassValid14 = 1;
    int8_t glonassKp = 0;
    float glonassB1 = 0.0234375f;
    float glonassB2 = -0.00012207f;
    int8_t glonassValid68 = 1;
};

// 0x46: 10 bytes, the local time of day in seconds, day, month, year, and the zone, of the
// solution's time (week and time of week) moved by the zone.
std::vector<uint8_t> timeZoneData(const Solution& s, const TimeParameters& t);
// 0x23: a query is answered with 0x46; a set (hours -13 .. 13, minutes -59 .. 59) changes the
// zone that the next answer shows and is not answered.
std::optional<std::vector<uint8_t>> timeZoneRequest(Receiver& r, const std::vector<uint8_t>& data);
std::vector<uint8_t> ionoData(const TimeParameters& t);        // 0x4A: 33 bytes
std::vector<uint8_t> utcData(const TimeParameters& t);         // 0x4B: 42 bytes
std::vector<uint8_t> glonassTimeData(const TimeParameters& t); // 0xEB: 26 bytes

// Fixed values the answers carry beside the solution's time.
namespace timing {
constexpr double kMarkOffsetMs = 0.25; // the mark comes this long after the solution's time
constexpr uint8_t kPpsScale = 1;       // GPS
constexpr double kFrequencyShift = 1.25e-7;
constexpr double kPpsOffsetNs = 12.5;
constexpr uint16_t kLeapSeconds = 18;
constexpr double kShiftsMs[5] = {0.000125, -0.00025, 18000.0, 0.0005, -10800000.0};
constexpr uint8_t kShiftValidity = 0x0F;
} // namespace timing

std::vector<uint8_t> timeMarkData(const Solution& s);      // 0x53: 17 bytes
std::vector<uint8_t> timeScaleShiftData();                 // 0x74: 51 bytes
std::vector<uint8_t> timeFrequencyData(const Solution& s); // 0x72: 34 bytes

} // namespace zc::sim
