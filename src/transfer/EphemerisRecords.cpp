/*
 * Converts ephemeris records to and from their wire bytes and finds a satellite's slot in the
 * tables. One visitor function per record type names each field with its byte offset, and Read and
 * Wire both go through it, so the two directions share one layout.
 */
#include "transfer/EphemerisRecords.h"

#include "transfer/RecordFields.h"

namespace zc {

using record_fields::ReadRecord;
using record_fields::WriteRecord;

namespace {

// Each offset is the previous one plus the size of that field: Crs at 2 takes 4 bytes, so DeltaN
// is at 6, and Iode at 128 takes 2, which ends the record at 130. Record is deduced, so a const
// record works too, as Wire needs.
template <class Record, class Visit> void GpsFields(Record& r, Visit v) {
    v(0, r.System);
    v(1, r.Number);
    v(2, r.Crs);
    v(6, r.DeltaN);
    v(10, r.M0);
    v(18, r.Cuc);
    v(22, r.Eccentricity);
    v(30, r.Cus);
    v(34, r.SqrtA);
    v(42, r.Toe);
    v(50, r.Cic);
    v(54, r.Omega0);
    v(62, r.Cis);
    v(66, r.I0);
    v(74, r.Crc);
    v(78, r.Omega);
    v(86, r.OmegaDot);
    v(94, r.IDot);
    v(102, r.Tgd);
    v(106, r.Toc);
    v(114, r.Af2);
    v(118, r.Af1);
    v(122, r.Af0);
    v(126, r.Ura);
    v(128, r.Iode);
}

// CarrierNumber takes a single byte, so X starts at 3; Age at 91 ends the record at 93.
template <class Record, class Visit> void GlonassFields(Record& r, Visit v) {
    v(0, r.System);
    v(1, r.Number);
    v(2, r.CarrierNumber);
    v(3, r.X);
    v(11, r.Y);
    v(19, r.Z);
    v(27, r.Vx);
    v(35, r.Vy);
    v(43, r.Vz);
    v(51, r.Ax);
    v(59, r.Ay);
    v(67, r.Az);
    v(75, r.TimeOfDay);
    v(83, r.Gamma);
    v(87, r.Tau);
    v(91, r.Age);
}

} // namespace

GpsEphemerisRecord GpsEphemerisRecord::Read(const FrameView& d) {
    return ReadRecord<GpsEphemerisRecord>(d, [](auto& r, auto v) { GpsFields(r, v); });
}

std::array<uint8_t, GpsEphemerisRecord::kWireSize> GpsEphemerisRecord::Wire() const {
    return WriteRecord<kWireSize>(*this, [](auto& r, auto v) { GpsFields(r, v); });
}

GlonassEphemerisRecord GlonassEphemerisRecord::Read(const FrameView& d) {
    return ReadRecord<GlonassEphemerisRecord>(d, [](auto& r, auto v) { GlonassFields(r, v); });
}

std::array<uint8_t, GlonassEphemerisRecord::kWireSize> GlonassEphemerisRecord::Wire() const {
    return WriteRecord<kWireSize>(*this, [](auto& r, auto v) { GlonassFields(r, v); });
}

GpsEphemerisRecord* EphemerisTables::GpsSlot(int number) {
    return record_fields::SlotOf(Gps, number);
}

GlonassEphemerisRecord* EphemerisTables::GlonassSlot(int number) {
    return record_fields::SlotOf(Glonass, number);
}

} // namespace zc
