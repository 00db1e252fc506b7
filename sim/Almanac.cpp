#include "sim/Almanac.h"

#include "sim/Wire.h"

namespace zc::sim {

std::vector<uint8_t> gpsAlmanacRecord(uint8_t number, uint8_t health) {
    std::vector<uint8_t> d = {1, number, health, number};
    const float n = number;
    putF32(d, 0.001f * n);        // eccentricity
    putF32(d, 0.0093f + n / 1e4f); // correction to inclination
    putF32(d, -2.5e-9f * n);      // rate of right ascension
    putF64(d, 5153.625 + n);      // square root of the semi-major axis
    putF32(d, 0.75f + n / 64);    // right ascension
    putF32(d, -1.5f + n / 32);    // argument of perigee
    putF32(d, 2.25f - n / 16);    // mean anomaly
    putF32(d, 1.25e-5f * n);      // Af0m
    putF32(d, -3.75e-12f * n);    // Af1
    putF32(d, 6.0e-7f);           // Af0l
    putFloat80(d, 319488.0 + 4096 * number); // time of week
    putU16(d, uint16_t(1200 + number));      // week
    return d;
}

std::vector<uint8_t> glonassAlmanacRecord(uint8_t number, uint8_t health) {
    std::vector<uint8_t> d = {2, number, health, uint8_t(number % 14)};
    const float n = number;
    putF32(d, -1.5e-5f * n);    // time correction
    putF32(d, 0.5f - n / 64);   // longitude of the ascending node
    putF32(d, 0.0125f * n);     // inclination correction
    putF32(d, 0.0005f * n);     // eccentricity
    putF32(d, 1.125f + n / 8);  // argument of perigee
    putF32(d, 3600.5f * n);     // time of the ascending node
    putF64(d, -2655.75 + n);    // draconian period correction
    putF32(d, 1.5e-4f * n);     // its rate of change
    putU16(d, uint16_t(100 + number)); // day number
    return d;
}

Almanac Almanac::Default() {
    Almanac a;
    for (uint8_t n : {1, 2, 3, 7, 16, 32})
        a.gps[n - 1] = gpsAlmanacRecord(n, n == 3 ? 1 : 0);
    for (uint8_t n : {1, 2, 16, 24})
        a.glonass[n - 1] = glonassAlmanacRecord(n, n == 2 ? 4 : 0);
    return a;
}

std::optional<std::vector<uint8_t>> almanacRequest(Almanac& a, const std::vector<uint8_t>& data) {
    uint8_t system = 0;
    if (data.size() == 2)
        system = data[0];
    else if (data.size() == kGpsAlmanacBytes)
        system = 1;
    else if (data.size() == kGlonassAlmanacBytes)
        system = 2;
    else
        return std::nullopt;
    const std::pair<uint8_t, uint8_t> satellite{system, data[1]};
    if (a.silent == satellite)
        return std::nullopt;
    if (a.unanswered[satellite]++ < a.answerAfterRepeats)
        return std::nullopt;
    a.unanswered[satellite] = 0;

    const size_t slot = size_t(data[1]) - 1;
    if (data.size() == 2) {
        const auto* table = system == 1 ? a.gps.data() : system == 2 ? a.glonass.data() : nullptr;
        const size_t slots = system == 1 ? a.gps.size() : a.glonass.size();
        if (table && data[1] >= 1 && slot < slots && table[slot])
            return table[slot];
        return data;
    }
    a.uploads.push_back(data);
    if (system == 1 && data[1] >= 1 && slot < a.gps.size())
        a.gps[slot] = data;
    if (system == 2 && data[1] >= 1 && slot < a.glonass.size())
        a.glonass[slot] = data;
    if (a.shortUploadEcho)
        return std::vector<uint8_t>{system, data[1]};
    return data;
}

} // namespace zc::sim
