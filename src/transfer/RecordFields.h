// The field-by-field wire conversion of the transfer records. A record type lists its fields
// with their wire offsets once, in a function `Fields(record, visit)` that calls visit(offset,
// field) for each; ReadRecord and WriteRecord go through that one list, so a record read and
// written again is the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Float80.h"
#include "core/Wire.h"
#include "decoder/FrameView.h"

namespace zc::record_fields {

inline void Get(const FrameView& d, size_t k, uint8_t& v) { v = d.U8(k); }
inline void Get(const FrameView& d, size_t k, int8_t& v) { v = d.I8(k); }
inline void Get(const FrameView& d, size_t k, uint16_t& v) { v = d.U16(k); }
inline void Get(const FrameView& d, size_t k, int16_t& v) { v = d.I16(k); }
inline void Get(const FrameView& d, size_t k, float& v) { v = d.F32(k); }
inline void Get(const FrameView& d, size_t k, double& v) { v = d.F64(k); }
inline void Get(const FrameView& d, size_t k, Float80& v) { v = d.F80(k); }

inline void Put(uint8_t* p, uint8_t v) { wire::WriteU8(p, v); }
inline void Put(uint8_t* p, int8_t v) { wire::WriteI8(p, v); }
inline void Put(uint8_t* p, uint16_t v) { wire::WriteU16(p, v); }
inline void Put(uint8_t* p, int16_t v) { wire::WriteI16(p, v); }
inline void Put(uint8_t* p, float v) { wire::WriteF32(p, v); }
inline void Put(uint8_t* p, double v) { wire::WriteF64(p, v); }
inline void Put(uint8_t* p, const Float80& v) { wire::WriteF80(p, v); }

// The record from the view's bytes (a shorter view leaves the missing fields 0).
template <class Record, class Fields> Record ReadRecord(const FrameView& d, Fields fields) {
    Record r;
    fields(r, [&d](size_t k, auto& field) { Get(d, k, field); });
    return r;
}

template <size_t N, class Record, class Fields>
std::array<uint8_t, N> WriteRecord(const Record& r, Fields fields) {
    std::array<uint8_t, N> w{};
    fields(r, [&w](size_t k, const auto& field) { Put(w.data() + k, field); });
    return w;
}

// Slot n - 1 of a table of satellites 1..N, or null for a number without a slot.
template <class T, size_t N> T* SlotOf(std::array<T, N>& table, int number) {
    return number >= 1 && number <= int(N) ? &table[size_t(number - 1)] : nullptr;
}

} // namespace zc::record_fields
