// The receiver's extended parameters (request 0xD7, answer 0xE7): one stored value per parameter
// id, and how a query or a set reads and changes them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace zc::sim {

namespace ids {
constexpr uint8_t kExtraParameters = 0xD7;       // id (query), or id and new value (set)
constexpr uint8_t kExtraParametersAnswer = 0xE7; // id and current value
} // namespace ids

// The value bytes of a parameter id (after the id), 0 for an id the receiver does not know.
size_t extraParameterSize(uint8_t id);

struct ExtraParameters {
    // The values by id; an id not stored reads as zeros of its size.
    std::map<uint8_t, std::vector<uint8_t>> values;
    std::vector<uint8_t> value(uint8_t id) const;
    bool operator==(const ExtraParameters&) const = default;
};

// 0xD7: a query (the id alone, id 100 included) or a set (the id with a value of its exact
// size) is answered with the id and the current value; an unknown id or a value of another
// size is not answered and changes nothing.
std::optional<std::vector<uint8_t>> extraParametersRequest(ExtraParameters& p,
                                                           const std::vector<uint8_t>& data);

} // namespace zc::sim
