/*
 * Turns the simulated receiver's satellite state into the data bytes of its answers, field by
 * field in a fixed order. The functions share no state and only read what they are given; the put
 * helpers lay out the numbers.
 */
#include "sim/Satellites.h"

#include "sim/Wire.h"

namespace zc::sim {

std::vector<uint8_t> skyData(const Satellites& s) {
    std::vector<uint8_t> d;
    for (const SkySatellite& v : s.sky) {
        d.insert(d.end(), {v.system, v.number, v.letter, v.elevation});
        putU16(d, v.azimuth);
        d.push_back(v.snr);
    }
    return d;
}

std::vector<uint8_t> inUseData(const Satellites& s) {
    std::vector<uint8_t> d;
    // The status word goes first, then the three masks: 4 x 4 = 16 bytes before the excluded
    // satellites.
    for (uint32_t v : {s.status, s.gpsInUse, s.glonassInUse, s.sbasInUse})
        putU32(d, v);
    for (const ExcludedSatellite& e : s.excluded) {
        d.push_back(e.number);
        putF32(d, e.rangeError);
    }
    return d;
}

std::vector<uint8_t> statisticsData(const Satellites& s) {
    // Adds up to 1 + 1 + 2 + 3 x 8 + 3 x 4 = 40 bytes.
    std::vector<uint8_t> d = {s.statisticsMode, s.statisticsPeriod};
    putU16(d, s.observations);
    for (double v : {s.meanLatitude, s.meanLongitude, s.meanAltitude})
        putF64(d, v);
    for (float v : {s.coordinateRms, s.altitudeRms, s.velocityRms})
        putF32(d, v);
    return d;
}

std::vector<uint8_t> qualityData(const Satellites& s) {
    std::vector<uint8_t> d;
    for (float v : s.quality)
        putF32(d, v);
    return d;
}

std::vector<uint8_t> correctionsData(const Satellites& s) {
    // The three default records give 1 + 3 x 14 = 43 bytes.
    std::vector<uint8_t> d = {static_cast<uint8_t>(s.corrections.size())};
    for (const AtmosphericCorrection& c : s.corrections) {
        d.push_back(c.system);
        d.push_back(static_cast<uint8_t>(c.number));
        for (float v : {c.tropo, c.iono, c.ionoL2})
            putF32(d, v);
    }
    return d;
}

} // namespace zc::sim
