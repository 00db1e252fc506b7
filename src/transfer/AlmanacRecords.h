// The almanac records that the 0x40 answer carries and the 0x20 upload sends: a GPS record of 60
// wire bytes and a GLONASS record of 42 (its f64 at offset 28 is not aligned). The structs hold
// the wire fields in wire order, unpacked; a read and a write convert every byte, so a record
// read and written again is the same bytes, Spare included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Float80.h"

namespace zc {

class FrameView;

// The satellite-system codes of the records' first byte.
inline constexpr uint8_t kSystemGps = 1;
inline constexpr uint8_t kSystemGlonass = 2;
// The satellites the tables have slots (and lamps) for.
inline constexpr int kGpsSatellites = 32;
inline constexpr int kGlonassSatellites = 24;

struct GpsAlmanacRecord {
    static constexpr size_t kWireSize = 60;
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

    // The record from the first 60 bytes of the view (a shorter view leaves the missing fields 0).
    static GpsAlmanacRecord Read(const FrameView& d);
    std::array<uint8_t, kWireSize> Wire() const;
};

struct GlonassAlmanacRecord {
    static constexpr size_t kWireSize = 42;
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

    static GlonassAlmanacRecord Read(const FrameView& d);
    std::array<uint8_t, kWireSize> Wire() const;
};

// The two tables: slot n - 1 holds satellite n; a slot whose Number is 0 is empty.
struct AlmanacTables {
    std::array<GpsAlmanacRecord, kGpsSatellites> Gps{};
    std::array<GlonassAlmanacRecord, kGlonassSatellites> Glonass{};

    void Clear() { *this = AlmanacTables{}; }
    // The slot of a satellite number, or null when the number has none (GPS 1..32, GLONASS
    // 1..24): nothing outside the tables is ever written.
    GpsAlmanacRecord* GpsSlot(int number);
    GlonassAlmanacRecord* GlonassSlot(int number);
};

} // namespace zc
