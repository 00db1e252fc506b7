/*
 * Builds the answer to a main-preferences request and applies the one group of settings that a
 * request may carry. A request is checked as a whole before the first assignment, so a refused one
 * leaves the settings untouched.
 */
#include "sim/Preferences.h"

#include "sim/Wire.h"

namespace zc::sim {

std::vector<uint8_t> mainPreferencesData(const MainPreferences& p) {
    std::vector<uint8_t> d{p.navSystems, 0, p.datum, p.elevationMask, p.minSnr};
    putU16(d, p.rmsMask);
    putF32(d, p.filtration);
    return d;
}

std::optional<std::vector<uint8_t>> mainPreferencesRequest(MainPreferences& p,
                                                           const std::vector<uint8_t>& data) {
    if (!data.empty()) {
        // The length is chosen before the group is checked: 0x05 gets 5 here and is refused by the
        // next line.
        const size_t size = data[0] == 0x01 || data[0] == 0x02 ? 2 : 5;
        if (data[0] < 0x01 || data[0] > 0x04 || data.size() != size)
            return std::nullopt;
        switch (data[0]) {
        case 0x01:
            p.datum = data[1];
            break;
        case 0x02:
            p.navSystems = data[1];
            break;
        case 0x03:
            p.elevationMask = data[1];
            p.minSnr = data[2];
            p.rmsMask = getU16(&data[3]);
            break;
        default:
            p.filtration = getF32(&data[1]);
            break;
        }
    }
    return mainPreferencesData(p);
}

} // namespace zc::sim
