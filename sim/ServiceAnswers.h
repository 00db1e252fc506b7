// The receiver's technological functions that the service dialogs drive: the GLONASS frequency
// plan (0x22 -> 0x4C), the antenna switch (0xB4 -> 0xC4), the ADC channels (periodic 0xD3 ->
// 0xE3), the VT code (0x16 -> 0x56), the GPIO lines (0xDA -> 0xEA), the antenna-feeder
// calibration (0x9C -> 0x9D) and the harmonics detector (0xDD -> 0xED). The signal simulator
// (0xD0) and the analog-part switches (0xD1) have no answer; they are only recorded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zc::sim {

// A calibration runs for this many receiver seconds after its start; then the receiver sends
// its value by itself.
constexpr int kCalibrationTicks = 2;

struct ServiceState {
    uint8_t frequencyPlan = 1; // 0 before 2005, 1 after
    uint8_t antenna = 0;       // 0 antenna 1, 1 antenna 2
    std::array<uint16_t, 8> adc = {1200, 1450, 3300, 1800, 500, 0, 2500, 65535};
    std::array<int16_t, 3> adcExtra = {-120, 0, 330};
    bool adcLongForm = false; // the 0xE3 carries channels 9 to 11 too
    uint8_t vtSatellite = 0x21;
    uint32_t vtCode = 0;
    uint32_t gpioDirections = 0x80000001; // bit i: line i is an output
    uint32_t gpioLevels = 0x00000001;
    int16_t calibration = -25;
    int calibrationTicksLeft = 0; // while above 0 a calibration runs
    bool detectorOn = false;
    // The search windows of the last detector request (18 data bytes), which a forced output
    // reports back.
    std::vector<uint8_t> detectorWindows;
    bool operator==(const ServiceState&) const = default;
};

std::vector<uint8_t> adcData(const ServiceState& s); // 0xE3: 16 or 22 bytes
// 0x9D: state and value.
std::vector<uint8_t> calibrationData(bool running, int16_t value);
// 0xED: two blocks (GLONASS, GPS) of three points each: 42 bytes.
std::vector<uint8_t> harmonicsListData(const ServiceState& s);

// The setting requests: a query answers the state, a set changes it and answers it; a request
// of another form is not answered.
std::optional<std::vector<uint8_t>> frequencyPlanRequest(ServiceState& s,
                                                         const std::vector<uint8_t>& data);
std::optional<std::vector<uint8_t>> antennaRequest(ServiceState& s,
                                                   const std::vector<uint8_t>& data);
std::optional<std::vector<uint8_t>> vtCodeRequest(ServiceState& s,
                                                  const std::vector<uint8_t>& data);
std::optional<std::vector<uint8_t>> gpioRequest(ServiceState& s, const std::vector<uint8_t>& data);
// One receiver second: the 0x9D of a calibration that ends now, else nothing.
std::optional<std::vector<uint8_t>> serviceTick(ServiceState& s);
// 00 asks for the result (state 1 while a calibration runs), 01 starts a calibration, 02 and an
// i16 sets the value.
std::optional<std::vector<uint8_t>> calibrationRequest(ServiceState& s,
                                                       const std::vector<uint8_t>& data);
// 00 00 switches the detector off, 01 and the windows on (both answered by the state); FF and
// the windows force an output of the results.
std::optional<std::vector<uint8_t>> detectorRequest(ServiceState& s,
                                                    const std::vector<uint8_t>& data);

} // namespace zc::sim
