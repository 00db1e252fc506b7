/*
 * Checks the byte layout of the GPS and GLONASS ephemeris records from two sides: a patterned
 * buffer that is read and written back must not change, and fields set by hand must land at fixed
 * little-endian offsets.
 */
#include <gtest/gtest.h>

#include "decoder/FrameView.h"
#include "transfer/EphemerisRecords.h"

namespace zc {
namespace {

std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> b(n);
    // 11 is odd, so the values repeat only after 256 bytes; two bytes swapped inside a 130-byte
    // GPS record would therefore show.
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(seed + 11 * i);
    return b;
}

template <class Record> std::vector<uint8_t> WireOf(const Record& r) {
    const auto w = r.Wire();
    return {w.begin(), w.end()};
}

TEST(EphemerisRecords, ReadAndWrittenAgainTheyAreTheSameBytes) {
    for (uint8_t seed : {0, 1, 0x10, 0x80, 0xFF}) {
        const auto gps = Pattern(GpsEphemerisRecord::kWireSize, seed);
        const auto glonass = Pattern(GlonassEphemerisRecord::kWireSize, seed);
        EXPECT_EQ(WireOf(GpsEphemerisRecord::Read(FrameView(gps.data(), gps.size()))), gps);
        EXPECT_EQ(WireOf(GlonassEphemerisRecord::Read(FrameView(glonass.data(), glonass.size()))),
                  glonass);
    }
}

TEST(EphemerisRecords, FieldsStandAtTheirOffsets) {
    GpsEphemerisRecord g;
    g.Crs = 1.0f;        // offset 2
    g.Toe = 2.0;         // 42
    g.Toc = -1.0;        // 106
    g.Af0 = -2.0f;       // 122
    g.Iode = 0x0102;     // 128
    const auto w = WireOf(g);
    EXPECT_EQ((std::vector<uint8_t>(w.begin() + 2, w.begin() + 6)),
              (std::vector<uint8_t>{0, 0, 0x80, 0x3F}));
    // The last byte of a little-endian double holds its sign and top exponent bits. 2.0 is
    // 0x4000000000000000, so when it starts at offset 42 the 0x40 lands at 49; the checks at 113
    // and 125 work the same way.
    EXPECT_EQ(w[49], 0x40);
    EXPECT_EQ(w[113], 0xBF);
    EXPECT_EQ(w[125], 0xC0);
    EXPECT_EQ(w[128], 0x02);
    EXPECT_EQ(w[129], 0x01);

    GlonassEphemerisRecord r;
    r.CarrierNumber = -7; // offset 2
    r.X = 2.0;            // 3..10, unaligned
    r.TimeOfDay = -1.0;   // 75
    r.Tau = -2.0f;        // 87
    r.Age = 0x0304;       // 91
    const auto v = WireOf(r);
    EXPECT_EQ(v[2], 0xF9);
    EXPECT_EQ(v[10], 0x40);
    EXPECT_EQ(v[82], 0xBF);
    EXPECT_EQ(v[90], 0xC0);
    EXPECT_EQ(v[91], 0x04);
    EXPECT_EQ(v[92], 0x03);
    EXPECT_EQ(GlonassEphemerisRecord::Read(FrameView(v.data(), v.size())).CarrierNumber, -7);
}

} // namespace
} // namespace zc
