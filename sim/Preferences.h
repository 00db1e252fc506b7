// The receiver's main preferences (request 0x0D, answer 0x51): navigation-system set, datum,
// elevation mask, minimum SNR, RMS mask and filtration factor, and how a request reads and sets
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zc::sim {

namespace ids {
constexpr uint8_t kMainPreferences = 0x0D;       // Q, or one group: 01 datum, 02 systems,
                                                 // 03 masks, 04 filtration
constexpr uint8_t kMainPreferencesAnswer = 0x51; // 11 bytes
} // namespace ids

struct MainPreferences {
    uint8_t navSystems = 0; // GPS and GLONASS
    uint8_t datum = 0;      // WGS-84
    uint8_t elevationMask = 5;
    uint8_t minSnr = 25;
    uint16_t rmsMask = 200;
    float filtration = 1.0f;
    bool operator==(const MainPreferences&) const = default;
};

// 0x51: systems, reserved (0), datum, elevation, SNR, RMS u16, filtration f32.
std::vector<uint8_t> mainPreferencesData(const MainPreferences& p);
// 0x0D: a query (no data) or one group set with its exact data length (2, 2, 5, 5 bytes);
// answered with the settings after the set. Anything else is not answered and changes nothing.
std::optional<std::vector<uint8_t>> mainPreferencesRequest(MainPreferences& p,
                                                           const std::vector<uint8_t>& data);

} // namespace zc::sim
