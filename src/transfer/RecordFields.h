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

namespace zc {

// The satellites the tables have slots (and lamps) for.
inline constexpr int kGpsSatellites = 32;
inline constexpr int kGlonassSatellites = 24;

namespace record_fields {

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


// After an upload that ended early: every slot that no echo refilled (its Number still 0) gets
// back what the upload took from it.
template <class Tables> void RestoreUnechoed(Tables& tables, const Tables& upload) {
    for (size_t i = 0; i < tables.Gps.size(); ++i)
        if (tables.Gps[i].Number == 0 && upload.Gps[i].System != 0)
            tables.Gps[i] = upload.Gps[i];
    for (size_t i = 0; i < tables.Glonass.size(); ++i)
        if (tables.Glonass[i].Number == 0 && upload.Glonass[i].System != 0)
            tables.Glonass[i] = upload.Glonass[i];
}

} // namespace record_fields

// A record of N wire bytes whose type lists its fields in `static void Fields(record, visit)`.
template <class Record, size_t N> struct WireRecord {
    static constexpr size_t kWireSize = N;
    // The record from the first N bytes of the view (a shorter view leaves the missing fields 0).
    static Record Read(const FrameView& d) {
        return record_fields::ReadRecord<Record>(d, [](auto& r, auto v) { Record::Fields(r, v); });
    }
    std::array<uint8_t, N> Wire() const {
        return record_fields::WriteRecord<N>(static_cast<const Record&>(*this),
                                             [](auto& r, auto v) { Record::Fields(r, v); });
    }
};

// The two tables of a kind of record: slot n - 1 holds satellite n; a slot whose Number is 0 is
// empty.
template <class GpsRecord, class GlonassRecord> struct SatelliteTables {
    std::array<GpsRecord, kGpsSatellites> Gps{};
    std::array<GlonassRecord, kGlonassSatellites> Glonass{};

    void Clear() { *this = SatelliteTables{}; }
    // The slot of a satellite number, or null when the number has none (GPS 1..32, GLONASS
    // 1..24): nothing outside the tables is ever written.
    GpsRecord* GpsSlot(int number) { return SlotOf(Gps, number); }
    GlonassRecord* GlonassSlot(int number) { return SlotOf(Glonass, number); }

private:
    template <class T, size_t M> static T* SlotOf(std::array<T, M>& table, int number) {
        return number >= 1 && number <= int(M) ? &table[size_t(number - 1)] : nullptr;
    }
};

} // namespace zc
