// The receiver's ephemerides (request 0x19, answer 0x49). The request FF 01 is answered with one
// 0x49 per stored satellite (GPS 130 bytes, GLONASS 93), GPS first, in satellite order; FF 00
// ends the stream and is not answered. A request that carries a whole record is an upload: the
// record is stored under its number, logged and echoed as it came.
//
// For the tests of pacing: one satellite's uploads can be ignored (neither stored nor echoed).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zc::sim {

namespace ids {
constexpr uint8_t kEphemerisRequest = 0x19;
constexpr uint8_t kEphemerisAnswer = 0x49;
} // namespace ids

constexpr size_t kGpsEphemerisBytes = 130;
constexpr size_t kGlonassEphemerisBytes = 93;

struct Ephemeris {
    // The records by satellite number - 1, as their wire bytes.
    std::array<std::optional<std::vector<uint8_t>>, 32> gps{};
    std::array<std::optional<std::vector<uint8_t>>, 24> glonass{};
    // System and number of a satellite whose uploads go unanswered.
    std::optional<std::pair<uint8_t, uint8_t>> ignoredUpload;
    // Every upload received, whole, oldest first.
    std::vector<std::vector<uint8_t>> uploads;

    // The default: GPS 1, 5, 16 (a 0x10 in the number byte) and 32, GLONASS 1, 7 (carrier
    // number -7) and 24.
    static Ephemeris Default();
};

// Deterministic records of a satellite: every field distinct, f32 and f64 values of few digits.
std::vector<uint8_t> gpsEphemerisRecord(uint8_t number);
std::vector<uint8_t> glonassEphemerisRecord(uint8_t number, int8_t carrier);

// 0x19: the answers' data, in order (none for FF 00, an ignored upload or another request).
std::vector<std::vector<uint8_t>> ephemerisRequest(Ephemeris& e, const std::vector<uint8_t>& data);

} // namespace zc::sim
