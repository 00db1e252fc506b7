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


struct GpsEphemerisRecord : WireRecord<GpsEphemerisRecord, 130> {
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

    // The fields with their wire offsets, in wire order.
    template <class R, class Visit> static void Fields(R& r, Visit v) {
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
};

struct GlonassEphemerisRecord : WireRecord<GlonassEphemerisRecord, 93> {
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

    // The fields with their wire offsets, in wire order.
    template <class R, class Visit> static void Fields(R& r, Visit v) {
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
};

using EphemerisTables = SatelliteTables<GpsEphemerisRecord, GlonassEphemerisRecord>;

} // namespace zc
