// The 10-byte x87 extended float that receivers send and take, kept as its wire bytes and
// converted by hand. Layout, little-endian: bytes 0-7 the 64-bit significand with its integer
// bit (bit 63) stored, bytes 8-9 the 15-bit exponent (bias 16383) in bits 0-14 and the sign in
// bit 15. The conversions never reinterpret memory as long double, so they give the same results
// on every platform, whatever width its long double has.
#pragma once

#include <array>
#include <cstdint>

namespace zc {

struct Float80 {
    std::array<uint8_t, 10> Bytes{}; // all zero: +0.0

    // The value in the widest floating type there is (see Float80ToLongDouble).
    long double Value() const;
    // The value as a double: rounded, saturating to +-infinity beyond the range of double.
    double ToDouble() const;

    friend bool operator==(const Float80&, const Float80&) = default;
};

// Decoding rules for encodings the x87 itself would refuse: a pseudo-denormal (exponent 0 with
// the integer bit set) reads as the denormal formula gives, the same value as with exponent 1;
// an unnormal (exponent 1..32766 with the integer bit clear) reads as its significand times its
// power of two; a pseudo-infinity or pseudo-NaN (exponent 32767 with the integer bit clear) reads
// as a NaN. NaNs keep their sign; their payload is not carried over.
long double Float80ToLongDouble(const Float80& f);

// Rounds to nearest-even where the source is wider than 64 bits; a value beyond the format's
// range becomes infinity, one below its smallest denormal becomes (signed) zero. NaN becomes the
// quiet NaN with the integer and quiet bits set, keeping the sign.
Float80 Float80FromLongDouble(long double v);

// The 10 wire bytes at p.
Float80 ReadFloat80(const uint8_t* p);
void WriteFloat80(uint8_t* p, const Float80& f);

inline long double Float80::Value() const {
    return Float80ToLongDouble(*this);
}

} // namespace zc
