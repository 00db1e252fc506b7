// The simulated receiver's channel measurement answers, for every channel it reports
// (Identity::channels, up to 255): the measurements 0x48, the channel information 0x87 and the
// technological measurements 0xE4. Channel i (from 0) carries values a test can compute:
//   signal: GPS (0x01) for even i, GLONASS L1 (0x02) for odd i; satellite i % 32 + 1 (GPS) or
//   letter i % 14 - 7 with slot i % 24 + 1 (GLONASS); SNR 30 + i % 20; mode 0 (auto);
//   state word 0x1000 + i; pseudorange 20000000 + 1000.5 i; Doppler 100 + i.
// The headers carry the solution's time of week and week.
#pragma once

#include <cstdint>
#include <vector>

namespace zc::sim {

struct Receiver;

struct SimChannel {
    uint8_t code, satellite, slot, snr;
    uint16_t state;
    double pseudorange;
    float doppler;
};
SimChannel simChannel(int i);

std::vector<uint8_t> channelMeasurementsData(const Receiver& r); // 0x48: 36 + 36 n bytes
std::vector<uint8_t> channelInfoData(const Receiver& r);         // 0x87: 20 n bytes
std::vector<uint8_t> techMeasurementsData(const Receiver& r);    // 0xE4: 18 + 16 n bytes

} // namespace zc::sim
