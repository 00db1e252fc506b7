// The simulated receiver's satellites: the sky it sees (0x52), the satellites it uses and those
// it excluded with its solution status word (0x93), the state of its internal statistics
// (0x44), the dilutions of precision and RMS errors of its solution (0x61) and its atmospheric
// corrections per satellite (0x5D). The defaults cover every system code, a negative GLONASS
// letter and a satellite without a signal.
#pragma once

#include <cstdint>
#include <vector>

namespace zc::sim {

struct SkySatellite {
    uint8_t system; // 1 GPS, 2 GLONASS, 4 SBAS, 8 GLL, or any other code
    uint8_t number;
    uint8_t letter; // GLONASS: the frequency letter as a signed byte; others: a code
    uint8_t elevation;
    uint16_t azimuth;
    uint8_t snr;
    bool operator==(const SkySatellite&) const = default;
};

struct ExcludedSatellite {
    uint8_t number;
    float rangeError;
};

struct AtmosphericCorrection {
    uint8_t system;
    int8_t number;
    float tropo, iono, ionoL2;
};

struct Satellites {
    std::vector<SkySatellite> sky = {
        {1, 5, 0x0A, 62, 45, 47},  {1, 12, 0x1A, 30, 300, 40},  {2, 7, 0xF9, 48, 135, 44},
        {2, 16, 0x05, 12, 210, 0}, {4, 124, 0x00, 25, 190, 35}, {8, 11, 0x03, 70, 80, 38},
        {3, 40, 0x00, 5, 350, 21},
    };
    uint32_t status = 0x00000211; // valid solution, RAIM, GPS used
    uint32_t gpsInUse = (1u << 4) | (1u << 11);
    uint32_t glonassInUse = 1u << 6;
    uint32_t sbasInUse = 1u << 0;
    std::vector<ExcludedSatellite> excluded = {{21, 35.25f}, {9, -112.5f}};
    // The statistics state.
    uint8_t statisticsMode = 0;
    uint8_t statisticsPeriod = 10;
    uint16_t observations = 3600;
    double meanLatitude = 0.97305; // radians
    double meanLongitude = 0.65651;
    double meanAltitude = 156.25;
    float coordinateRms = 1.75f, altitudeRms = 2.5f, velocityRms = 0.05f;
    // HDOP, VDOP, TDOP and the RMS errors of latitude, longitude, altitude and the velocities.
    float quality[9] = {0.9f, 1.4f, 0.8f, 1.25f, 1.5f, 2.75f, 0.02f, 0.03f, 0.05f};
    std::vector<AtmosphericCorrection> corrections = {
        {1, 5, 2.41f, 3.5f, 5.77f}, {2, 7, 3.12f, -1.25f, 2.06f}, {4, 124, 9.8f, 0.0f, 0.0f}};
};

std::vector<uint8_t> skyData(const Satellites& s);         // 0x52: 7 bytes a satellite
std::vector<uint8_t> inUseData(const Satellites& s);       // 0x93: 16 + 5 per excluded one
std::vector<uint8_t> statisticsData(const Satellites& s);  // 0x44: 40 bytes
std::vector<uint8_t> qualityData(const Satellites& s);     // 0x61: 36 bytes
std::vector<uint8_t> correctionsData(const Satellites& s); // 0x5D: count, 14 bytes a record

} // namespace zc::sim
