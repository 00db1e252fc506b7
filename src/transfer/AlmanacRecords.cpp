/*
 * Maps the almanac records to and from their wire bytes. Read and Wire hand a field list to the
 * shared record helpers with a visitor that handles one field at a time, so an offset is corrected
 * for both directions at once.
 */
#include "transfer/AlmanacRecords.h"

#include "transfer/RecordFields.h"

namespace zc {

using record_fields::ReadRecord;
using record_fields::WriteRecord;

namespace {

// Each record's fields with their wire offsets, in wire order: the one list that both the read
// and the write go through.
template <class Record, class Visit> void GpsFields(Record& r, Visit v) {
    // Record is a template parameter so that the list also accepts the const record that Wire
    // passes.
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
    // The 80-bit value fills bytes 48 to 57, hence Week at 58 and a record end at 60.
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
    // Eight bytes wide, so the next field starts at 36.
    v(28, r.DraconianPeriodCorrection);
    v(36, r.DraconianPeriodRate);
    v(40, r.DayNumber);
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

// The pointer leads into the table itself, so writing through it changes the slot; callers must
// check for null.
GpsAlmanacRecord* AlmanacTables::GpsSlot(int number) {
    return record_fields::SlotOf(Gps, number);
}

GlonassAlmanacRecord* AlmanacTables::GlonassSlot(int number) {
    return record_fields::SlotOf(Glonass, number);
}

} // namespace zc
