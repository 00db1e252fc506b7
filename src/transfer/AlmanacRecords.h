// The almanac records that the 0x40 answer carries and the 0x20 upload sends: a GPS record of 60
// wire bytes and a GLONASS record of 42 (its f64 at offset 28 is not aligned). The structs hold
// the wire fields in wire order, unpacked; a read and a write convert every byte, so a record
// read and written again is the same bytes, Spare included. A slot is empty while its Number is
// 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Float80.h"
#include "transfer/RecordFields.h"

namespace zc {

// The satellite-system codes of the records' first byte.
inline constexpr uint8_t kSystemGps = 1;
inline constexpr uint8_t kSystemGlonass = 2;
struct GpsAlmanacRecord : WireRecord<GpsAlmanacRecord, 60> {
    uint8_t System = 0; // 0 in an empty slot
    uint8_t Number = 0;
    uint8_t Health = 0; // 0 healthy
    uint8_t Spare = 0;  // a second number byte, kept as received
    float Eccentricity = 0;
    float InclinationCorrection = 0;
    float RightAscensionRate = 0;
    double SqrtSemiMajorAxis = 0;
    float RightAscension = 0;
    float ArgumentOfPerigee = 0;
    float MeanAnomaly = 0;
    float Af0m = 0;
    float Af1 = 0;
    float Af0l = 0;
    Float80 TimeOfWeek;
    int16_t Week = 0;

    // The fields with their wire offsets, in wire order.
    template <class R, class Visit> static void Fields(R& r, Visit v) {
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
};

struct GlonassAlmanacRecord : WireRecord<GlonassAlmanacRecord, 42> {
    uint8_t System = 0;
    uint8_t Number = 0;
    uint8_t Health = 0;
    uint8_t CarrierNumber = 0;
    float TimeCorrection = 0;
    float AscendingNodeLongitude = 0;
    float InclinationCorrection = 0;
    float Eccentricity = 0;
    float ArgumentOfPerigee = 0;
    float AscendingNodeTime = 0;
    double DraconianPeriodCorrection = 0;
    float DraconianPeriodRate = 0;
    uint16_t DayNumber = 0;

    // The fields with their wire offsets, in wire order.
    template <class R, class Visit> static void Fields(R& r, Visit v) {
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
};

using AlmanacTables = SatelliteTables<GpsAlmanacRecord, GlonassAlmanacRecord>;

} // namespace zc
