// The simulated receiver's forecast, timing and correction settings: the GDOP forecast (0xB1,
// answered by 0xC1 with intervals made from the request, or none when asked to), the time scale
// (0x1C, taken silently), the time reference (0x1D, answered by 0x73) and the generation of
// differential corrections (0x0F, answered by 0x55), which while it is on sends the corrections
// 0x9A once a second unasked.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zc::sim {

struct Receiver;
struct Solution;

struct TimingCorrections {
    unsigned forecastIntervals = 3; // how many intervals a forecast answer carries (0 .. 255)
    uint8_t timeScale = 1;          // 0 GLONASS, 1 GPS, 2 UTC(SU), 3 UTC
    // Time reference: mode 0 autonomous, 1 known coordinates, 2 averaging.
    uint8_t referenceMode = 0;
    double cableDelay = 0.0;      // ms
    uint16_t averaging = 20;      // minutes
    double referencePlace[3] = {}; // latitude, longitude (radians), altitude (m)
    // Differential corrections.
    uint8_t correctionPort = 2;
    uint32_t correctionBaud = 9600;
    bool generating = false;
    double correctionPlace[3] = {};
    bool operator==(const TimingCorrections&) const = default;
};

// 0xB1 (33 or 35 data bytes): the forecast's intervals, hour after hour from the requested hour,
// GDOP growing from the requested value.
std::optional<std::vector<uint8_t>> forecastRequest(Receiver& r, const std::vector<uint8_t>& data);
// 0x1C: the time-scale code 0 to 3; never answered.
std::optional<std::vector<uint8_t>> timeScaleRequest(Receiver& r, const std::vector<uint8_t>& data);
// 0x1D: the query (0x00), or a setting (mode, delay, averaging, place); answered by 0x73.
std::optional<std::vector<uint8_t>> timeReferenceRequest(Receiver& r,
                                                         const std::vector<uint8_t>& data);
// 0x0F: the query (0x00), or a setting (port, on/off, place); answered by 0x55.
std::optional<std::vector<uint8_t>> correctionRequest(Receiver& r,
                                                      const std::vector<uint8_t>& data);
std::vector<uint8_t> timeReferenceData(const TimingCorrections& c); // 0x73: 11 bytes
std::vector<uint8_t> correctionParameterData(const TimingCorrections& c); // 0x55: 30 bytes
// 0x9A of this second: the GLONASS and GPS times and four satellite records; none while the
// generation is off.
std::optional<std::vector<uint8_t>> correctionsOutput(const Receiver& r);

} // namespace zc::sim
