// The datum answer 0xA3: the full form fills the answer group and shows it, the number alone
// empties the values and keeps the rest; other lengths are counted and change nothing.
#include <gtest/gtest.h>

#include "DecoderFixture.h"
#include "dialogs/Packeta2_a3.h"

using zc::test::Bytes;
using zc::test::DecoderFixture;

namespace {

// The answer carries these as f32, so the texts below are the nearest float with six decimals:
// -141.27 comes back as -141.270004, and 0.0048077 rounds to 0.004808.
const float kValues[9] = {-108.0f, 0.0048077f, 23.92f, -141.27f, -80.9f,
                          0.0f,    -0.35f,     -0.82f, -0.12f};
const char* const kValueTexts[9] = {"-108.000000", "0.004808",   "23.920000",
                                    "-141.270004", "-80.900002", "0.000000",
                                    "-0.350000",   "-0.820000",  "-0.120000"};

// The full answer: number, the nine values, the six name bytes as given.
Bytes FullAnswer(uint8_t number, const Bytes& name) {
    // One number byte, nine values of 4 bytes and the name make 1 + 36 + 6 = 43 data bytes, L 47.
    // The name is appended without padding, so callers must pass exactly six bytes to keep that
    // length.
    Bytes d = {number};
    for (float v : kValues)
        zc::test::PutF32(d, v);
    d.insert(d.end(), name.begin(), name.end());
    return d;
}

} // namespace

TEST(DatumAnswer, FullAnswerFillsAndShowsTheGroupWithAndWithoutTheBlock) {
    const struct {
        const char* what;
        Bytes name;
        bool crc; // L 51
        // The text stops at the first zero byte, so a name starting with zero shows nothing;
        // without a zero it ends at the sixth byte.
        const char* shown;
    } cases[] = {
        {"a short name, zero bytes after it", {'U', 'S', 'E', 'R', 0, 0}, false, "USER"},
        {"the same at L 51", {'U', 'S', 'E', 'R', 0, 0}, true, "USER"},
        {"six letters, no terminator", {'A', 'B', 'C', 'D', 'E', 'F'}, false, "ABCDEF"},
        {"a zero first byte", {0, 'X', 'Y', 0, 0, 0}, false, ""},
        {"code page 1251", {0xCC, 0xEE, 0xF1, 0xEA, 0xE2, 0xE0}, true, "Москва"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DecoderFixture f;
        zc::Packeta2_a3Form* d = f.forms->Packeta2_a3;
        // isVisibleTo asks whether the group would show if the dialog did, so it works while the
        // dialog stays hidden. The group has to start hidden, or the later check would prove
        // nothing.
        ASSERT_FALSE(d->GroupBox2->isVisibleTo(d));
        f.Decode(0xA3, FullAnswer(250, c.name), c.crc, c.crc);
        EXPECT_EQ(f.Errors(), 0u);
        EXPECT_EQ(d->LabeledEdit3->text(), "250");
        for (int row = 1; row <= 9; ++row)
            EXPECT_EQ(d->StringGrid3->Cell(1, row), kValueTexts[row - 1]) << "row " << row;
        EXPECT_EQ(d->LabeledEdit1->text(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(d->GroupBox2->isVisibleTo(d));
        EXPECT_FALSE(d->isVisible()) << "written while the dialog is hidden";
    }
}

TEST(DatumAnswer, NumberAloneEmptiesTheValuesAndKeepsTheNameAndTheGroup) {
    for (bool afterFull : {true, false}) {
        SCOPED_TRACE(afterFull ? "after a full answer" : "as the first answer");
        DecoderFixture f;
        zc::Packeta2_a3Form* d = f.forms->Packeta2_a3;
        if (afterFull)
            f.Decode(0xA3, FullAnswer(250, {'U', 'S', 'E', 'R', 0, 0}));
        f.Decode(0xA3, {3}, afterFull, afterFull); // L 5, or 9 with the block
        EXPECT_EQ(f.Errors(), 0u);
        EXPECT_EQ(d->LabeledEdit3->text(), "3");
        for (int row = 1; row <= 9; ++row)
            EXPECT_EQ(d->StringGrid3->Cell(1, row), "") << "row " << row;
        EXPECT_EQ(d->LabeledEdit1->text(), afterFull ? "USER" : "");
        // The number alone does not change visibility: a group not yet shown stays hidden, and one
        // shown by a full answer stays shown.
        EXPECT_EQ(d->GroupBox2->isVisibleTo(d), afterFull);
    }
}

TEST(DatumAnswer, ANotFiniteValueKeepsItsCell) {
    DecoderFixture f;
    zc::Packeta2_a3Form* d = f.forms->Packeta2_a3;
    // Fills the cells first, so that a kept text can be told from an emptied one.
    f.Decode(0xA3, FullAnswer(1, {0, 0, 0, 0, 0, 0}));
    Bytes nan = FullAnswer(2, {0, 0, 0, 0, 0, 0});
    // Bytes 1 to 4 hold the first value, low byte first: 00 00 C0 7F is 0x7FC00000, a NaN.
    for (size_t i = 1; i <= 4; ++i)
        nan[i] = i < 3 ? 0x00 : i == 3 ? 0xC0 : 0x7F; // f32 NaN as da
    f.Decode(0xA3, nan);
    EXPECT_EQ(d->StringGrid3->Cell(1, 1), kValueTexts[0]);
    EXPECT_EQ(d->StringGrid3->Cell(1, 2), kValueTexts[1]);
}

TEST(DatumAnswer, AnotherLengthIsAnErrorAndChangesNothing) {
    const Bytes full = zc::test::StoredFrame(0xA3, FullAnswer(250, {'U', 0, 0, 0, 0, 0}), false);
    const Bytes alone = zc::test::StoredFrame(0xA3, {3}, false);
    // The frames have L 46, 48, 6 and 4; the last has no number byte.
    for (const Bytes& frame :
         {zc::test::ResizedByOne(full, -1), zc::test::ResizedByOne(full, +1),
          zc::test::ResizedByOne(alone, +1), zc::test::StoredFrame(0xA3, {}, false)}) {
        SCOPED_TRACE(testing::Message() << "L " << frame.size());
        DecoderFixture f;
        const auto before = f.Written();
        f.Decode(frame);
        EXPECT_EQ(f.Errors(), 1u);
        EXPECT_EQ(f.Written(), before);
    }
}
