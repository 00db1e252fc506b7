// The simulator's user datums: a set is stored and echoed, a query gets the stored datum or the
// number alone, and other lengths are not answered.
#include <gtest/gtest.h>

#include "sim/Datum.h"

using namespace zc::sim;

TEST(SimDatum, SetStoresAndEchoesAQueryGetsTheStoredDatumOrTheNumberAlone) {
    Datums d;
    EXPECT_EQ(datumRequest(d, {7}), (std::vector<uint8_t>{7})) << "nothing stored yet";

    std::vector<uint8_t> datum(kDatumBytes, 0);
    datum[0] = 7;
    datum[1] = 0x3F; // something in the first value
    datum[37] = 'U';
    EXPECT_EQ(datumRequest(d, datum), datum);
    EXPECT_EQ(datumRequest(d, {7}), datum);
    EXPECT_EQ(datumRequest(d, {8}), (std::vector<uint8_t>{8})) << "another number";

    // A later set of the same number replaces the stored one.
    datum[37] = 'V';
    datumRequest(d, datum);
    EXPECT_EQ(datumRequest(d, {7}), datum);

    const Datums before = d;
    for (size_t size : {size_t{0}, size_t{2}, kDatumBytes - 1, kDatumBytes + 1})
        EXPECT_FALSE(datumRequest(d, std::vector<uint8_t>(size, 7))) << size << " bytes";
    EXPECT_EQ(d, before);
}
