// Answers to requests the receiver knows only because a test told it of them: a request id
// gets a given answer id and data, whatever data the request carries.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace zc::sim {

struct UserPacketAnswer {
    uint8_t answer = 0;
    std::vector<uint8_t> data;
    bool operator==(const UserPacketAnswer&) const = default;
};

struct UserPackets {
    std::map<uint8_t, UserPacketAnswer> answers; // by request id
    bool operator==(const UserPackets&) const = default;
};

// The answer to a request of this id, or none for an id no test told of.
std::optional<UserPacketAnswer> userPacketAnswer(const UserPackets& p, uint8_t request);

} // namespace zc::sim
