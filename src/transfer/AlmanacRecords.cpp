#include "transfer/AlmanacRecords.h"

#include "core/Wire.h"
#include "decoder/FrameView.h"

namespace zc {

namespace {

// Each record's fields with their wire offsets, in wire order: the one list that both the read
// and the write go through.
template <class Record, class Visit> void GpsFields(Record& r, Visit v) {
    v(0, r.System);
    v(1, r.Number);
    v(2, r.Health);
    v(3, r.Spare);
    v(4, r.Eccentricity);
    v(8, r.InclinationCorrection);
    v(12, r.RightAscensionRate);
    v(16, r.SqrtSemiMajorAxis);
    v(24, r.RightAscension);
    v(28, r.ArgumentOfPerigee);
    v(32, r.MeanAnomaly);
    v(36, r.Af0m);
    v(40, r.Af1);
    v(44, r.Af0l);
    v(48, r.TimeOfWeek);
    v(58, r.Week);
}

template <class Record, class Visit> void GlonassFields(Record& r, Visit v) {
    v(0, r.System);
    v(1, r.Number);
    v(2, r.Health);
    v(3, r.CarrierNumber);
    v(4, r.TimeCorrection);
    v(8, r.AscendingNodeLongitude);
    v(12, r.InclinationCorrection);
    v(16, r.Eccentricity);
    v(20, r.ArgumentOfPerigee);
    v(24, r.AscendingNodeTime);
    v(28, r.DraconianPeriodCorrection);
    v(36, r.DraconianPeriodRate);
    v(40, r.DayNumber);
}

void Get(const FrameView& d, size_t k, uint8_t& v) { v = d.U8(k); }
void Get(const FrameView& d, size_t k, uint16_t& v) { v = d.U16(k); }
void Get(const FrameView& d, size_t k, int16_t& v) { v = d.I16(k); }
void Get(const FrameView& d, size_t k, float& v) { v = d.F32(k); }
void Get(const FrameView& d, size_t k, double& v) { v = d.F64(k); }
void Get(const FrameView& d, size_t k, Float80& v) { v = d.F80(k); }

void Put(uint8_t* p, uint8_t v) { wire::WriteU8(p, v); }
void Put(uint8_t* p, uint16_t v) { wire::WriteU16(p, v); }
void Put(uint8_t* p, int16_t v) { wire::WriteI16(p, v); }
void Put(uint8_t* p, float v) { wire::WriteF32(p, v); }
void Put(uint8_t* p, double v) { wire::WriteF64(p, v); }
void Put(uint8_t* p, const Float80& v) { wire::WriteF80(p, v); }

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

} // namespace

GpsAlmanacRecord GpsAlmanacRecord::Read(const FrameView& d) {
    return ReadRecord<GpsAlmanacRecord>(d, [](auto& r, auto v) { GpsFields(r, v); });
}

std::array<uint8_t, GpsAlmanacRecord::kWireSize> GpsAlmanacRecord::Wire() const {
    return WriteRecord<kWireSize>(*this, [](auto& r, auto v) { GpsFields(r, v); });
}

GlonassAlmanacRecord GlonassAlmanacRecord::Read(const FrameView& d) {
    return ReadRecord<GlonassAlmanacRecord>(d, [](auto& r, auto v) { GlonassFields(r, v); });
}

std::array<uint8_t, GlonassAlmanacRecord::kWireSize> GlonassAlmanacRecord::Wire() const {
    return WriteRecord<kWireSize>(*this, [](auto& r, auto v) { GlonassFields(r, v); });
}

GpsAlmanacRecord* AlmanacTables::GpsSlot(int number) {
    return number >= 1 && number <= kGpsSatellites ? &Gps[size_t(number - 1)] : nullptr;
}

GlonassAlmanacRecord* AlmanacTables::GlonassSlot(int number) {
    return number >= 1 && number <= kGlonassSatellites ? &Glonass[size_t(number - 1)] : nullptr;
}

} // namespace zc
