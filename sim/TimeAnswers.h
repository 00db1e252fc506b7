// The simulated receiver's timing answers: the time mark (0x53, while its output is on), the
// time-scale shifts (0x74) and the time and frequency parameters (0x72, while its output is on).
// The values follow the solution's time; the rest are fixed.
#pragma once

#include <cstdint>
#include <vector>

namespace zc::sim {

struct Solution;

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
