// The receiver's group-delay calibration (request 0xA0, answer 0xA1): eight tables of 22 values
// (seconds, as the wire carries them). 03 n is answered with table n (kind 3); 03 n and 22
// values store the table and answer it the same way; 01 starts a full calibration and 02 a
// background one (an averaging byte may follow): at each tick the run reports the table it
// works on (kind 1, 00 n) and then its result (kind 1, 01 n and the values), one table per tick
// from table 1 to kCalibratedTables; a full run ends with the finished answer (kind 0) at the
// tick after its last table. 00 cancels a run; 09 (store the tables) is taken without an
// answer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zc::sim {

namespace ids {
constexpr uint8_t kDelayCalibration = 0xA0;
constexpr uint8_t kDelayCalibrationAnswer = 0xA1;
} // namespace ids

constexpr int kDelayTableRows = 22;
constexpr int kCalibratedTables = 6;

struct DelayCalibration {
    std::array<std::array<float, kDelayTableRows>, 8> tables{}; // [table - 1][row]
    enum class Run : uint8_t { None, Full, Background };
    Run run = Run::None;
    int next = 0;  // the table the run reports next (1..kCalibratedTables, then the end)
    int runs = 0;  // calibrations started, which shift the results a little
    bool operator==(const DelayCalibration&) const = default;
};

// 0xA0: the answer at once (a table), or none.
std::optional<std::vector<uint8_t>> delayCalibrationRequest(DelayCalibration& c,
                                                            const std::vector<uint8_t>& data);
// One tick of a running calibration: the answers it sends, in order.
std::vector<std::vector<uint8_t>> delayCalibrationTick(DelayCalibration& c);
// The result a run gives for a table (wire values).
std::array<float, kDelayTableRows> calibratedTable(int table, int run);

} // namespace zc::sim
