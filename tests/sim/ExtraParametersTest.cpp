// The simulator's extended parameters: what a query and a set of 0xD7 answer and store.
#include <gtest/gtest.h>

#include "sim/ExtraParameters.h"

using namespace zc::sim;
using V = std::vector<uint8_t>;

TEST(SimExtraParameters, QueriesAndSetsAnswerTheCurrentValue) {
    ExtraParameters p;
    const struct {
        V request;
        std::optional<V> answer;
    } steps[] = {
        {{2}, V{2, 0}},                           // not stored: zeros of its size
        {{2, 100}, V{2, 100}},                    // a set is answered with the new value
        {{2}, V{2, 100}},                         // and kept
        {{2, 1, 2}, std::nullopt},                // a value of another size changes nothing
        {{2}, V{2, 100}},
        {{100}, V{100, 0, 0, 0, 0, 0, 0}},        // the answer-only parameter is answered too
        {{12}, std::nullopt},                     // no such parameter
        {{}, std::nullopt},
        {{15, 1, 0, 0, 1, 0}, V{15, 1, 0, 0, 1, 0}},
    };
    for (const auto& s : steps)
        EXPECT_EQ(extraParametersRequest(p, s.request), s.answer)
            << (s.request.empty() ? -1 : int(s.request[0]));
}
