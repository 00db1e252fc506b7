// The receiver's time-scale codes, as the time-and-frequency answer (0x72) reports the scale of
// its PPS output and the time-scale request (0x1C) sets it. The names read alike in both
// languages.
#pragma once

#include <cstdint>
#include <span>

namespace zc {

struct TimeScaleCode {
    uint8_t code;
    const char* name;
};

extern const std::span<const TimeScaleCode> TimeScaleCodes;

// The name of a code, or null for a code that has none.
const char* TimeScaleName(uint8_t code);

} // namespace zc
