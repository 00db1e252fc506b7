// The channel code tables in the four grids' variants, and the channel status answer 0x42:
// lengths, placement by the dialog's channel count, the cells of a record and the answer flags.
#include <gtest/gtest.h>

#include "DecoderFixture.h"
#include "decoder/tables/ChannelCodes.h"
#include "dialogs/Packet17_42.h"

using zc::ChannelAnswer;
using zc::ChannelStateField;
using zc::test::Bytes;
using zc::test::DecoderFixture;
using zc::test::kEnglishIni;
using zc::test::kRussianIni;

namespace {

constexpr ChannelAnswer k42 = ChannelAnswer::Status42;
constexpr ChannelAnswer k48 = ChannelAnswer::Measurements48;
constexpr ChannelAnswer k87 = ChannelAnswer::Information87;
constexpr ChannelAnswer kE4 = ChannelAnswer::TechnologicalE4;

} // namespace

// The wording depends on the answer as well as the code: 0xC1 is GLN L3 under 0x42 and T_GLN L3
// under 0x48. In the 0x01 rows satellite 33 turns GPS into QZSS, except under 0xE4. A code without
// a name comes back as two upper-case hex digits, and some answers add underscores: 0xFF is FF
// under 0x42 and _FF_ under 0x48.
TEST(ChannelCodes, SignalNamesByAnswerSatelliteAndLanguage) {
    const struct {
        uint8_t code;
        ChannelAnswer answer;
        int satellite;
        bool english;
        const char* text;
    } cases[] = {
        {0x01, k42, 32, true, "GPS"},         {0x01, k42, 33, true, "QZSS"},
        {0x01, k48, 33, false, "QZSS"},       {0x01, k87, 33, true, "QZSS"},
        {0x01, kE4, 33, true, "GPS"},         {0x07, k42, 0, true, "07"},
        {0x07, k48, 0, true, "_Off_"},        {0x07, k87, 0, false, "_Выкл_"},
        {0x07, kE4, 0, true, "_07_"},         {0x00, k42, 0, false, "Выкл"},
        {0x00, k48, 0, true, "_Off_"},        {0x00, kE4, 0, true, "Off"},
        {0x44, k42, 0, true, "44"},           {0x44, k48, 0, true, "SBAS L5 I"},
        {0x54, k87, 0, true, "SBAS L5 Q"},    {0xC1, k42, 0, true, "GLN L3"},
        {0xC1, k42, 0, false, "ГЛН L3"},      {0xC1, k48, 0, true, "T_GLN L3"},
        {0xC1, k87, 0, false, "T_ГЛН L3"},    {0x38, k42, 0, true, "GalE5a_Q"},
        {0x38, k48, 0, true, "GalE5a_Q"},     {0x38, k87, 0, true, "GalE15a_Q"},
        {0xA1, k48, 0, true, "T_GLN_L2"},     {0xA1, k42, 0, true, "T_GLN L2"},
        {0xA1, k87, 0, true, "T_GLN L2"},     {0xA1, k48, 0, false, "T_ГЛН L2"},
        {0xFF, k42, 0, true, "FF"},           {0xFF, k48, 0, true, "_FF_"},
        {0xFF, k87, 0, true, "_FF_"},         {0x3C, k42, 0, true, "3C"},
        {0x06, k42, 0, false, "ГЛН L2 ВТ"},   {0x06, k87, 0, false, "ГЛН L2 ВТ"},
        {0x06, kE4, 0, false, "ГЛН L2 ВT"},   {0x06, kE4, 0, true, "GLN L2 PC"},
        {0x31, k48, 0, false, "ГЛН L2 ВТ"},   {0x02, k42, 0, false, "ГЛН"},
        {0x11, k42, 0, true, "GLN PC"},       {0x08, k42, 0, false, "GalE1B"},
    };
    // The texts must match character for character, so Latin and Cyrillic letters that look alike
    // are not interchangeable. A failure prints the code in decimal: 0xC1 appears as 193.
    for (const auto& c : cases)
        EXPECT_EQ(zc::SignalName(c.code, c.answer, c.satellite, c.english), QString::fromUtf8(c.text))
            << "code " << int(c.code) << " answer " << int(c.answer) << " english " << c.english;
}

TEST(ChannelCodes, ModesAndStates) {
    EXPECT_EQ(zc::ModeName(1, k42, false), QString::fromUtf8("руч"));
    EXPECT_EQ(zc::ModeName(3, k48, true), "fault");
    // Mode 4 has no name. Under 0x42 and 0x87 its number is returned as text, while 0x48 returns
    // no value at all.
    EXPECT_EQ(zc::ModeName(4, k42, true), "4");
    EXPECT_EQ(zc::ModeName(4, k87, true), "4");
    EXPECT_EQ(zc::ModeName(4, k48, true), std::nullopt) << "the 0x48 cell is left";

    const struct {
        // An int, because 0xFFFF is among the values and does not fit a byte.
        int value;
        ChannelStateField field;
        bool english;
        std::optional<const char*> text;
    } cases[] = {
        {2, ChannelStateField::Status42, false, "нет оциф."},
        {7, ChannelStateField::Status42, true, "7"},
        {0xFFFF, ChannelStateField::Pseudorange48, true, "Ok"},
        {1, ChannelStateField::Pseudorange48, true, "No time"},
        {1, ChannelStateField::Pseudorange48, false, "нет оц."},
        {1, ChannelStateField::Doppler48, true, "No meas"},
        {1, ChannelStateField::Doppler48, false, "сбой"},
        {2, ChannelStateField::Doppler48, true, std::nullopt},
        {0xFFFF, ChannelStateField::State87, false, "норма"},
        {3, ChannelStateField::SyncE4, false, "полная"},
        {4, ChannelStateField::SyncE4, true, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = zc::StateName(c.value, c.field, c.english);
        // The branch keeps an empty expectation from being dereferenced. An empty result fails the
        // first check too, since an empty optional never equals a string.
        if (c.text)
            EXPECT_EQ(got, QString::fromUtf8(*c.text)) << c.value << " field " << int(c.field);
        else
            EXPECT_EQ(got, std::nullopt) << c.value << " field " << int(c.field);
    }
}

// Pins three positions of the list: inserting or removing an entry ahead of them shifts what these
// checks read.
TEST(ChannelCodes, SignalListSendsItsCodes) {
    EXPECT_EQ(zc::kSignalInputs[6].code, 0xFF);
    EXPECT_EQ(zc::kSignalInputs[13].code, 0xC1);
    EXPECT_STREQ(zc::kSignalInputs[24].item, "GPS L5 Q");
}

namespace {

// Shows the dialog (so it lays out its grid for the channel count) unless count is negative.
struct StatusBoard : DecoderFixture {
    // ChannelCount has to be set before ShowForm, which sizes the grid from it. A negative count
    // leaves the dialog as constructed, with 33 rows and RowsPerGroup 0.
    explicit StatusBoard(int count, const QByteArray& ini = kEnglishIni) : DecoderFixture(ini) {
        if (count >= 0) {
            main().Data.ChannelCount = uint8_t(count);
            dialog()->ShowForm();
        }
    }
    zc::Packet17_42Form* dialog() { return forms->Packet17_42; }
    zc::StringGrid* grid() { return dialog()->StringGrid1; }
    // Reads the six cells that one record occupies. Column 0 starts the first group and column 6
    // the second, so Row(6, 24) covers columns 6 to 11.
    QStringList Row(int column, int row) {
        QStringList r;
        for (int c = column; c < column + 6; ++c)
            r << grid()->Cell(c, row);
        return r;
    }
};

// Builds five bytes per record: signal code, satellite number counted from 1, then 40, mode 0 and
// state 0. With code 0x02 the number is read as signed, so it shows as itself only up to 127.
Bytes Records(int count, uint8_t code = 0x02) {
    Bytes d;
    for (int i = 0; i < count; ++i)
        d.insert(d.end(), {code, uint8_t(i + 1), 40, 0, 0});
    return d;
}

} // namespace

TEST(ChannelStatusAnswer, LengthsWithAndWithoutTheCrcBlock) {
    const struct {
        // L is this size plus 4, or plus 8 with the block. Records take 5 bytes, so 4 data bytes
        // fail in both forms, while no data is a valid answer with zero records.
        size_t dataBytes;
        bool crc;
        bool accepted;
    } cases[] = {
        {0, false, true}, {4, false, false}, {5, false, true}, // L 4, 8, 9
        {0, true, true},  {4, true, false},  {5, true, true},  // L 8, 12, 13
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataBytes << " bytes, crc " << c.crc);
        StatusBoard b(24);
        // These starting values differ from what an accepted answer leaves, so a dropped frame can
        // be told from a handled one.
        b.dialog()->AnswerReceived = 0;
        b.dialog()->UnansweredCount = 2;
        b.grid()->SetCell(1, 1, "before");
        b.Decode(0x42, Bytes(c.dataBytes, 0x01), c.crc, c.crc);
        EXPECT_EQ(b.Errors(), c.accepted ? 0u : 1u);
        EXPECT_EQ(b.dialog()->AnswerReceived, c.accepted ? 1 : 0);
        EXPECT_EQ(b.dialog()->UnansweredCount, c.accepted ? 0 : 2);
        // Code 0x01 with satellite 1 gives GPS. An accepted empty answer resets the counters but
        // leaves the cells.
        EXPECT_EQ(b.grid()->Cell(1, 1), c.dataBytes == 5 && c.accepted ? "GPS" : "before");
    }
}

TEST(ChannelStatusAnswer, PlacementByChannelCount) {
    const struct {
        // Records start at row 1. In the second group record n goes to row n - RowsPerGroup:
        // record 33 with 16 per group lands on row 17, hence 18 rows, and with RowsPerGroup 0
        // record 24 lands on row 24.
        int count; // -1: the dialog was never shown
        int rows;
        int rowsPerGroup;
        int lastColumn, lastRow; // where the last record goes
    } cases[] = {
        {24, 25, 24, 0, 24},
        {48, 25, 24, 6, 24},
        {33, 18, 16, 6, 17}, // the odd channel keeps a row of its own
        {-1, 33, 0, 6, 24},  // 24 records, all in the second group
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        StatusBoard b(c.count);
        EXPECT_EQ(b.grid()->rowCount(), c.rows);
        EXPECT_EQ(b.dialog()->RowsPerGroup, c.rowsPerGroup);
        const int records = c.count < 0 ? 24 : c.count;
        b.Decode(0x42, Records(records));
        const QString last = QString::number(records);
        EXPECT_EQ(b.Row(c.lastColumn, c.lastRow),
                  (QStringList{last, "GLN", last, "40", "auto", "ok"}));
        if (c.count == 48)
            EXPECT_EQ(b.grid()->Cell(6, 1), "25");
        if (c.count < 0)
            EXPECT_EQ(b.grid()->Cell(0, 1), "") << "the first group stays empty";
    }
}

TEST(ChannelStatusAnswer, RecordCellsInBothLanguages) {
    for (bool english : {true, false}) {
        StatusBoard b(24, english ? kEnglishIni : kRussianIni);
        // Seeds the satellite cell of the third record, whose signal is off, so that a write to it
        // would show.
        b.grid()->SetCell(2, 3, "kept");
        const Bytes data = {0x02, 0xF9, 45, 1, 2,   // GLONASS letter -7
                            0x01, 0x21, 50, 5, 7,   // QZSS 33, mode and state beyond the tables
                            0x00, 0x05, 0, 0, 1,    // off: the satellite cell is kept
                            0x04, 0xF9, 30, 3, 0};  // SBAS numbers are unsigned
        b.Decode(0x42, data);
        auto t = [&](const char* en, const char* ru) {
            return QString::fromUtf8(english ? en : ru);
        };
        // 0xF9 is 249 as a byte and 249 - 256 = -7 when signed. Code 0x02 takes the signed
        // reading, code 0x04 further down the unsigned one.
        EXPECT_EQ(b.Row(0, 1), (QStringList{"1", t("GLN", "ГЛН"), "-7", "45", t("manual", "руч"),
                                            t("no time", "нет оциф.")}));
        EXPECT_EQ(b.Row(0, 2), (QStringList{"2", "QZSS", "33", "50", "5", "7"}));
        EXPECT_EQ(b.Row(0, 3), (QStringList{"3", t("Off", "Выкл"), "kept", "0", t("auto", "авто"),
                                            t("no meas", "сбой")}));
        EXPECT_EQ(b.grid()->Cell(2, 4), "249");
        EXPECT_EQ(b.grid()->Cell(4, 4), t("fault", "отказ"));

        // A shorter answer leaves the rows of the longer one.
        b.Decode(0x42, Records(1, 0x01));
        // The single new record overwrites row 1, while row 2 still shows the earlier answer,
        // since decoding does not clear the grid.
        EXPECT_EQ(b.grid()->Cell(1, 1), "GPS");
        EXPECT_EQ(b.grid()->Cell(1, 2), "QZSS");
    }
}

TEST(ChannelStatusAnswer, RecordsBeyondTheGridAreNotShown) {
    StatusBoard b(4);
    // With 4 channels per group the grid has rows 0 to 4. Record 8 goes to row 8 - 4 = 4; record 9
    // would need row 5, so it and the rest are dropped without growing the grid or counting an
    // error.
    b.Decode(0x42, Records(40));
    EXPECT_EQ(b.Errors(), 0u);
    EXPECT_EQ(b.grid()->rowCount(), 5);
    EXPECT_EQ(b.grid()->Cell(6, 4), "8") << "records 5 to 8 fill the second group";
    EXPECT_EQ(b.grid()->rowCount(), 5) << "records 9 on have no row";
}
