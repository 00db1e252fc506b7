/*
 * Stores or looks up user datums in the caller's Datums, telling a set from a query by length
 * alone.
 */
#include "sim/Datum.h"

namespace zc::sim {

std::optional<std::vector<uint8_t>> datumRequest(Datums& d, const std::vector<uint8_t>& data) {
    if (data.size() == kDatumBytes) {
        // The number is one byte and there are 256 slots, so the index needs no check.
        d.stored[data[0]] = data;
        return data;
    }
    if (data.size() != 1)
        return std::nullopt;
    if (const auto& datum = d.stored[data[0]])
        return *datum;
    return data;
}

} // namespace zc::sim
