// The record layout of the calibration tables file and of the results file, and the tables file
// saved and loaded through the calibration dialog.
#include <gtest/gtest.h>

#include <QPushButton>

#include "CalibrationFixture.h"
#include "platform/Cp1251.h"
#include "service/DelayTableFile.h"

using zc::test::A0;
using zc::test::Bytes;
using zc::test::Calibration;

namespace {

// In code page 1251 each Cyrillic letter is one byte; the fixed sizes below depend on it, and
// UTF-8 would make the record longer.
const QByteArray kHead = zc::ToCp1251("\r\nКалибровка каналов...\r\n");
const QByteArray kTail = zc::ToCp1251("Калибровка закончена.\r\n");

// The record's table line of a row.
QByteArray Line(const QByteArray& record, int row) {
    // Splitting at the line feed keeps the carriage return, so only the line feed is added back.
    // The heading is skipped first, which makes row 0 the line of letter -7.
    return record.mid(kHead.size()).split('\n').value(row) + "\n";
}

TEST(DelayRecord, AllZerosIs1412BytesOfFixedFields) {
    const QByteArray r = zc::DelayRecord({});
    // 25 bytes of heading, 22 lines of 62 bytes and 23 bytes of ending: 25 + 1364 + 23 = 1412.
    ASSERT_EQ(r.size(), 1412);
    EXPECT_TRUE(r.startsWith(kHead));
    EXPECT_TRUE(r.endsWith(kTail));
    const QByteArray zeros = "   0.0      0.0      0.0      0.0      0.0      0.0   \r\n";
    EXPECT_EQ(Line(r, 0), " -7   " + zeros);
    EXPECT_EQ(Line(r, 7), "  0   " + zeros);
    EXPECT_EQ(Line(r, 20), " 13   " + zeros);
    EXPECT_EQ(Line(r, 21), "GPS   " + zeros);
}

// Below 10 a value gets three blanks in front, below 100 two, below 1000 one, from 1000 none, and
// a negative value none; three more blanks follow each value. So 9.96 gets three blanks and prints
// as 10.0, one character wider than 5.0, and the columns shift.
TEST(DelayRecord, LeadingBlanksFollowTheStoredValue) {
    zc::DelayTableData t{};
    const float row0[6] = {5.0f, 25.5f, -3.2f, 150.0f, 2000.0f, 0.0f};
    for (int c = 0; c < 6; ++c)
        t[0][c] = row0[c];
    t[0][6] = 77.0f; // tables 7 and 8 are not written
    t[21] = {9.96f, 1234.5f, 12.5f, 999.96f, -0.04f, 1000.0f, 0, 0};
    const QByteArray r = zc::DelayRecord(t);
    EXPECT_EQ(Line(r, 0), " -7      5.0     25.5   -3.2    150.0   2000.0      0.0   \r\n");
    // 9.96 and 999.96 take the blanks of their value, not of their text.
    EXPECT_EQ(Line(r, 21), "GPS      10.0   1234.5     12.5    1000.0   -0.0   1000.0   \r\n");
}

struct TablesFile : Calibration {
    // Tables 1 to 8 with distinct values that "%.1f" keeps.
    void Fill(float base) {
        for (int r = 0; r < 22; ++r)
            for (int t = 0; t < 8; ++t)
                main().Data.DelayTable[r][t] = base + float(r) * 1.5f + float(t) * 10.0f;
    }
    void Save(const char* name) {
        // The file must be chosen before the click, which takes it as the answer to its file
        // question.
        Choose(Path(name));
        Dialog().Button29->click();
    }
    void Load(const char* name) {
        Choose(Path(name));
        Dialog().LoadButton[0]->click();
    }
};

TEST(TablesFile, SaveLoadSaveGivesTheSameBytesAndLeavesTables7And8) {
    TablesFile f;
    f.Fill(700.0f);
    f.Save("kalibr.txt");
    // A copy, whereas loaded below is a reference to the live table and shows what the load
    // changed.
    const auto saved = f.main().Data.DelayTable;
    // Different values everywhere, so a load that did nothing would fail for tables 1 to 6, and
    // tables 7 and 8 must still show this fill.
    f.Fill(-40.0f);
    f.Load("kalibr.txt");
    const auto& loaded = f.main().Data.DelayTable;
    for (int r = 0; r < 22; ++r)
        for (int t = 0; t < 8; ++t)
            EXPECT_EQ(loaded[r][t], t < 6 ? saved[r][t] : -40.0f + r * 1.5f + t * 10.0f)
                << r << "," << t;
    f.Save("again.txt");
    EXPECT_EQ(f.Read("again.txt"), f.Read("kalibr.txt"));
    EXPECT_TRUE(f.messages->shown.empty()) << f.Texts().join("|").toStdString();
}

TEST(TablesFile, TwoRecordsLoadTheFirstAndThreeAreRefused) {
    TablesFile f;
    f.Fill(100.0f);
    f.Save("kalibr.txt");
    f.Fill(200.0f);
    // Saving under the same name appends a record, so the file now holds the 100 fill followed by
    // the 200 fill, 2824 bytes in all.
    f.Save("kalibr.txt");
    f.Fill(0.0f);
    f.Load("kalibr.txt");
    // Row 3 of table index 2 in the first record: 100 + 3 x 1.5 + 2 x 10 = 124.5.
    EXPECT_EQ(f.main().Data.DelayTable[3][2], 100.0f + 4.5f + 20.0f);
    // Lets the sending that follows a load run out: 12 frames at 300 ms take 3600 ms.
    f.clock.advance(4000);

    // The third record brings the file to 4236 bytes, past the limit of 4096.
    f.Save("kalibr.txt"); // 3 x 1412 bytes
    f.Fill(5.0f);
    f.Sent();
    f.Load("kalibr.txt");
    EXPECT_EQ(f.Texts(), QStringList{"File size is bigger than 4Kb!"});
    EXPECT_EQ(f.messages->shown[0].caption, "Error!");
    EXPECT_EQ(f.main().Data.DelayTable[3][2], 5.0f + 4.5f + 20.0f);
    f.clock.advance(4000);
    EXPECT_TRUE(f.Sent().empty());
}

TEST(TablesFile, ReadErrorsLeaveTheTablesAndSendNothing) {
    const QByteArray good = zc::DelayRecord({});
    QByteArray atLineStart = good;
    // Each damaged text differs from a good record in one place, so each reaches its own message.
    atLineStart.replace("\n -7", "\n-7"); // no blank before the letter
    QByteArray noGps = good;
    noGps.replace("GPS", "GNS");
    // Ends the file 20 characters into the GPS line, before its six numbers are complete.
    QByteArray gpsShort = good.left(good.indexOf("GPS") + 20);
    QByteArray wrongLetter = good;
    wrongLetter.replace(" -7      0.0", " -7      x.0");
    const struct {
        const char* what;
        QByteArray text;
        const char* message;
    } cases[] = {
        {"letters at the line start", atLineStart, "Eror read file(pos)"},
        {"a letter line without its numbers", wrongLetter, "Eror read file(data)"},
        {"no GPS line", noGps, "Eror read file(gps)"},
        {"a GPS line of three numbers", gpsShort, "Eror read file(gps data)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TablesFile f;
        f.Fill(3.0f);
        const auto before = f.main().Data.DelayTable;
        f.Write("bad.txt", c.text);
        f.Load("bad.txt");
        EXPECT_EQ(f.Texts(), QStringList{c.message});
        EXPECT_EQ(f.main().Data.DelayTable, before);
        // Longer than the 3600 ms a full sending takes, so a delayed frame would be seen as well.
        f.clock.advance(4000);
        EXPECT_TRUE(f.Sent().empty());
    }
    TablesFile f;
    f.Load("missing.txt");
    EXPECT_EQ(f.Texts(), QStringList{"Can't open file"});
}

TEST(TablesFile, LoadSendsTables1To6TwiceEach300MsApart) {
    TablesFile f;
    f.Fill(700.0f);
    f.Save("kalibr.txt");
    f.Sent();
    f.Load("kalibr.txt");
    const auto& table = f.main().Data.DelayTable;
    auto* button = f.Dialog().LoadButton[0];
    // k / 2 + 1 runs 1, 1, 2, 2 up to 6, 6: both copies of a table go out before the next table.
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        const auto sent = f.Sent();
        ASSERT_EQ(sent.size(), 1u);
        const Bytes& frame = sent[0];
        ASSERT_EQ(frame.size(), 94u);
        EXPECT_EQ(frame[2], 0x03);
        EXPECT_EQ(frame[3], k / 2 + 1);
        float v;
        // Two framing bytes and two data bytes come before the floats, so row 5 starts at 4 + 4 x
        // 5 = 24. The size check above matters here: a doubled byte would shift this offset.
        std::memcpy(&v, frame.data() + 4 + 4 * 5, 4);
        EXPECT_EQ(v, float(double(table[5][k / 2]) * 1e-6));
        // The button stays disabled through the 300 ms after the last frame too, so a second load
        // cannot start in the middle of a sending.
        EXPECT_FALSE(button->isEnabled());
        f.clock.advance(299);
        EXPECT_TRUE(f.Sent().empty());
        f.clock.advance(1);
    }
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(f.Sent().empty());
}

TEST(TablesFile, SaveToAFileThatCannotBeCreated) {
    TablesFile f;
    f.Choose(f.Path("no/such/folder/kalibr.txt"));
    f.Dialog().Button29->click();
    EXPECT_EQ(f.Texts(), QStringList{"Can't create file"});
    EXPECT_EQ(f.messages->shown[0].caption, "Error!");
}

} // namespace
