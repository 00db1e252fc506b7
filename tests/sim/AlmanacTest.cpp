/*
 * Checks how the simulator answers almanac requests. A two-byte message, system and satellite
 * number, asks for a record; a longer one uploads a record, which is stored in the Almanac and
 * logged. The same object carries the settings that shorten, withhold or delay answers, so the
 * order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "sim/Almanac.h"

namespace zc::sim {
namespace {

TEST(SimAlmanac, RequestsAreAnsweredWithTheRecordOrTheRequest) {
    Almanac a = Almanac::Default();
    EXPECT_EQ(almanacRequest(a, {1, 16}), gpsAlmanacRecord(16, 0));
    EXPECT_EQ(almanacRequest(a, {2, 2}), glonassAlmanacRecord(2, 4));
    // Satellite 4 has no record in the default almanac, so the request itself comes back.
    EXPECT_EQ(almanacRequest(a, {1, 4}), (std::vector<uint8_t>{1, 4}));
    EXPECT_EQ(almanacRequest(a, {1, 0}), (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(almanacRequest(a, {3, 200}), (std::vector<uint8_t>{3, 200}));
    EXPECT_EQ(gpsAlmanacRecord(1, 0).size(), kGpsAlmanacBytes);
    EXPECT_EQ(glonassAlmanacRecord(1, 0).size(), kGlonassAlmanacBytes);
    EXPECT_FALSE(almanacRequest(a, {1}));
}

TEST(SimAlmanac, UploadsAreStoredLoggedAndEchoed) {
    Almanac a;
    const auto gps = gpsAlmanacRecord(9, 1);
    EXPECT_EQ(almanacRequest(a, gps), gps);
    EXPECT_EQ(a.gps[8], gps);
    a.shortUploadEcho = true;
    const auto glonass = glonassAlmanacRecord(24, 0);
    // The short echo is the first two bytes only.
    EXPECT_EQ(almanacRequest(a, glonass), (std::vector<uint8_t>{2, 24}));
    EXPECT_EQ(a.glonass[23], glonass);
    auto outside = gpsAlmanacRecord(33, 0);
    EXPECT_TRUE(almanacRequest(a, outside)); // echoed, stored nowhere
    EXPECT_EQ(a.uploads, (std::vector<std::vector<uint8_t>>{gps, glonass, outside}));
}

TEST(SimAlmanac, ASilentSatelliteAndLateAnswers) {
    Almanac a = Almanac::Default();
    a.silent = std::pair<uint8_t, uint8_t>{1, 7};
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(almanacRequest(a, {1, 7}));
    // Two requests go unanswered, the third gets its answer, and the count starts over.
    a.answerAfterRepeats = 2;
    EXPECT_FALSE(almanacRequest(a, {1, 1}));
    EXPECT_FALSE(almanacRequest(a, {1, 1}));
    EXPECT_TRUE(almanacRequest(a, {1, 1}));
    EXPECT_FALSE(almanacRequest(a, {1, 1})); // the next request waits again
}

} // namespace
} // namespace zc::sim
