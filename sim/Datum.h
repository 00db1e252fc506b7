// The receiver's user datums (request 0xA2, answer 0xA3): a set stores a datum under its number
// and is answered in full; a query of a stored number gets the stored datum, of any other number
// the number alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zc::sim {

namespace ids {
constexpr uint8_t kDatum = 0xA2;       // the number (query), or the 43-byte datum (set)
constexpr uint8_t kDatumAnswer = 0xA3; // the number alone, or the 43-byte datum
} // namespace ids

constexpr size_t kDatumBytes = 43; // number, nine f32 values, six bytes of name

// What the receiver keeps of each number: the datum as its set request carried it.
struct Datums {
    std::array<std::optional<std::vector<uint8_t>>, 256> stored{};
    bool operator==(const Datums&) const = default;
};

// 0xA2: one byte (query) or 43 bytes (set); anything else is not answered.
std::optional<std::vector<uint8_t>> datumRequest(Datums& d, const std::vector<uint8_t>& data);

} // namespace zc::sim
