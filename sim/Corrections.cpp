/*
 * Parses the receiver's forecast, timing and correction requests and builds their answers, with
 * r.corrections as the shared state. Each handler checks length and range before it stores
 * anything, so a refused request returns nullopt and leaves the settings as they were. The time
 * reference and correction handlers answer from the settings after the change, so a query and a
 * set get the same form of answer. correctionsOutput sends nothing until correctionRequest has
 * switched generation on.
 */
#include "sim/Corrections.h"

#include <cstring>

#include "sim/Answers.h"
#include "sim/Wire.h"

namespace zc::sim {

namespace {

constexpr double kGlonassAheadMs = 3 * 3600 * 1000.0; // Moscow time
constexpr size_t kForecastBytes = 33, kForecastFullBytes = 35;

void putPlace(std::vector<uint8_t>& d, const double (&place)[3]) {
    for (double v : place)
        putF64(d, v);
}

// The 25 bytes are the selector byte and three 8-byte doubles, hence the offset 1 + 8 * i. The
// length is checked first, so a refused payload leaves the place untouched.
bool takePlace(const std::vector<uint8_t>& data, double (&place)[3]) {
    if (data.size() != 25)
        return false;
    for (size_t i = 0; i < 3; ++i)
        place[i] = getF64(&data[1 + 8 * i]);
    return true;
}

} // namespace

std::optional<std::vector<uint8_t>> forecastRequest(Receiver& r, const std::vector<uint8_t>& data) {
    if (data.size() != kForecastBytes && data.size() != kForecastFullBytes)
        return std::nullopt;
    const uint32_t hour = data[4];
    const float gdop = getF32(&data[5]);
    // The count travels in one byte, so it is capped here and the same n bounds the loop;
    // otherwise the count and the intervals sent could disagree.
    const unsigned n = r.corrections.forecastIntervals > 255 ? 255 : r.corrections.forecastIntervals;
    std::vector<uint8_t> d{static_cast<uint8_t>(n)};
    for (unsigned i = 0; i < n; ++i) {
        // With GDOP 2.0, hour 10 and three intervals this gives 2.0, 2.5 and 3.0 over 36000-39600,
        // 39600-43200 and 43200-46800 seconds.
        putF32(d, gdop + 0.5f * static_cast<float>(i));
        putU32(d, (hour + i) * 3600);
        putU32(d, (hour + i + 1) * 3600);
    }
    return d;
}

std::optional<std::vector<uint8_t>> timeScaleRequest(Receiver& r, const std::vector<uint8_t>& data) {
    if (data.size() == 1 && data[0] <= 3)
        r.corrections.timeScale = data[0];
    return std::nullopt;
}

// The place set by selector 0x07 is kept in the settings but is not part of this answer.
std::vector<uint8_t> timeReferenceData(const TimingCorrections& c) {
    std::vector<uint8_t> d{c.referenceMode};
    putF64(d, c.cableDelay);
    putU16(d, c.averaging);
    return d;
}

std::optional<std::vector<uint8_t>> timeReferenceRequest(Receiver& r,
                                                         const std::vector<uint8_t>& data) {
    TimingCorrections& c = r.corrections;
    if (data.empty())
        return std::nullopt;
    switch (data[0]) {
    case 0x00:
        // Two bytes set the mode and one byte only queries it. A two-byte request with a mode
        // above 2 falls to the next branch and is refused.
        if (data.size() == 2 && data[1] <= 2)
            c.referenceMode = data[1];
        else if (data.size() != 1)
            return std::nullopt;
        break;
    case 0x01:
        if (data.size() != 9)
            return std::nullopt;
        c.cableDelay = getF64(&data[1]);
        break;
    case 0x06: {
        if (data.size() != 3)
            return std::nullopt;
        const uint16_t minutes = getU16(&data[1]);
        // Both limits are accepted: 20 and 1140 minutes pass, 19 and 1141 do not.
        if (minutes < 20 || minutes > 1140)
            return std::nullopt;
        c.averaging = minutes;
        break;
    }
    case 0x07:
        if (!takePlace(data, c.referencePlace))
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    return timeReferenceData(c);
}

std::vector<uint8_t> correctionParameterData(const TimingCorrections& c) {
    std::vector<uint8_t> d{c.correctionPort};
    putU32(d, c.correctionBaud);
    // The answer writes "on" as 2, while the request that switches it on carries 1.
    d.push_back(c.generating ? 2 : 0);
    putPlace(d, c.correctionPlace);
    return d;
}

std::optional<std::vector<uint8_t>> correctionRequest(Receiver& r,
                                                      const std::vector<uint8_t>& data) {
    TimingCorrections& c = r.corrections;
    if (data.empty())
        return std::nullopt;
    switch (data[0]) {
    case 0x00:
        if (data.size() != 1)
            return std::nullopt;
        break;
    case 0x01: {
        if (data.size() != 6 || (data[1] != 1 && data[1] != 2))
            return std::nullopt;
        const uint32_t baud = getU32(&data[2]);
        // The rate is checked before either field is stored, so port and rate change together or
        // not at all.
        if (!validBaud(baud))
            return std::nullopt;
        c.correctionPort = data[1];
        c.correctionBaud = baud;
        break;
    }
    case 0x02:
        if (data.size() != 2 || data[1] > 1)
            return std::nullopt;
        c.generating = data[1] == 1;
        break;
    case 0x03:
        if (!takePlace(data, c.correctionPlace))
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    return correctionParameterData(c);
}

std::optional<std::vector<uint8_t>> correctionsOutput(const Receiver& r) {
    if (!r.corrections.generating)
        return std::nullopt;
    const double gpsMs = r.solution.timeOfWeekMs;
    std::vector<uint8_t> d;
    // GLONASS time is the GPS time plus three hours (10,800,000 ms), with no leap seconds applied.
    putFloat80(d, gpsMs + kGlonassAheadMs);
    putFloat80(d, gpsMs);
    d.push_back(0);
    // Two GPS and two GLONASS satellites, their corrections drifting with the time.
    const double phase = gpsMs / 1000.0;
    // The satellite number is signed: -7 goes out as the byte 0xF9.
    const struct {
        uint8_t system;
        int8_t satellite;
    } satellites[] = {{0, 5}, {0, 12}, {1, 3}, {1, -7}};
    for (size_t i = 0; i < std::size(satellites); ++i) {
        d.push_back(satellites[i].system);
        d.push_back(static_cast<uint8_t>(satellites[i].satellite));
        // The drift follows whole seconds and starts again every 100 s. At 123.4 s it adds 0.23,
        // so the first record carries 1.48 and the fourth 5.23.
        putF32(d, static_cast<float>(1.25 * (i + 1) + 0.01 * static_cast<double>(
                                                             static_cast<int64_t>(phase) % 100)));
        putF32(d, static_cast<float>(-0.05 * static_cast<double>(i + 1)));
        putU16(d, static_cast<uint16_t>(40 + i));
        putU16(d, static_cast<uint16_t>(150 + 25 * i));
        d.insert(d.end(), {0, 0});
    }
    return d;
}

} // namespace zc::sim
