// The ephemeris records that the 0x49 answer carries and the 0x19 upload sends: a GPS record of
// 130 wire bytes and a GLONASS record of 93 (its f64 values from offset 3 on are not aligned).
// The structs hold the wire fields in wire order, unpacked; no value is scaled anywhere. A record
// read and written again is the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "transfer/AlmanacRecords.h"

namespace zc {

class FrameView;

struct GpsEphemerisRecord {
    static constexpr size_t kWireSize = 130;
    uint8_t System = 0; // 0 in an empty slot
    uint8_t Number = 0;
    float Crs = 0;
    float DeltaN = 0;
    double M0 = 0;
    float Cuc = 0;
    double Eccentricity = 0;
    float Cus = 0;
    double SqrtA = 0;
    double Toe = 0;
    float Cic = 0;
    double Omega0 = 0;
    float Cis = 0;
    double I0 = 0;
    float Crc = 0;
    double Omega = 0;
    double OmegaDot = 0;
    double IDot = 0;
    float Tgd = 0;
    double Toc = 0; // ms
    float Af2 = 0;  // ms/ms2
    float Af1 = 0;  // ms/ms
    float Af0 = 0;  // ms
    uint16_t Ura = 0;
    uint16_t Iode = 0;

    static GpsEphemerisRecord Read(const FrameView& d);
    std::array<uint8_t, kWireSize> Wire() const;
};

struct GlonassEphemerisRecord {
    static constexpr size_t kWireSize = 93;
    uint8_t System = 0;
    uint8_t Number = 0;
    int8_t CarrierNumber = 0;
    double X = 0;
    double Y = 0;
    double Z = 0;
    double Vx = 0;
    double Vy = 0;
    double Vz = 0;
    double Ax = 0;
    double Ay = 0;
    double Az = 0;
    double TimeOfDay = 0;
    float Gamma = 0;
    float Tau = 0;
    uint16_t Age = 0;

    static GlonassEphemerisRecord Read(const FrameView& d);
    std::array<uint8_t, kWireSize> Wire() const;
};

// The two tables: slot n - 1 holds satellite n; a slot whose Number is 0 is empty.
struct EphemerisTables {
    std::array<GpsEphemerisRecord, kGpsSatellites> Gps{};
    std::array<GlonassEphemerisRecord, kGlonassSatellites> Glonass{};

    void Clear() { *this = EphemerisTables{}; }
    // The slot of a satellite number, or null when the number has none: nothing outside the
    // tables is ever written.
    GpsEphemerisRecord* GpsSlot(int number);
    GlonassEphemerisRecord* GlonassSlot(int number);
};

} // namespace zc
