#include "sim/TimeAnswers.h"

#include "sim/Answers.h"
#include "sim/Wire.h"

namespace zc::sim {

std::vector<uint8_t> timeMarkData(const Solution& s) {
    std::vector<uint8_t> d;
    putFloat80(d, s.timeOfWeekMs + timing::kMarkOffsetMs);
    putU16(d, static_cast<uint16_t>(s.week));
    putF32(d, s.frequencyDeviation);
    d.push_back(0x01); // a solution exists
    return d;
}

std::vector<uint8_t> timeScaleShiftData() {
    std::vector<uint8_t> d;
    for (double v : timing::kShiftsMs)
        putFloat80(d, v);
    d.push_back(timing::kShiftValidity);
    return d;
}

std::vector<uint8_t> timeFrequencyData(const Solution& s) {
    std::vector<uint8_t> d;
    putFloat80(d, s.timeOfWeekMs);
    putU16(d, static_cast<uint16_t>(s.week));
    d.push_back(timing::kPpsScale);
    putF64(d, timing::kFrequencyShift);
    putF64(d, timing::kPpsOffsetNs);
    putU16(d, timing::kLeapSeconds);
    d.insert(d.end(), 3, 0x00); // reserve
    return d;
}

} // namespace zc::sim
