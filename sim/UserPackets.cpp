/*
 * Finds the request id in the map and hands back a copy of its answer.
 */
#include "sim/UserPackets.h"

namespace zc::sim {

std::optional<UserPacketAnswer> userPacketAnswer(const UserPackets& p, uint8_t request) {
    const auto it = p.answers.find(request);
    if (it == p.answers.end())
        return std::nullopt;
    return it->second;
}

} // namespace zc::sim
