// The simulator's answer to the position entry request: 0x89 echoes the three lengths it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "sim/Answers.h"

using namespace zc::sim;

TEST(SimAnswers, PositionEntryIsEchoedAtItsThreeLengthsAndNotAnsweredAtOthers) {
    const auto rows = settingRequests();
    // The row is looked up by its request number, so the order of the table does not matter.
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [](const SettingRequest& r) { return r.request == 0x32; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->answer, 0x89);
    // The list takes the neighbours of the accepted lengths and also empty data, which is not
    // answered either.
    for (size_t size : {0u, 27u, 28u, 29u, 40u, 41u, 63u, 64u, 65u}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> data(size);
        // The bytes count up from 1 and do not repeat within 65, so a lost or moved byte would
        // show in the echo.
        std::iota(data.begin(), data.end(), uint8_t{1});
        Receiver r;
        const auto answer = row->handle(r, data);
        if (size == 28 || size == 40 || size == 64)
            EXPECT_EQ(answer, data);
        else
            EXPECT_FALSE(answer.has_value());
    }
}
