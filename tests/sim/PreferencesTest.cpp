// The simulator's main preferences: the 0x51 layout and the 0x0D query and sets.
#include <gtest/gtest.h>

#include "sim/Preferences.h"
#include "sim/Wire.h"

using namespace zc::sim;

TEST(SimPreferences, QueryAndEachSetAnsweredWithTheSettingsAfterIt) {
    MainPreferences p;
    const auto q = mainPreferencesRequest(p, {});
    ASSERT_TRUE(q);
    EXPECT_EQ(q->size(), 11u); // L 15 / 19
    EXPECT_EQ(std::vector<uint8_t>(q->begin(), q->begin() + 7),
              (std::vector<uint8_t>{0, 0, 0, 5, 25, 200, 0}));
    EXPECT_EQ(getF32(&(*q)[7]), 1.0f);

    const struct {
        std::vector<uint8_t> request;
        MainPreferences after;
    } sets[] = {
        {{0x01, 0xF9}, {0, 249, 5, 25, 200, 1.0f}},
        {{0x02, 0x0A}, {10, 249, 5, 25, 200, 1.0f}},
        {{0x03, 10, 30, 0x96, 0x01}, {10, 249, 10, 30, 406, 1.0f}},
        {{0x04, 0x00, 0x00, 0x00, 0x3F}, {10, 249, 10, 30, 406, 0.5f}},
    };
    for (const auto& s : sets) {
        const auto answer = mainPreferencesRequest(p, s.request);
        EXPECT_EQ(p, s.after) << int(s.request[0]);
        EXPECT_EQ(answer, mainPreferencesData(s.after));
    }
    // A group with the wrong length or an unknown group is not answered and changes nothing.
    const MainPreferences before = p;
    for (const std::vector<uint8_t>& bad :
         std::vector<std::vector<uint8_t>>{{0x01}, {0x02, 1, 2}, {0x03, 1, 2, 3}, {0x05, 1}, {0}})
        EXPECT_FALSE(mainPreferencesRequest(p, bad));
    EXPECT_EQ(p, before);
}
