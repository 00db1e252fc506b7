/*
 * Finds the name of a time-scale code by a linear search of one constant table, which is also
 * published as a span.
 */
#include "decoder/tables/TimeScaleCodes.h"

namespace zc {

namespace {

constexpr TimeScaleCode kCodes[] = {
    {0, "GLONASS"},
    {1, "GPS"},
    {2, "UTC(SU)"},
    {3, "UTC"},
};

} // namespace

const std::span<const TimeScaleCode> TimeScaleCodes(kCodes);

const char* TimeScaleName(uint8_t code) {
    for (const TimeScaleCode& c : kCodes)
        if (c.code == code)
            return c.name;
    return nullptr;
}

} // namespace zc
