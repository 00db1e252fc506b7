#include "core/Float80.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace zc {

namespace {

constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7FFF;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
constexpr uint64_t kQuietBit = uint64_t{1} << 62;

uint64_t Significand(const Float80& f) {
    uint64_t m = 0;
    for (int i = 7; i >= 0; --i)
        m = (m << 8) | f.Bytes[static_cast<size_t>(i)];
    return m;
}

Float80 Make(bool negative, int exponent, uint64_t significand) {
    Float80 f;
    for (size_t i = 0; i < 8; ++i)
        f.Bytes[i] = static_cast<uint8_t>(significand >> (8 * i));
    const unsigned se = (static_cast<unsigned>(exponent) & 0x7FFFu) | (negative ? 0x8000u : 0u);
    f.Bytes[8] = static_cast<uint8_t>(se);
    f.Bytes[9] = static_cast<uint8_t>(se >> 8);
    return f;
}

// x in [0, 2^64) (a whole number of ulps of the target, possibly with a fraction when long double
// is wider than 64 bits) rounded to nearest-even. Sets carry when the result is 2^64.
uint64_t RoundToU64(long double x, bool& carry) {
    const long double whole = std::floor(x);
    const long double frac = x - whole;
    // whole <= 2^64 - 1 here, exact in any long double of 64 or more significand bits; with a
    // narrower long double, x itself has no fraction and whole < 2^64 too.
    uint64_t m = whole >= std::ldexp(1.0L, 64) ? ~uint64_t{0} : static_cast<uint64_t>(whole);
    carry = false;
    if (frac > 0.5L || (frac == 0.5L && (m & 1u))) {
        ++m;
        carry = (m == 0);
    }
    return m;
}

} // namespace

long double Float80ToLongDouble(const Float80& f) {
    const bool negative = (f.Bytes[9] & 0x80u) != 0;
    const int exponent = ((f.Bytes[9] & 0x7F) << 8) | f.Bytes[8];
    const uint64_t m = Significand(f);
    long double v;
    if (exponent == kMaxExponent) {
        if (m == kIntegerBit)
            v = std::numeric_limits<long double>::infinity();
        else
            v = std::numeric_limits<long double>::quiet_NaN();
    } else {
        // Exponent 0 scales as exponent 1 (denormals and pseudo-denormals alike).
        const int e = exponent == 0 ? 1 : exponent;
        v = std::ldexp(static_cast<long double>(m), e - kBias - 63);
    }
    return negative ? -v : v;
}

Float80 Float80FromLongDouble(long double v) {
    const bool negative = std::signbit(v);
    if (std::isnan(v))
        return Make(negative, kMaxExponent, kIntegerBit | kQuietBit);
    if (std::isinf(v))
        return Make(negative, kMaxExponent, kIntegerBit);
    if (v == 0)
        return Make(negative, 0, 0);

    int ex = 0;
    const long double frac = std::frexp(std::fabs(v), &ex); // |v| = frac * 2^ex, frac in [0.5, 1)
    // Stored exponent of a normal number: |v| = (m / 2^63) * 2^(E - bias), m in [2^63, 2^64).
    int exponent = ex - 1 + kBias;
    bool carry = false;
    if (exponent >= 1) {
        uint64_t m = RoundToU64(std::ldexp(frac, 64), carry);
        if (carry) {
            m = kIntegerBit;
            ++exponent;
        }
        if (exponent >= kMaxExponent)
            return Make(negative, kMaxExponent, kIntegerBit);
        return Make(negative, exponent, m);
    }
    // Denormal: |v| = m * 2^(1 - bias - 63). Far below the smallest one it rounds to zero.
    const int shift = ex + (kBias - 1) + 63; // frac * 2^shift = |v| / 2^(1 - bias - 63)
    if (shift < -1)
        return Make(negative, 0, 0);
    const uint64_t m = RoundToU64(std::ldexp(frac, shift), carry);
    // Rounding up to 2^63 gives the smallest normal number, stored with exponent 1.
    if (m & kIntegerBit)
        return Make(negative, 1, m);
    return Make(negative, 0, m);
}

double Float80::ToDouble() const {
    const long double v = Value();
    constexpr long double kMax = std::numeric_limits<double>::max();
    if (!std::isnan(v) && std::fabs(v) > kMax) {
        // Values that round down to DBL_MAX stay finite; beyond them, infinity.
        const double inf = std::numeric_limits<double>::infinity();
        const long double limit = static_cast<long double>(kMax) +
                                  std::ldexp(1.0L, std::numeric_limits<double>::max_exponent -
                                                       std::numeric_limits<double>::digits - 1);
        if (std::fabs(v) < limit)
            return v < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
        return v < 0 ? -inf : inf;
    }
    return static_cast<double>(v);
}

Float80 ReadFloat80(const uint8_t* p) {
    Float80 f;
    std::memcpy(f.Bytes.data(), p, f.Bytes.size());
    return f;
}

void WriteFloat80(uint8_t* p, const Float80& f) {
    std::memcpy(p, f.Bytes.data(), f.Bytes.size());
}

} // namespace zc
