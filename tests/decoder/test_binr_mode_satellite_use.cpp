// The BINR mode answer 0xC2 (the dialog's texts and the link's CRC mode; Russian takes only the
// words 0 to 14 that are even) and the satellite use answer 0x47 (triples addressing the grid).
#include <gtest/gtest.h>

#include "DecoderFixture.h"
#include "dialogs/Packet12_47.h"
#include "dialogs/PacketB2_C2.h"

using zc::test::Bytes;
using zc::test::DecoderFixture;
using zc::test::kEnglishIni;
using zc::test::kRussianIni;

namespace {

const char* const kWarning = "Не правильное слово состояния!";

} // namespace

// The word is read bit by bit: bit 1 is the CRC, bit 2 picks ellipsoid over geoid and bit 3 picks
// XYZ over BLH. So 10, binary 1010, gives ON, Geoide, XYZ. English ignores the other bits, reading
// 3 as 2 and 16 as 0, while Russian refuses both words.
TEST(BinrModeAnswer, WordsInBothLanguages) {
    const struct {
        bool english;
        uint16_t word;
        bool crcBlock; // the frame carries the block (L 10)
        bool crcModeBefore;
        const char* texts[3]; // null: the warning, nothing written
        // An accepted word sets this from its bit 1, whatever the mode was before. A refused word
        // leaves the earlier mode, so Russian 16 expects 1 and Russian 3 expects 0.
        uint8_t crcModeAfter;
    } cases[] = {
        {true, 2, false, false, {"ON", "Geoide", "BLH"}, 1},
        {false, 2, false, false, {"Разрешена", "Над геоидом", "Геодезические"}, 1},
        {true, 3, false, false, {"ON", "Geoide", "BLH"}, 1},
        {false, 3, false, false, {nullptr}, 0},
        {true, 10, false, false, {"ON", "Geoide", "XYZ"}, 1},
        {false, 10, false, false, {"Разрешена", "Над геоидом", "Прямоугольные"}, 1},
        {true, 16, false, true, {"OFF", "Geoide", "BLH"}, 0},
        {false, 16, false, true, {nullptr}, 1},
        {false, 12, false, true, {"Запрещена", "Над эллипсоидом", "Прямоугольные"}, 0},
        // L 10 while the link is not in CRC mode yet: the answer that switches it on.
        {true, 14, true, false, {"ON", "Ellipsoid", "XYZ"}, 1},
        // L 6 while the link still is: the answer that switched it off.
        {false, 0, false, true, {"Запрещена", "Над геоидом", "Геодезические"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.english ? "English" : "Russian") << " word " << c.word);
        DecoderFixture f(c.english ? kEnglishIni : kRussianIni);
        zc::PacketB2_C2Form* d = f.forms->PacketB2_C2;
        // Decode stores crcModeBefore in Rx.CrcMode just before decoding, so a different value
        // afterwards comes from the answer itself.
        f.Decode(0xC2, {uint8_t(c.word & 0xFF), uint8_t(c.word >> 8)}, c.crcBlock, c.crcModeBefore);
        EXPECT_EQ(f.main().Rx.CrcMode, c.crcModeAfter);
        // Holds for refused words too: they raise a message box, not a reception error.
        EXPECT_EQ(f.Errors(), 0u);
        if (c.texts[0]) {
            EXPECT_TRUE(f.messages->shown.empty());
            EXPECT_EQ(d->LabeledEdit1->text(), QString::fromUtf8(c.texts[0]));
            EXPECT_EQ(d->LabeledEdit2->text(), QString::fromUtf8(c.texts[1]));
            EXPECT_EQ(d->LabeledEdit3->text(), QString::fromUtf8(c.texts[2]));
        } else {
            ASSERT_EQ(f.messages->shown.size(), 1u);
            EXPECT_EQ(f.messages->shown[0].text, QString::fromUtf8(kWarning));
            EXPECT_EQ(f.messages->shown[0].caption, QString::fromUtf8("Предупржление"));
            EXPECT_EQ(f.messages->shown[0].icon, zc::MsgIcon::Warning);
            EXPECT_EQ(d->LabeledEdit1->text(), "");
        }
    }
}

// If the length were ignored, the first two bytes would read as word 2 and switch the CRC mode on.
TEST(BinrModeAnswer, AnotherLengthIsAnErrorAndChangesNothing) {
    DecoderFixture f;
    f.Decode(0xC2, {0x02, 0x00, 0x00, 0x00}); // L 8
    EXPECT_EQ(f.Errors(), 1u);
    EXPECT_EQ(f.main().Rx.CrcMode, 0);
    EXPECT_EQ(f.forms->PacketB2_C2->LabeledEdit1->text(), "");
}

namespace {

// 56 triples: the ones given first, then (0, 0, 0) up to the last, which is `last`.
Bytes SatelliteUseData(std::initializer_list<std::array<uint8_t, 3>> first,
                       std::array<uint8_t, 3> last) {
    Bytes d;
    for (const auto& t : first)
        d.insert(d.end(), t.begin(), t.end());
    // Pads to 165 bytes so that `last` becomes triple 56 of 168 data bytes. More than 55 triples
    // in `first` would be cut off here.
    d.resize(55 * 3, 0);
    d.insert(d.end(), last.begin(), last.end());
    return d;
}

} // namespace

// A triple is column, row, state, where state 1 writes the allowed text and 2 the banned one. (3,
// 5, 1) and (1, 33, 1) lie just outside the 3 by 33 grid, so they must not make it grow.
TEST(SatelliteUseAnswer, TriplesWriteTheirCellsInBothLanguagesWithAndWithoutTheBlock) {
    const Bytes data =
        SatelliteUseData({{1, 5, 2}, {2, 5, 0}, {3, 5, 1}, {1, 33, 1}, {2, 24, 1}}, {1, 32, 2});
    for (bool english : {true, false})
        for (bool crc : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (english ? "English" : "Russian") << (crc ? ", L 176" : ", L 172"));
            DecoderFixture f(english ? kEnglishIni : kRussianIni);
            zc::StringGrid* g = f.forms->Packet12_47->StringGrid1;
            g->SetCell(2, 5, "kept");
            // Block and link mode change together, because the block's 4 bytes count towards the
            // length expected in CRC mode.
            f.Decode(0x47, data, crc, crc);
            EXPECT_EQ(f.Errors(), 0u);
            const QString allowed = english ? "Allowed" : QString::fromUtf8("  Разр");
            const QString banned = english ? "Banned" : QString::fromUtf8("  Запр");
            EXPECT_EQ(g->Cell(1, 5), banned);
            EXPECT_EQ(g->Cell(2, 5), "kept") << "state 0 writes nothing";
            EXPECT_EQ(g->Cell(2, 24), allowed);
            EXPECT_EQ(g->Cell(1, 32), banned) << "the 56th triple is read";
            EXPECT_EQ(g->Cell(0, 0), "") << "the (0, 0, 0) triples write nothing";
            EXPECT_EQ(g->columnCount(), 3);
            EXPECT_EQ(g->rowCount(), 33);
        }
}

// The frames have L 171 and 173. The triple (1, 5, 2) stays whole in both, so a decoder that took
// them would change a cell.
TEST(SatelliteUseAnswer, AnotherLengthIsAnErrorAndChangesNothing) {
    for (int delta : {-1, +1}) {
        DecoderFixture f;
        const auto before = f.Written();
        f.Decode(zc::test::ResizedByOne(
            zc::test::StoredFrame(0x47, SatelliteUseData({{1, 5, 2}}, {0, 0, 0}), false), delta));
        EXPECT_EQ(f.Errors(), 1u);
        EXPECT_EQ(f.Written(), before);
    }
}
