/*
 * Turns patterned wire bytes into GPS and GLONASS almanac records and back, and checks the
 * satellite numbering of the almanac tables and of the lamps. The record tests compare chosen
 * fields with the raw bytes at fixed offsets, then compare the output of Wire with the whole
 * input, which also covers the fields not checked one by one. The lamp tests follow a satellite
 * from system and number to a lamp number and then to the picture on that lamp.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "decoder/FrameView.h"
#include "transfer/AlmanacRecords.h"
#include "transfer/SatelliteLamps.h"

namespace zc {
namespace {

// The step 7 is odd, so no value repeats within 256 bytes and a field read at a wrong offset shows
// up. The cast wraps past 255: from 0x10 the bytes run 0x10, 0x17, 0x1E and so on.
template <size_t N> std::array<uint8_t, N> Pattern(uint8_t first) {
    std::array<uint8_t, N> b{};
    for (size_t i = 0; i < N; ++i)
        b[i] = uint8_t(first + 7 * i); // every byte differs from its neighbours
    return b;
}

// Copies instead of casting the pointer, because p may be unaligned for T. At least sizeof(T)
// bytes must follow p.
template <class T> T At(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

TEST(AlmanacRecords, GpsRecordReadsItsFieldsAndWritesTheSameBytes) {
    const auto wire = Pattern<60>(0x10);
    const auto r = GpsAlmanacRecord::Read(FrameView(wire.data(), wire.size()));
    EXPECT_EQ(r.System, wire[0]);
    EXPECT_EQ(r.Number, wire[1]);
    EXPECT_EQ(r.Health, wire[2]);
    EXPECT_EQ(r.Spare, wire[3]);
    // Compared as bits, since a pattern could form a NaN, which is unequal even to itself.
    EXPECT_EQ(std::bit_cast<uint32_t>(r.Eccentricity), At<uint32_t>(&wire[4]));
    EXPECT_EQ(std::bit_cast<uint64_t>(r.SqrtSemiMajorAxis), At<uint64_t>(&wire[16]));
    EXPECT_EQ(std::bit_cast<uint32_t>(r.Af0l), At<uint32_t>(&wire[44]));
    EXPECT_TRUE(std::equal(r.TimeOfWeek.Bytes.begin(), r.TimeOfWeek.Bytes.end(), &wire[48]));
    EXPECT_EQ(r.Week, At<int16_t>(&wire[58]));
    EXPECT_EQ(r.Wire(), wire);
}

TEST(AlmanacRecords, GlonassRecordReadsTheUnalignedDoubleAndWritesTheSameBytes) {
    const auto wire = Pattern<42>(0x03);
    const auto r = GlonassAlmanacRecord::Read(FrameView(wire.data(), wire.size()));
    EXPECT_EQ(r.CarrierNumber, wire[3]);
    EXPECT_EQ(std::bit_cast<uint32_t>(r.AscendingNodeTime), At<uint32_t>(&wire[24]));
    // Offset 28 is not a multiple of 8, so this double cannot be read in place as an aligned one.
    EXPECT_EQ(std::bit_cast<uint64_t>(r.DraconianPeriodCorrection), At<uint64_t>(&wire[28]));
    EXPECT_EQ(std::bit_cast<uint32_t>(r.DraconianPeriodRate), At<uint32_t>(&wire[36]));
    EXPECT_EQ(r.DayNumber, At<uint16_t>(&wire[40]));
    EXPECT_EQ(r.Wire(), wire);
}

TEST(AlmanacRecords, FloatBitPatternsSurviveTheRoundTrip) {
    // NaNs with payloads and denormals are the receiver's bytes too.
    std::array<uint8_t, 60> wire{};
    // The top mantissa bit is clear in this NaN and in nan64, which makes both signalling; a
    // floating-point conversion could set that bit and change the bytes.
    const uint32_t nan = 0x7FA00001, denormal = 0x00000001;
    std::memcpy(&wire[4], &nan, 4);
    std::memcpy(&wire[8], &denormal, 4);
    const uint64_t nan64 = 0x7FF4000000000001ull;
    std::memcpy(&wire[16], &nan64, 8);
    EXPECT_EQ(GpsAlmanacRecord::Read(FrameView(wire.data(), wire.size())).Wire(), wire);
}

TEST(AlmanacRecords, SlotsExistOnlyForNumbersOfTheTables) {
    AlmanacTables t;
    EXPECT_EQ(t.GpsSlot(1), &t.Gps[0]);
    EXPECT_EQ(t.GpsSlot(32), &t.Gps[31]);
    EXPECT_EQ(t.GlonassSlot(24), &t.Glonass[23]);
    // A slot's index is the number minus one, so 0 and 33 are the nearest numbers outside the GPS
    // table.
    for (int n : {0, 33, -1, 255})
        EXPECT_EQ(t.GpsSlot(n), nullptr) << n;
    for (int n : {0, 25})
        EXPECT_EQ(t.GlonassSlot(n), nullptr) << n;
}

TEST(SatelliteLamps, TheRuleMapsSatellitesToTheirLamps) {
    struct Case {
        uint8_t system;
        int number;
        int lamp;
    };
    // GLONASS lamps follow the 32 GPS lamps, so GLONASS 24 is lamp 32 + 24 = 56. Lamp 0 means that
    // there is none.
    const Case cases[] = {
        {1, 1, 1}, {1, 32, 32}, {2, 1, 33}, {2, 24, 56},
        {1, 0, 0}, {1, 33, 0},  {2, 0, 0},  {2, 25, 0}, {0, 5, 0}, {3, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SatelliteLampNumber(c.system, c.number), c.lamp)
            << int(c.system) << "/" << c.number;
}

TEST(SatelliteLamps, ALampTellsItsPicture) {
    QWidget parent;
    SatelliteLamps lamps(&parent);
    EXPECT_EQ(lamps.Lamp(56)->objectName(), "Image56");
    EXPECT_TRUE(lamps.Set(2, 24, LedForHealth(0)));
    EXPECT_EQ(lamps.Lamp(56)->Picture(), LedPicture::Green);
    EXPECT_TRUE(lamps.Set(1, 5, LedForHealth(3)));
    EXPECT_EQ(lamps.Picture(1, 5), LedPicture::Red);
    EXPECT_STREQ(LedName(lamps.Lamp(5)->Picture()), "LedRed");
    EXPECT_FALSE(lamps.Set(1, 33, LedPicture::Green));
    lamps.ResetAll();
    for (int k = 1; k <= kSatelliteLamps; ++k)
        EXPECT_EQ(lamps.Lamp(k)->Picture(), LedPicture::Gray) << k;
}

} // namespace
} // namespace zc
