// The receiver's almanac (request 0x20, answer 0x40). A request of two bytes (system 1 GPS or 2
// GLONASS, satellite number) is answered with the stored record of that satellite (60 bytes for
// GPS, 42 for GLONASS) or, when it has none, with the two bytes of the request. A request that
// carries a whole record is an upload: the record is stored under its number, logged, and echoed
// (or answered with its system and number alone when uploads are echoed short).
//
// For the tests of pacing: one satellite can be silenced (never answered, neither its request
// nor its upload), and every request can be left unanswered for its first n sends.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zc::sim {

namespace ids {
constexpr uint8_t kAlmanacRequest = 0x20;
constexpr uint8_t kAlmanacAnswer = 0x40;
} // namespace ids

constexpr size_t kGpsAlmanacBytes = 60;
constexpr size_t kGlonassAlmanacBytes = 42;

struct Almanac {
    // The records by satellite number - 1, as their wire bytes.
    std::array<std::optional<std::vector<uint8_t>>, 32> gps{};
    std::array<std::optional<std::vector<uint8_t>>, 24> glonass{};
    // System and number of a satellite that is never answered.
    std::optional<std::pair<uint8_t, uint8_t>> silent;
    // Each request (and upload) is answered only when it comes for the (n + 1)-th time in a row.
    int answerAfterRepeats = 0;
    // Uploads are answered with their system and number instead of the record.
    bool shortUploadEcho = false;
    // Every upload received, whole, oldest first.
    std::vector<std::vector<uint8_t>> uploads;
    // Sends of the current request of each satellite that went unanswered.
    std::map<std::pair<uint8_t, uint8_t>, int> unanswered;

    // The default: GPS 1, 2, 3, 7, 16 (a 0x10 in every number byte) and 32, GLONASS 1, 2, 16
    // and 24; GPS 3 and GLONASS 2 unhealthy.
    static Almanac Default();
};

// Deterministic records of a satellite: every field distinct, the f64 and Float80 values exact.
std::vector<uint8_t> gpsAlmanacRecord(uint8_t number, uint8_t health);
std::vector<uint8_t> glonassAlmanacRecord(uint8_t number, uint8_t health);

// 0x20: the answer's data, or nothing (silenced, not yet answered, or not an almanac request).
std::optional<std::vector<uint8_t>> almanacRequest(Almanac& a, const std::vector<uint8_t>& data);

} // namespace zc::sim
