/*
 * Makes repeatable ephemeris records and serves them from a store kept per satellite. An upload is
 * a whole record, recognised by its length, which passes the ignore check, is logged, stored and
 * then echoed. Records stay in wire form throughout, so nothing is decoded on the way in or out.
 */
#include "sim/Ephemeris.h"

#include "sim/Wire.h"

namespace zc::sim {

// The fields add up to 130 bytes: 2 of header, eleven f32, ten f64 and two u16. ephemerisRequest
// tells the systems apart by this length, so a field added here must be matched in
// kGpsEphemerisBytes.
std::vector<uint8_t> gpsEphemerisRecord(uint8_t number) {
    std::vector<uint8_t> d = {1, number};
    const double n = number;
    putF32(d, float(-41.25 + n));          // Crs
    putF32(d, float(4.5e-9 * n));          // DeltaN
    putF64(d, 0.625 - n / 64);             // M0
    putF32(d, float(-2.125e-6 * n));       // Cuc
    putF64(d, 0.0035 + n / 1e5);           // eccentricity
    putF32(d, float(7.5e-6 + n / 1e7));    // Cus
    putF64(d, 5153.5 + n / 8);             // square root of the semi-major axis
    putF64(d, 345600.0 + 16 * n);          // Toe
    putF32(d, float(1.5e-7 * n));          // Cic
    putF64(d, -2.75 + n / 32);             // Omega0
    putF32(d, float(-3.25e-8 * n));        // Cis
    putF64(d, 0.96875 + n / 1024);         // I0
    putF32(d, float(212.5 + n));           // Crc
    putF64(d, 1.125 - n / 16);             // Omega
    putF64(d, -8.0e-9 * n);                // OmegaDot
    putF64(d, 2.5e-10 * n);                // IDot
    putF32(d, float(-1.0e-8 * n));         // Tgd
    putF64(d, 345600000.0 + 1000 * n);     // Toc, ms
    putF32(d, 0.0f);                       // Af2
    putF32(d, float(-1.25e-11 * n));       // Af1
    putF32(d, float(3.75e-4 - n / 1e6));   // Af0
    // The fraction is dropped: satellite 5 gives 0, satellite 16 gives 2.
    putU16(d, uint16_t(n / 8));            // URA
    putU16(d, uint16_t(40 + number));      // IODE
    return d;
}

// The 93 bytes are 3 of header, ten f64, two f32 and one u16. The signed carrier is sent as its
// two's complement byte, -7 as 0xF9.
std::vector<uint8_t> glonassEphemerisRecord(uint8_t number, int8_t carrier) {
    std::vector<uint8_t> d = {2, number, uint8_t(carrier)};
    const double n = number;
    putF64(d, -14237.25 + 512 * n);  // X
    putF64(d, 8123.5 - 256 * n);     // Y
    putF64(d, 19876.125 + 64 * n);   // Z
    putF64(d, 1.5 - n / 32);         // Vx
    putF64(d, -2.25 + n / 16);       // Vy
    putF64(d, 0.75 + n / 64);        // Vz
    putF64(d, 1.25e-9 * n);          // Ax
    putF64(d, -2.5e-9 * n);          // Ay
    putF64(d, 3.75e-9 * n);          // Az
    putF64(d, 43200.0 + 900 * n);    // time of day
    putF32(d, float(1.5e-12 * n));   // gamma
    putF32(d, float(-2.5e-5 * n));   // tau
    putU16(d, uint16_t(number % 5)); // age
    return d;
}

Ephemeris Ephemeris::Default() {
    Ephemeris e;
    for (uint8_t n : {1, 5, 16, 32})
        e.gps[n - 1] = gpsEphemerisRecord(n);
    // Apart from satellite 7, the carrier is the number modulo 7, so 1 gets 1 and 24 gets 3.
    for (uint8_t n : {1, 7, 24})
        e.glonass[n - 1] = glonassEphemerisRecord(n, n == 7 ? -7 : int8_t(n % 7));
    return e;
}

namespace {

template <size_t N>
void Store(std::array<std::optional<std::vector<uint8_t>>, N>& table,
           const std::vector<uint8_t>& record) {
    // Numbers start at 1 and slots at 0. A number outside the table is not stored, though the
    // caller still logs and echoes the upload.
    if (record[1] >= 1 && record[1] <= N)
        table[record[1] - 1] = record;
}

} // namespace

std::vector<std::vector<uint8_t>> ephemerisRequest(Ephemeris& e, const std::vector<uint8_t>& data) {
    std::vector<std::vector<uint8_t>> answers;
    if (data == std::vector<uint8_t>{0xFF, 0x01}) {
        for (const auto& r : e.gps)
            if (r)
                answers.push_back(*r);
        for (const auto& r : e.glonass)
            if (r)
                answers.push_back(*r);
        return answers;
    }
    // FF 00 is only two bytes long, so it fails both length checks and gets the empty answer.
    const bool gps = data.size() == kGpsEphemerisBytes;
    if (!gps && data.size() != kGlonassEphemerisBytes)
        return answers;
    // This comes before the log, so an ignored upload leaves no trace in uploads either.
    if (e.ignoredUpload == std::pair<uint8_t, uint8_t>{uint8_t(gps ? 1 : 2), data[1]})
        return answers;
    e.uploads.push_back(data);
    if (gps)
        Store(e.gps, data);
    else
        Store(e.glonass, data);
    answers.push_back(data);
    return answers;
}

} // namespace zc::sim
