// The answer window: answers of the packet sent last decoded by its block's answer lines.
#include <gtest/gtest.h>

#include <string>

#include "UserPacketFixture.h"
#include "core/CPModuleMainForm.h"
#include "core/Wire.h"
#include "transfer/UserPacketFile.h"

using namespace zc::test;

namespace {

// Rows 1..3 of types 1, 4, 7 and a row past them that the grid keeps.
const QByteArray kGolden = "Query:\r\nP\r\nID=165\r\nEnd\r\nAnswer:\r\nID=197\r\n1:1\r\n2:4\r\n"
                           "3:7\r\nEnd_answer\r\n";

// The dialog with the file and its list, the item at `item` sent.
void Sent(UserPackets& u, const QByteArray& file, int item = 0) {
    // The order matters: TickItem picks from the list that Load builds out of the written file.
    // The number of answer lines is known from here on, before an answer arrives.
    u.WriteFile(file);
    u.Load();
    u.TickItem(item);
}

QStringList Column(const zc::StringGrid* g, int c) {
    // Starts below the header, so entry 0 of the result is grid row 1.
    QStringList l;
    for (int r = 1; r < g->rowCount(); ++r)
        l << g->Cell(c, r);
    return l;
}

TEST(UserPacketAnswer, DecodesTheFramesByTheGoldenDescription) {
    // Fields take their bytes one after another, low byte first: 05 is 5, FE FF is -2, 00 00 C0 3F
    // is 1.5. A field with too few bytes left stays blank, and bytes after the last field, like
    // the 0x99, are ignored.
    const struct {
        const char* what;
        Bytes data;
        bool crcBlock;
        QStringList values; // rows 1..4
    } cases[] = {
        {"every field",
         {0x05, 0xFE, 0xFF, 0x00, 0x00, 0xC0, 0x3F},
         false,
         {"5", "-2", " 1.500000000", ""}},
        {"with the CRC block",
         {0x05, 0xFE, 0xFF, 0x00, 0x00, 0xC0, 0x3F},
         true,
         {"5", "-2", " 1.500000000", ""}},
        {"the FP32 cut", {0x05, 0xFE, 0xFF, 0x00, 0x00}, false, {"5", "-2", "", ""}},
        {"longer than the description",
         {0x80, 0x00, 0x80, 0, 0, 0, 0, 0x99},
         false,
         {"128", "-32768", "0.000000000e+00", ""}},
    };
    for (double ppi : {96.0, 120.0})
        for (const auto& c : cases) {
            UserPackets u(1, ppi);
            u.main().Rx.CrcMode = c.crcBlock ? 1 : 0;
            Sent(u, kGolden);
            // The ID=197 line is counted along with the three field lines, which gives 4. Together
            // with the header that makes the 5 grid rows expected below, the last of them blank.
            ASSERT_EQ(u.dialog->AnswerLineCount, 4);
            u.Decode(0xC5, c.data, c.crcBlock);
            const zc::StringGrid* g = u.answers->StringGrid1;
            EXPECT_TRUE(u.answers->isVisible()) << c.what;
            EXPECT_FALSE(g->isHidden()) << c.what;
            EXPECT_TRUE(u.answers->StaticText1->isHidden()) << c.what;
            EXPECT_EQ(g->rowCount(), 5) << c.what;
            EXPECT_EQ(Column(g, 0), QStringList({"1:  INT8U", "2:  INT16S", "3:  FP32", ""}))
                << c.what;
            EXPECT_EQ(Column(g, 1), c.values) << c.what;
            EXPECT_EQ(u.answers->windowTitle(), "P") << c.what;
            // The width is 246 at both resolutions: with the grid shown it does not scale, whereas
            // the row height and the top part of the window height do.
            EXPECT_EQ(u.answers->width(), 246) << c.what;
            const int rowHeight = ppi == 96.0 ? 20 : 25;
            EXPECT_EQ(g->DefaultRowHeight(), rowHeight);
            // Each row adds one pixel to its height, so the five rows take 5 * 21 = 105 pixels at
            // 96 ppi and 5 * 26 = 130 at 120 ppi.
            EXPECT_EQ(u.answers->height(), int(40 * ppi / 96.0) + g->y() + 5 * (rowHeight + 1) + 4)
                << c.what;
            EXPECT_TRUE(u.Shown().isEmpty()) << c.what;
        }
}

TEST(UserPacketAnswer, AnAnswerWithoutDataOrToAPacketWithoutAnswerShowsTheText) {
    // The text replaces the grid in two situations: the answer carries nothing besides, in CRC
    // mode, the CRC block, or the description says No_answer, and then the three bytes that did
    // arrive are not decoded.
    const struct {
        const char* what;
        QByteArray file;
        bool crcMode;
        Bytes data;
        bool crcBlock;
    } cases[] = {
        {"L 4", kGolden, false, {}, false},
        {"L 8 in CRC mode", kGolden, true, {}, true},
        {"No_answer", "Query:\r\nP\r\nID=165\r\nEnd\r\nNo_answer\r\n", false, {1, 2, 3}, false},
    };
    for (double ppi : {96.0, 120.0})
        for (const auto& c : cases) {
            UserPackets u(1, ppi);
            u.main().Rx.CrcMode = c.crcMode ? 1 : 0;
            Sent(u, c.file);
            u.Decode(0xC5, c.data, c.crcBlock);
            EXPECT_FALSE(u.answers->StaticText1->isHidden()) << c.what;
            EXPECT_TRUE(u.answers->StringGrid1->isHidden()) << c.what;
            EXPECT_EQ(u.answers->StaticText1->text(), "Пакет данных не содержит");
            EXPECT_EQ(u.answers->windowTitle(), "P");
            const double s = ppi / 96.0;
            // With the text shown both sizes scale and are cut to whole pixels before 15 is added.
            // At 120 ppi the width is 307.5, cut to 307, plus 15 = 322, and the height is 115 + 15
            // = 130.
            EXPECT_EQ(u.answers->width(), int(246 * s) + 15) << c.what << " " << ppi;
            EXPECT_EQ(u.answers->height(), int(92 * s) + 15) << c.what << " " << ppi;
        }
}

TEST(UserPacketAnswer, WidthFollowsTheNameAndTheTypesTheirFormats) {
    const struct {
        std::string name;
        int width;
    } names[] = {{std::string(20, 'N'), 246}, {std::string(25, 'N'), 281}};
    for (const auto& n : names) {
        UserPackets u;
        const std::string file = "Query:\r\n" + n.name +
                                 "\r\nID=165\r\nEnd\r\nAnswer:\r\nID=197\r\n1:2\r\n2:8\r\n3:8\r\n"
                                 "4:9\r\n5:5\r\n6:3\r\n7:6\r\nEnd_answer\r\n";
        Sent(u, QByteArray::fromStdString(file));
        // The bytes follow rows 1 to 7 in order: INT8S, two FP64, FP80, INT32U, INT16U and INT32S,
        // 37 in all. A wrong width for one type would shift every value after it.
        Bytes data = {0x80};
        for (double v : {0.000001, 1234.5}) {
            Bytes b(8);
            zc::wire::WriteF64(b.data(), v);
            data.insert(data.end(), b.begin(), b.end());
        }
        // FP80 of 2.5: significand 0xA0..., exponent 16384.
        data.insert(data.end(), {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0x40});
        data.insert(data.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0x7F});
        u.Decode(0xC5, data);
        EXPECT_EQ(u.answers->width(), n.width) << n.name;
        // Reals get nine decimals and are padded to twelve characters: 2.500000000 has eleven and
        // gets one blank in front, 1234.500000000 gets none. The small 0.000001 switches to the
        // exponent form.
        EXPECT_EQ(Column(u.answers->StringGrid1, 1),
                  QStringList({"-128", "1.000000000e-06", "1234.500000000", " 2.500000000",
                               "4294967295", "4660", "2147483647", ""}));
    }
}

TEST(UserPacketAnswer, RowsOutsideTheGridWriteNothingButTakeTheirBytes) {
    UserPackets u;
    // A line takes its byte even when its row does not exist. Rows 0, 9 and -1 use up the bytes 1,
    // 2 and 3, so row 2 receives 4; skipping the read along with the write would put 1 there.
    Sent(u, "Query:\r\nP\r\nID=165\r\nEnd\r\nAnswer:\r\nID=197\r\n0:1\r\n9:1\r\n-1:1\r\n2:1\r\n"
            "End_answer\r\n");
    ASSERT_EQ(u.dialog->AnswerLineCount, 5);
    u.Decode(0xC5, {1, 2, 3, 4});
    EXPECT_EQ(Column(u.answers->StringGrid1, 1), QStringList({"", "4", "", "", ""}));
}

TEST(UserPacketAnswer, ALaterBlockOfTheSameNameDecodesOnAndABadOneIsReported) {
    UserPackets u;
    const QByteArray twice =
        kGolden + "Query:\r\nOther\r\nID=1\r\nEnd\r\nAnswer:\r\nID=2\r\n4:1\r\nEnd_answer\r\n" +
        "Query:\r\nP\r\nID=166\r\nEnd\r\nAnswer:\r\nID=197\r\n4:1\r\nEnd_answer\r\n";
    // Blocks are matched by name, not by id. The first P takes seven bytes, Other is passed over,
    // and the second P, with ID=166, carries on at the eighth byte and puts 9 into row 4. The
    // final 0x08 finds no field.
    Sent(u, twice);
    u.Decode(0xC5, {0x05, 0xFE, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x09, 0x08});
    EXPECT_EQ(Column(u.answers->StringGrid1, 1), QStringList({"5", "-2", " 1.500000000", "9"}));

    // The file is replaced after the send and not loaded again, so this passes only if Decode
    // reads it anew. The No_answer of the second P is the bad part, met after the first P has been
    // decoded.
    u.WriteFile(kGolden + "Query:\r\nP\r\nID=166\r\nEnd\r\nNo_answer\r\n");
    u.Decode(0xC5, {0x06});
    EXPECT_EQ(u.ErrorTexts(), QStringList({"Ошибочные данные в файле!"}));
    EXPECT_EQ(u.answers->StringGrid1->Cell(1, 1), "6"); // the first block was shown
}

TEST(UserPacketAnswer, AGoneFileIsReportedInTheLanguageAndAStrangerNameChangesNoCell) {
    for (int lang : {1, 0}) {
        UserPackets u(lang);
        Sent(u, kGolden);
        // The grid got its five rows from the description read earlier, so with the file gone it
        // keeps its size and only the values are missing.
        QFile::remove(u.dialog->ConfigPath);
        u.Decode(0xC5, {0x05});
        EXPECT_EQ(u.Shown(), QStringList({lang ? "Can't open file" : "Невозможно открыть файл"}));
        EXPECT_EQ(u.answers->StringGrid1->rowCount(), 5);
        EXPECT_EQ(u.answers->StringGrid1->Cell(1, 1), "");
    }
    UserPackets u;
    Sent(u, kGolden);
    // No block is named P any more. Unlike the missing file, this is passed over without a
    // message.
    u.WriteFile("Query:\r\nQ\r\nID=165\r\nEnd\r\nAnswer:\r\nID=197\r\n1:1\r\nEnd_answer\r\n");
    u.Decode(0xC5, {0x05});
    EXPECT_EQ(u.answers->StringGrid1->Cell(1, 1), "");
    EXPECT_TRUE(u.Shown().isEmpty());
}

TEST(UserPacketAnswer, AStandardResponseIdOrAHiddenDialogShowsNothing) {
    UserPackets u;
    Sent(u, kGolden);
    u.Decode(0x54, {}); // a standard answer
    EXPECT_FALSE(u.answers->isVisible());
    // Even the answer id of the packet sent opens no window once the dialog is closed.
    u.dialog->CloseForm();
    u.Decode(0xC5, {0x05});
    EXPECT_FALSE(u.answers->isVisible());
}

TEST(UserPacketAnswer, ACyrillicNameIsTheCaption) {
    UserPackets u;
    const QString name = QString::fromUtf8("Пакет");
    const QString answerId = "C5";
    u.Define(name, "A5", {}, &answerId, {"INT8U"});
    u.TickItem(0);
    // The name goes through a code page 1251 file and has to come back unchanged, or no block
    // would match and the cell would stay blank instead of showing 0x2A as 42.
    u.Decode(0xC5, {0x2A});
    EXPECT_EQ(u.answers->windowTitle(), name);
    EXPECT_EQ(u.answers->StringGrid1->Cell(1, 1), "42");
}

TEST(UserPacketAnswer, TheDescriptionReaderStopsAtTheEndOfAFileCutInsideTheBlock) {
    const uint8_t data[] = {1, 2, 3};
    // The cuts fall at different stages: after the name, after End, after Answer: and among the
    // field lines. Running out of text must end the reading without setting bad, which is kept for
    // wrong content.
    for (std::string cut : {"Query:\r\nP", "Query:\r\nP\r\nEnd", "Query:\r\nP\r\nEnd\r\nAnswer:",
                            "Query:\r\nP\r\nEnd\r\nAnswer:\r\nID=1\r\n1:1\r\n2:1"}) {
        const zc::UserAnswer a = zc::DecodeUserAnswer(cut, "P", data, sizeof data);
        EXPECT_FALSE(a.bad) << cut;
    }
    const std::string longLine = "Query:\r\nP\r\nEnd\r\nAnswer:\r\nID=1\r\n1:1" +
                                 std::string(400, ' ') + "\r\nEnd_answer\r\n";
    const zc::UserAnswer a = zc::DecodeUserAnswer(longLine, "P", data, sizeof data);
    ASSERT_EQ(a.cells.size(), 1u); // the rest of the long line adds nothing
    EXPECT_EQ(a.cells[0].value, "1");
}

} // namespace
