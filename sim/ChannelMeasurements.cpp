/*
 * Builds the data of three answers from the receiver's solution and channel count. Signal,
 * satellite, SNR, state, pseudorange and Doppler come from simChannel, so an index describes the
 * same signal in all three. Fields are appended in the order they are sent, so moving a put call
 * changes the layout.
 */
#include "sim/ChannelMeasurements.h"

#include "sim/Answers.h"
#include "sim/Wire.h"

namespace zc::sim {

// A negative letter is kept as its two's complement byte: channel 1 gets 1 % 14 - 7 = -6, stored
// as 0xFA, with slot 2.
SimChannel simChannel(int i) {
    const bool gps = i % 2 == 0;
    return {uint8_t(gps ? 0x01 : 0x02),
            uint8_t(gps ? i % 32 + 1 : i % 14 - 7),
            uint8_t(gps ? i % 32 + 1 : i % 24 + 1),
            uint8_t(30 + i % 20),
            uint16_t(0x1000 + i),
            20000000.0 + 1000.5 * i,
            float(100 + i)};
}

std::vector<uint8_t> channelMeasurementsData(const Receiver& r) {
    std::vector<uint8_t> d;
    putFloat80(d, r.solution.timeOfWeekMs);
    putU16(d, uint16_t(r.solution.week));
    putFloat80(d, 0.000125);
    putFloat80(d, -10800000.0);
    putF32(d, 1.25e-7f);
    for (int i = 0; i < r.identity.channels; ++i) {
        const SimChannel c = simChannel(i);
        d.insert(d.end(), {uint8_t(i), c.code, c.satellite, c.slot, c.snr, 0});
        putU16(d, c.state);
        putU16(d, 0xFFFF); // pseudorange flag -1: good
        putU32(d, uint32_t(1000 + i));
        putF64(d, c.pseudorange);
        putF32(d, 0.5f);
        putU16(d, 0xFFFF);
        putF32(d, c.doppler);
        putF32(d, 0.25f);
    }
    return d;
}

// No header precedes the channels, so a count of 0 gives empty data.
std::vector<uint8_t> channelInfoData(const Receiver& r) {
    std::vector<uint8_t> d;
    for (int i = 0; i < r.identity.channels; ++i) {
        const SimChannel c = simChannel(i);
        d.insert(d.end(), {c.code, c.satellite, c.snr, 0});
        putU16(d, c.state);
        putF64(d, c.pseudorange);
        putF32(d, c.doppler);
        putU16(d, 0xFFFF);
    }
    return d;
}

std::vector<uint8_t> techMeasurementsData(const Receiver& r) {
    std::vector<uint8_t> d;
    putU16(d, 100);
    d.push_back(2); // GPS time
    // Seconds here, not milliseconds: the default 295200000 goes out as 295200.
    putF64(d, r.solution.timeOfWeekMs / 1000.0);
    putU16(d, uint16_t(r.solution.week));
    putF32(d, 0.5f);
    d.push_back(r.identity.channels);
    for (int i = 0; i < r.identity.channels; ++i) {
        const SimChannel c = simChannel(i);
        const uint8_t kind = c.code == 0x01 ? 1 : 2;
        // Numbers count from 0, so satellite 32 would still fit the five low bits. Channel 0 packs
        // to 0x20, channel 1 (slot 2) to 0x41.
        const uint8_t number = c.code == 0x01 ? c.satellite - 1 : c.slot - 1;
        const int8_t letter = c.code == 0x01 ? 0 : int8_t(c.satellite);
        d.insert(d.end(), {uint8_t(kind << 5 | (number & 0x1F)), uint8_t(letter), c.snr, 3});
        putF64(d, c.pseudorange);
        putF32(d, c.doppler);
    }
    return d;
}

} // namespace zc::sim
