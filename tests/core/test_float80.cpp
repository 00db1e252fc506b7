// Float80 against the x87 extended format of this machine's long double, and the little-endian
// wire helpers.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "core/Float80.h"
#include "core/Wire.h"

namespace zc {
namespace {

// Takes the ten bytes as they stand, without passing through long double, so the tests can also
// build encodings that the hardware format would not produce.
Float80 FromHex(std::array<uint8_t, 10> b) {
    Float80 f;
    f.Bytes = b;
    return f;
}

// Builds the bytes from the three fields: significand in bytes 0 to 7, lowest first, then exponent
// and sign. The integer bit is not implied, so the caller has to include it in the significand.
Float80 Encode(bool negative, unsigned exponent, uint64_t significand) {
    Float80 f;
    for (size_t i = 0; i < 8; ++i)
        f.Bytes[i] = static_cast<uint8_t>(significand >> (8 * i));
    // The mask keeps a large exponent out of the sign bit. For exponent 16383 + 27 the word is
    // 0x401A, stored as 1A 40.
    const unsigned se = (exponent & 0x7FFF) | (negative ? 0x8000 : 0);
    f.Bytes[8] = static_cast<uint8_t>(se);
    f.Bytes[9] = static_cast<uint8_t>(se >> 8);
    return f;
}

// Same value and same sign (zeros), or both NaN with the same sign.
void ExpectSame(long double expected, long double actual) {
    // NaN compares unequal even to itself, so it needs a branch of its own.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << static_cast<double>(actual);
    } else {
        EXPECT_EQ(expected, actual);
    }
    // 0.0 and -0.0 compare equal, so only the sign bit tells them apart.
    EXPECT_EQ(std::signbit(expected), std::signbit(actual));
}

TEST(Float80, KnownEncodings) {
    const struct {
        long double value;
        // The last two bytes hold sign and exponent. 1.0 has exponent 16383, or 0x3FFF, and a
        // significand with just the integer bit set, which is the 0x80 in byte 7.
        std::array<uint8_t, 10> bytes;
    } cases[] = {
        {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
        {-0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}},
        {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-2.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {1.5L, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}},
        // 2.5 days in ms: 216000000 = 0xCDFE600, 28 bits: exponent 16383 + 27
        {216000000.0L, {0, 0, 0, 0, 0, 0x60, 0xFE, 0xCD, 0x1A, 0x40}},
        {std::numeric_limits<long double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
        {-std::numeric_limits<long double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
        // smallest denormal 2^-16445, largest denormal, smallest normal 2^-16382
        {std::ldexp(1.0L, -16445), {1, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
        {std::ldexp(static_cast<long double>(0x7FFFFFFFFFFFFFFFull), -16445),
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00}},
        {std::ldexp(1.0L, -16382), {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}},
        // largest finite
        {std::ldexp(static_cast<long double>(0xFFFFFFFFFFFFFFFFull), 16383 - 63),
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
    };
    for (const auto& c : cases) {
        // The cast to double is for the message only; the extreme rows show up there as 0 or
        // infinity.
        SCOPED_TRACE(static_cast<double>(c.value));
        // Each row is checked both ways, writing the value as bytes here and reading the bytes
        // back below.
        EXPECT_EQ(Float80FromLongDouble(c.value).Bytes, c.bytes);
        ExpectSame(c.value, FromHex(c.bytes).Value());
    }
    EXPECT_EQ(Float80{}.Value(), 0.0L);
}

TEST(Float80, NaNsKeepTheirSignAndBecomeQuiet) {
    for (bool negative : {false, true}) {
        long double nan = std::numeric_limits<long double>::quiet_NaN();
        if (negative)
            nan = -nan;
        const Float80 f = Float80FromLongDouble(nan);
        // Writing gives one form of NaN for either sign: exponent all ones, integer bit and
        // highest fraction bit set, the rest zero.
        EXPECT_EQ(f, Encode(negative, 0x7FFF, 0xC000000000000000ull));
        // Quiet and signalling NaNs with any payload read as NaN.
        for (uint64_t m : {0xC000000000000000ull, 0x8000000000000001ull, 0xFFFFFFFFFFFFFFFFull,
                           0xC123456789ABCDEFull}) {
            const long double v = Encode(negative, 0x7FFF, m).Value();
            EXPECT_TRUE(std::isnan(v));
            EXPECT_EQ(std::signbit(v), negative);
        }
    }
}

// The expected values follow from significand / 2^63 * 2^(exponent - 16383), with exponent 0
// counted as 1.
TEST(Float80, EncodingsTheX87Refuses) {
    // pseudo-denormal: exponent 0 with the integer bit, the value of exponent 1
    ExpectSame(std::ldexp(1.0L, -16382), Encode(false, 0, 0x8000000000000000ull).Value());
    // 0xC000000000000000 / 2^63 is 1.5, and 1.5 * 2^-16382 equals 3 * 2^-16383.
    ExpectSame(-std::ldexp(3.0L, -16383), Encode(true, 0, 0xC000000000000000ull).Value());
    // unnormals: significand times the power of two of the exponent
    ExpectSame(0.5L, Encode(false, 16383, 0x4000000000000000ull).Value());
    // A zero significand gives zero whatever the exponent, and the sign is kept, as the next line
    // shows.
    ExpectSame(0.0L, Encode(false, 16383, 0).Value());
    ExpectSame(-0.0L, Encode(true, 20000, 0).Value());
    // pseudo-infinity and pseudo-NaN
    EXPECT_TRUE(std::isnan(Encode(false, 0x7FFF, 0).Value()));
    EXPECT_TRUE(std::isnan(Encode(true, 0x7FFF, 0x4000000000000000ull).Value()));
    // Re-encoding gives the canonical form.
    EXPECT_EQ(Float80FromLongDouble(Encode(false, 0, 0x8000000000000000ull).Value()),
              Encode(false, 1, 0x8000000000000000ull));
    // The significand moves up one bit until its integer bit is set, and the exponent drops by one
    // to make up for it, so 0.5 keeps its value.
    EXPECT_EQ(Float80FromLongDouble(Encode(false, 16383, 0x4000000000000000ull).Value()),
              Encode(false, 16382, 0x8000000000000000ull));
}

TEST(Float80, ToDoubleSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    const long double dmax = DBL_MAX;
    // The last bit of DBL_MAX is worth 2^971, so 2^970 is exactly half of it.
    const long double halfUlp = std::ldexp(1.0L, 970);
    const struct {
        long double in;
        double out;
    } cases[] = {
        {1.5L, 1.5},
        {dmax, DBL_MAX},
        {dmax + halfUlp / 2, DBL_MAX}, // rounds down to DBL_MAX
        {-(dmax + halfUlp / 2), -DBL_MAX},
        {dmax + halfUlp, inf}, // the halfway point rounds to even: up
        {std::ldexp(1.0L, 16000), inf},
        {-std::ldexp(1.0L, 16000), -inf},
        {std::ldexp(1.0L, -16000), 0.0},
        {std::numeric_limits<long double>::infinity(), inf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Float80FromLongDouble(c.in).ToDouble(), c.out) << static_cast<double>(c.in);
    EXPECT_TRUE(std::isnan(Encode(false, 0x7FFF, 0xC000000000000000ull).ToDouble()));
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64

// long double takes up more than ten bytes in memory. Only the first ten carry the value, and the
// padding after them is left out of the comparison.
std::array<uint8_t, 10> ReferenceBytes(long double v) {
    std::array<uint8_t, 10> b{};
    std::memcpy(b.data(), &v, b.size());
    return b;
}

long double ReferenceValue(const std::array<uint8_t, 10>& b) {
    // Set to zero first, since the copy fills only ten bytes of the variable.
    long double v = 0;
    std::memcpy(&v, b.data(), b.size());
    return v;
}

// Random valid encodings (normals, denormals, zeros, infinities, NaNs) both ways against the
// hardware format.
TEST(Float80, MatchesLongDoubleForRandomBitPatterns) {
    // A fixed seed, so that a failure comes back on the next run.
    std::mt19937_64 rng(80);
    for (int i = 0; i < 100000; ++i) {
        // Separate bit ranges of r choose exponent, kind, shift, zero significand and sign, so
        // these choices do not depend on one another.
        const uint64_t r = rng();
        uint64_t m = rng();
        unsigned e = static_cast<unsigned>(r & 0x7FFF);
        // Exponents 0 and 0x7FFF would hardly ever come up by chance, so each gets one case in
        // eight.
        switch ((r >> 16) % 8) {
        case 0:
            e = 0;
            break; // denormal or zero
        case 1:
            e = 0x7FFF;
            break; // infinity or NaN
        case 2:
            // Clears a random number of high bits. For a nonzero exponent the integer bit is set
            // again below, leaving a gap of zeros after it.
            m >>= (r >> 20) % 64;
            break;
        default:
            break;
        }
        // With exponent 0 this makes a signed zero, with 0x7FFF an infinity and otherwise a power
        // of two.
        if ((r >> 32) % 16 == 0)
            m = 0;
        // In a valid encoding the integer bit is set exactly when the exponent is not 0. The
        // encodings that break this have their own test above.
        if (e != 0)
            m |= 0x8000000000000000ull; // integer bit of a normal, infinity or NaN
        else
            m &= ~0x8000000000000000ull;
        const Float80 f = Encode((r >> 40) & 1, e, m);
        SCOPED_TRACE(::testing::Message() << std::hex << "exp " << e << " sig " << m);
        const long double ref = ReferenceValue(f.Bytes);
        ExpectSame(ref, f.Value());
        // NaNs are left out because writing replaces their payload with the one fixed form, so the
        // bytes need not match.
        if (!std::isnan(ref)) {
            ASSERT_EQ(Float80FromLongDouble(ref).Bytes, f.Bytes);
        }
        // A failed EXPECT does not stop the test, so this ends the loop after the first bad
        // pattern.
        if (HasFailure())
            return;
    }
}

TEST(Float80, MatchesLongDoubleForRandomDoubles) {
    std::mt19937_64 rng(64);
    std::uniform_real_distribution<double> uniform(-1e9, 1e9);
    for (int i = 0; i < 100000; ++i) {
        double d;
        // Even rounds take any 64-bit pattern, including denormals, infinities and NaNs. Odd
        // rounds take numbers of ordinary size, which such patterns seldom give.
        if (i % 2 == 0) {
            const uint64_t bits = rng();
            std::memcpy(&d, &bits, sizeof d);
        } else {
            d = uniform(rng);
        }
        const long double v = d;
        SCOPED_TRACE(d);
        const Float80 f = Float80FromLongDouble(v);
        if (std::isnan(v)) {
            ASSERT_TRUE(std::isnan(f.Value()));
            continue;
        }
        ASSERT_EQ(f.Bytes, ReferenceBytes(v));
        ASSERT_EQ(f.Value(), v);
        ASSERT_EQ(f.ToDouble(), d);
    }
}

TEST(Float80, MatchesLongDoubleAtTheEdges) {
    std::vector<long double> values;
    // The range runs across 2^-16382, where normal numbers end, and down to one step below the
    // smallest denormal 2^-16445, where ldexp has to round.
    for (int k = -16446; k <= -16370; ++k)
        for (long double s : {1.0L, 1.5L, 1.9999999L, -1.0L})
            values.push_back(std::ldexp(s, k));
    // At the last step 1.75 * 2^16383 is still finite, so the loop reaches the top exponent
    // without overflowing.
    for (int k = 16370; k <= 16383; ++k)
        values.push_back(std::ldexp(-1.75L, k));
    values.push_back(LDBL_MAX);
    values.push_back(-LDBL_MAX);
    values.push_back(LDBL_MIN);
    values.push_back(LDBL_TRUE_MIN);
    // The neighbour of the smallest normal number towards zero is the largest denormal.
    values.push_back(std::nextafter(LDBL_MIN, 0.0L));
    // A fraction with no exact binary form, so the low bits of the significand are in use as well.
    values.push_back(604799999.999L);
    for (long double v : values) {
        SCOPED_TRACE(static_cast<double>(v));
        EXPECT_EQ(Float80FromLongDouble(v).Bytes, ReferenceBytes(v));
        EXPECT_EQ(Float80FromLongDouble(v).Value(), v);
    }
}

#endif

TEST(Wire, ReadsAndWritesLittleEndian) {
    // Holds 1, then 0x80, then 0x7FFF, the float 1.0 from offset 4 and the double -1.0 from offset
    // 8. Five zero bytes follow.
    const uint8_t bytes[] = {0x01, 0x80, 0xFF, 0x7F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00,
                             0x00, 0x00, 0x00, 0xF0, 0xBF, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Misaligned reads from every offset agree with the value built byte by byte.
    EXPECT_EQ(wire::ReadU8(bytes + 1), 0x80);
    EXPECT_EQ(wire::ReadI8(bytes + 1), -128);
    EXPECT_EQ(wire::ReadU16(bytes + 1), 0xFF80);
    // The same two bytes as in the line before, but read with a sign: 0xFF80 is -128.
    EXPECT_EQ(wire::ReadI16(bytes + 1), -128);
    EXPECT_EQ(wire::ReadU16(bytes + 2), 0x7FFF);
    EXPECT_EQ(wire::ReadU32(bytes), 0x7FFF8001u);
    EXPECT_EQ(wire::ReadI32(bytes + 1), static_cast<int32_t>(0x007FFF80));
    // Bytes 11 to 14 are 00 00 00 F0, so the top byte comes from inside the double.
    EXPECT_EQ(wire::ReadI32(bytes + 11), static_cast<int32_t>(0xF0000000));
    EXPECT_EQ(wire::ReadF32(bytes + 4), 1.0f);
    EXPECT_EQ(wire::ReadF64(bytes + 8), -1.0);

    // Starts as zeros, so the comparison of all 21 bytes also shows a write running past the
    // double.
    uint8_t out[21] = {};
    wire::WriteU8(out + 1, 0x80);
    // Written after its neighbour at offset 1, so a write wider than one byte would destroy the
    // 0x80.
    wire::WriteI8(out, 1);
    wire::WriteI16(out + 2, 0x7FFF);
    wire::WriteF32(out + 4, 1.0f);
    wire::WriteF64(out + 8, -1.0);
    EXPECT_EQ(0, std::memcmp(out, bytes, sizeof bytes));

    uint8_t b[4];
    // -2 is 0xFFFFFFFE, so the lowest byte FE has to come first.
    wire::WriteI32(b, -2);
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[3], 0xFF);
    wire::WriteU16(b, 0x1234);
    EXPECT_EQ(b[0], 0x34);
    EXPECT_EQ(b[1], 0x12);
    wire::WriteU32(b, 0xA1B2C3D4u);
    EXPECT_EQ(wire::ReadU32(b), 0xA1B2C3D4u);
}

TEST(Wire, Float80AtAnOffset) {
    // A time stamp: Float80 ms followed by an i16 week, 12 bytes.
    uint8_t frame[15] = {};
    // The stamp starts at offset 3, which puts its ten bytes at 3 to 12 and the week at 13 and 14,
    // the end of the frame.
    const Float80 tow = Float80FromLongDouble(216000000.0L);
    wire::WriteF80(frame + 3, tow);
    wire::WriteI16(frame + 13, 712);
    // Index 10 is byte 7 of the number, the top of the significand, and index 12 is its last byte
    // with sign and high exponent bits.
    EXPECT_EQ(frame[10], 0xCD);
    EXPECT_EQ(frame[12], 0x40);
    EXPECT_EQ(wire::ReadF80(frame + 3), tow);
    // ReadFloat80 must understand what wire::WriteF80 wrote, so both pairs of functions share one
    // layout.
    EXPECT_EQ(ReadFloat80(frame + 3).Value(), 216000000.0L);
    EXPECT_EQ(wire::ReadI16(frame + 13), 712);
    Float80 back;
    WriteFloat80(frame, tow);
    back = ReadFloat80(frame);
    EXPECT_EQ(back, tow);
}

} // namespace
} // namespace zc
