// Little-endian reads and writes of wire values at byte pointers. Every multi-byte value of a
// frame goes through these; nothing casts a byte pointer to a packed struct. The caller checks
// that the bytes are there.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/Float80.h"

namespace zc::wire {

namespace detail {

// Starts at the last byte, the most significant one, and shifts it up as the lower ones follow: 34
// 12 gives 0x12, then 0x1234. The test i-- > 0 lets the unsigned index reach 0 without wrapping.
template <typename U> inline U LoadLe(const uint8_t* p) {
    U v = 0;
    for (size_t i = sizeof(U); i-- > 0;)
        v = static_cast<U>((v << 8) | p[i]);
    return v;
}

// Writes the lowest byte first, so 0x1234 becomes 34 12. U sets the number of bytes, so callers
// must pass a value of exactly the wire's width.
template <typename U> inline void StoreLe(uint8_t* p, U v) {
    for (size_t i = 0; i < sizeof(U); ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace detail

inline uint8_t ReadU8(const uint8_t* p) {
    return p[0];
}
inline int8_t ReadI8(const uint8_t* p) {
    // Keeps the bit pattern, so 0xFF reads as -1.
    return std::bit_cast<int8_t>(p[0]);
}
inline uint16_t ReadU16(const uint8_t* p) {
    return detail::LoadLe<uint16_t>(p);
}
inline int16_t ReadI16(const uint8_t* p) {
    // The sign comes from reinterpreting the assembled word: FE FF gives 0xFFFE, which is -2.
    return std::bit_cast<int16_t>(ReadU16(p));
}
inline uint32_t ReadU32(const uint8_t* p) {
    return detail::LoadLe<uint32_t>(p);
}
inline int32_t ReadI32(const uint8_t* p) {
    return std::bit_cast<int32_t>(ReadU32(p));
}
inline uint64_t ReadU64(const uint8_t* p) {
    return detail::LoadLe<uint64_t>(p);
}
inline float ReadF32(const uint8_t* p) {
    // The bytes are ordered as an integer first and only then viewed as a float: 00 00 80 3F gives
    // 0x3F800000, which is 1.0.
    return std::bit_cast<float>(ReadU32(p));
}
inline double ReadF64(const uint8_t* p) {
    return std::bit_cast<double>(ReadU64(p));
}
// None of the integer types used here is 80 bits wide, so this format has its own routine.
inline Float80 ReadF80(const uint8_t* p) {
    return ReadFloat80(p);
}

inline void WriteU8(uint8_t* p, uint8_t v) {
    p[0] = v;
}
inline void WriteI8(uint8_t* p, int8_t v) {
    p[0] = std::bit_cast<uint8_t>(v);
}
inline void WriteU16(uint8_t* p, uint16_t v) {
    // U is deduced from v as uint16_t, which makes this write two bytes.
    detail::StoreLe(p, v);
}
inline void WriteI16(uint8_t* p, int16_t v) {
    WriteU16(p, std::bit_cast<uint16_t>(v));
}
inline void WriteU32(uint8_t* p, uint32_t v) {
    detail::StoreLe(p, v);
}
inline void WriteI32(uint8_t* p, int32_t v) {
    WriteU32(p, std::bit_cast<uint32_t>(v));
}
inline void WriteU64(uint8_t* p, uint64_t v) {
    detail::StoreLe(p, v);
}
inline void WriteF32(uint8_t* p, float v) {
    WriteU32(p, std::bit_cast<uint32_t>(v));
}
inline void WriteF64(uint8_t* p, double v) {
    WriteU64(p, std::bit_cast<uint64_t>(v));
}
inline void WriteF80(uint8_t* p, const Float80& v) {
    WriteFloat80(p, v);
}

} // namespace zc::wire
