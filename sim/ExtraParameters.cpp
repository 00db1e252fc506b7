/*
 * Answers queries and sets of extended parameters, with the size table deciding which ids exist
 * and how long a value must be.
 */
#include "sim/ExtraParameters.h"

namespace zc::sim {

size_t extraParameterSize(uint8_t id) {
    switch (id) {
    case 1:
        return 4;
    case 2:
    case 10:
    case 11:
    case 17:
    case 18:
    case 19:
        return 1;
    case 3:
    case 4:
    case 7:
    case 8:
    case 14:
        return 2;
    case 5:
    case 100:
        return 6;
    case 6:
    case 16:
        return 8;
    case 9:
        return 3;
    case 15:
        return 5;
    default:
        return 0;
    }
}

std::vector<uint8_t> ExtraParameters::value(uint8_t id) const {
    const auto it = values.find(id);
    return it != values.end() ? it->second : std::vector<uint8_t>(extraParameterSize(id), 0);
}

std::optional<std::vector<uint8_t>> extraParametersRequest(ExtraParameters& p,
                                                           const std::vector<uint8_t>& data) {
    if (data.empty())
        return std::nullopt;
    const uint8_t id = data[0];
    const size_t size = extraParameterSize(id);
    // Size 0 doubles as the mark of an unknown id, so a known parameter must have at least one
    // byte.
    if (size == 0)
        return std::nullopt;
    // The id byte comes on top of the value: id 5, with a 6-byte value, is set by exactly 7 bytes.
    if (data.size() == 1 + size)
        p.values[id].assign(data.begin() + 1, data.end());
    else if (data.size() != 1)
        return std::nullopt;
    std::vector<uint8_t> answer = {id};
    // Read after the set, so the answer already carries the new value; an id not yet set gives
    // zeros.
    const std::vector<uint8_t> v = p.value(id);
    answer.insert(answer.end(), v.begin(), v.end());
    return answer;
}

} // namespace zc::sim
