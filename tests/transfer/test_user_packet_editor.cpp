// The definition editor: the blocks it appends, byte for byte, its refusals (which leave the
// file as it was) and the list it reads back.
#include <gtest/gtest.h>

#include "UserPacketFixture.h"
#include "platform/Cp1251.h"
#include "platform/FileDialogs.h"

using namespace zc::test;

namespace {

// A valid block that is already in the file; its id 100 is typed as 64 in hex. Refusal tests
// compare the whole file with it, so a single byte appended would make them fail.
const QByteArray kSeed = "Query:\r\nSeed\r\nID=100\r\nEnd\r\nNo_answer\r\n";

TEST(UserPacketEditor, AppendsTheMinimalBlockAndTheGoldenBlockAndListsBoth) {
    UserPackets u;
    u.Define("P1", "A5");
    EXPECT_EQ(u.File(), QByteArray("Query:\r\nP1\r\nID=165\r\nEnd\r\nNo_answer\r\n"));
    const QString answerId = "C5";
    // Ids are typed in hex, in either letter case, and stored in decimal: 5a becomes 90. A field
    // line reads row:type=value, with the types numbered 1 to 9 in the order used here, so FP32 is
    // 7. Answer lines leave out the value.
    u.Define("Golden", "5a",
             {{"INT8U", "255"},
              {"INT8S", "-128"},
              {"INT16U", "65535"},
              {"INT16S", "-32768"},
              {"INT32U", "4294967294"},
              {"INT32S", "-2147483648"},
              {"FP32", "1.5"},
              {"FP64", "-2.25"},
              {"FP80", "-100"}},
             &answerId, {"INT8U", "FP32", "FP80"});
    EXPECT_EQ(u.File(), QByteArray("Query:\r\nP1\r\nID=165\r\nEnd\r\nNo_answer\r\n"
                                   "Query:\r\nGolden\r\nID=90\r\n1:1=255\r\n2:2=-128\r\n"
                                   "3:3=65535\r\n4:4=-32768\r\n5:5=4294967294\r\n"
                                   "6:6=-2147483648\r\n7:7=1.500000\r\n8:8=-2.250000\r\n"
                                   "9:9=-100.000000\r\nEnd\r\nAnswer:\r\nID=197\r\n1:1\r\n2:7\r\n"
                                   "3:9\r\nEnd_answer\r\n"));
    // The list is read back from the file after each successful append, so it shows both packets
    // in file order, with their ids in the same positions.
    EXPECT_EQ(u.Items(), QStringList({"P1", "Golden"}));
    EXPECT_EQ(u.dialog->RequestIdList, QStringList({"165", "90"}));
    EXPECT_TRUE(u.Shown().isEmpty());
}

TEST(UserPacketEditor, IdsCompareWithTheStandardListByLetterAndWithTheFileByValue) {
    UserPackets u;
    u.Define("Upper", "B1"); // a standard request id as it stands in the list
    EXPECT_EQ(u.Shown(), QStringList({"Message with this ID already exists!"}));
    u.Define("Lower", "b1"); // the same id in lower case passes that comparison
    u.Define("Five", "a5");
    EXPECT_EQ(u.File(), QByteArray("Query:\r\nLower\r\nID=177\r\nEnd\r\nNo_answer\r\n"
                                   "Query:\r\nFive\r\nID=165\r\nEnd\r\nNo_answer\r\n"));
    const QByteArray before = u.File();
    // Five was stored as 165, and A5 gives 165 as well, so against the ids of the file the letter
    // case makes no difference.
    u.Define("Again", "A5"); // the file's id, by value
    EXPECT_EQ(u.Shown().last(), "Message with this ID already exists!");
    EXPECT_EQ(u.File(), before);
}

TEST(UserPacketEditor, TheFileIdsCountOnlyOnceTheFileWasRead) {
    UserPackets u;
    u.WriteFile(kSeed);
    // WriteFile puts bytes on the disk without telling the dialog, which learns the file's ids by
    // reading it; a successful Define does that at its end. A test that expects a clash with an id
    // of the file needs such a read first.
    u.Define("Early", "64"); // 100: the file was never read
    EXPECT_TRUE(u.Shown().isEmpty());
    u.Define("Late", "64"); // now its ids are known
    EXPECT_EQ(u.Shown(), QStringList({"Message with this ID already exists!"}));
}

TEST(UserPacketEditor, RefusesNamesAndIdsThatCouldNeverBeSent) {
    // The one field, INT8U with 1, is valid throughout, so a message can come only from the name
    // or the id. An id has to be exactly two hex digits, which rules out 5 and A55. 0B clashes
    // with a standard id, as the file holds just 100.
    const struct {
        const char* name;
        const char* id;
        const char* message;
    } cases[] = {
        {"", "A5", "Enter message!"},
        {"two words", "A5", "Name must not contain blanks!"},
        {"P", "0G", "Impossible ID!"}, // 'G' would count as 0
        {"P", "G0", "Impossible ID!"},
        {"P", "10", "Impossible ID!"}, // reads as stuffing
        {"P", "03", "Impossible ID!"}, // ends the frame
        {"P", "FF", "Impossible ID!"}, // marks the CRC block
        {"P", "5", "Impossible ID!"},
        {"P", "A55", "Impossible ID!"},
        {"P", "0B", "Message with this ID already exists!"},
    };
    for (const auto& c : cases) {
        UserPackets u;
        u.WriteFile(kSeed);
        u.Define(c.name, c.id, {{"INT8U", "1"}});
        EXPECT_EQ(u.Shown(), QStringList({c.message})) << c.name << " " << c.id;
        EXPECT_EQ(u.File(), kSeed) << c.id;
        EXPECT_TRUE(u.Items().isEmpty()) << "nothing read after a refusal";
    }
}

TEST(UserPacketEditor, ChecksEachTypedValueBeforeAnythingIsWritten) {
    // Exactly one of line and message is set: line is the field line expected in the file, message
    // the text of the refusal. The loop below chooses its checks by whether line is null.
    const struct {
        const char* type;
        const char* value;
        const char* line;    // written, or
        const char* message; // refused with
    } cases[] = {
        {"INT8U", "255", "1:1=255", nullptr},
        {"INT8U", "256", nullptr, "Value range is 0 .. 255!"},
        {"INT8U", "-1", nullptr, "Impossible data!"},
        {"INT8U", "", nullptr, "'' is not a valid integer value"},
        {"INT8S", "5-3", nullptr, "'5-3' is not a valid integer value"},
        {"INT8S", "-129", nullptr, "Value range is -128 .. 127!"},
        {"INT16U", "65536", nullptr, "Value range is 0 .. 65535!"},
        {"INT16S", "32768", nullptr, "Value range is -32768 .. 32767!"},
        {"INT32U", "4294967294", "1:5=4294967294", nullptr},
        {"INT32U", "4294967295", nullptr, "Value range is 0 .. 4294967294!"},
        {"INT32U", "99999999999999999999999", nullptr, "Value range is 0 .. 4294967294!"},
        {"INT32S", "2147483648", nullptr, "Value range is -2147483648 .. 2147483647!"},
        {"FP32", "0.0000001", "1:7=0.000000", nullptr},
        {"FP32", "1,5", nullptr, "Введите число!"}, // the float check speaks Russian
        {"FP64", "-0.25", "1:8=-0.250000", nullptr},
        {"FP80", "1e5", nullptr, "Enter number!"},
        {"FP80", "-1e5", nullptr, "Enter number!"},
        {"FP80", ".5", nullptr, "Enter number!"},
        {"FP80", "5.", nullptr, "Enter number!"},
        {"FP80", "1.2.3", nullptr, "Enter number!"},
        {"FP80", "-100", "1:9=-100.000000", nullptr},
        {"FP80", "-", nullptr, "'-' is not a valid floating point value"},
        {"FP80", "340000000000000000000000000000000000000000", nullptr,
         "value range is -3.4e+38 .. 3.4e+38F!"},
    };
    // The characters are checked before the value is converted and its range tested. 5-3 and a
    // lone minus consist of permitted characters and fail in the conversion, while 1e5 is stopped
    // by its letter and the INT8U -1 by its minus sign.
    for (const auto& c : cases) {
        UserPackets u;
        u.WriteFile(kSeed);
        u.Define("P", "A5", {{c.type, c.value}});
        if (c.line) {
            EXPECT_TRUE(u.Shown().isEmpty()) << c.type << " " << c.value;
            // Reals are stored with six decimals, so 0.0000001 is accepted but reaches the file as
            // 0.000000.
            EXPECT_EQ(u.File(),
                      kSeed + "Query:\r\nP\r\nID=165\r\n" + c.line + "\r\nEnd\r\nNo_answer\r\n")
                << c.type << " " << c.value;
        } else {
            EXPECT_EQ(u.Shown(), QStringList({c.message})) << c.type << " " << c.value;
            EXPECT_EQ(u.File(), kSeed) << c.type << " " << c.value;
        }
    }
}

TEST(UserPacketEditor, RefusesInRussianWithTheRussianTexts) {
    UserPackets u(0);
    // Both values are out of range, yet only the first gets a text: checking stops at the first
    // failure. The INT32S text therefore needs the second Define, and three calls give three
    // messages.
    u.Define("P", "A5", {{"INT8U", "256"}, {"INT32S", "-2147483649"}});
    u.Define("P", "A5", {{"INT32S", "-2147483649"}});
    u.Define("P", "0G");
    EXPECT_EQ(u.ErrorTexts(),
              QStringList({"Введите: 0 <= Число < 256!",
                           "Введите: -2147483648 <= Число < 2147483648!", "Недопустимый ID!"}));
}

TEST(UserPacketEditor, UnknownTypesAddNoFieldAndKeepTheRowNumbersOfTheOthers) {
    UserPackets u;
    // Types match by exact spelling, so int8u is unknown and its value x is not even checked. Rows
    // 2 and 3 leave no line, but the last field is still written as 4:1=4, under its grid row and
    // not as the second field.
    u.Define("Gap", "A5", {{"INT8U", "1"}, {"int8u", "x"}, {"", ""}, {"INT8U", "4"}});
    EXPECT_TRUE(u.Shown().isEmpty());
    EXPECT_EQ(u.File(), QByteArray("Query:\r\nGap\r\nID=165\r\n1:1=1\r\n4:1=4\r\nEnd\r\n"
                                   "No_answer\r\n"));
}

TEST(UserPacketEditor, ABadAnswerPartAfterGoodRequestFieldsWritesNothing) {
    // The request half is valid, so an unchanged file shows that nothing is written before the
    // answer half has passed too. C2 clashes with a standard id; the other three are not two hex
    // digits.
    for (const char* id : {"", "4", "0x", "C2"}) {
        UserPackets u;
        u.WriteFile(kSeed);
        const QString answerId = id;
        u.Define("P", "A5", {{"INT8U", "1"}}, &answerId, {"INT8U"});
        EXPECT_EQ(u.Shown(),
                  QStringList({QString(id) == "C2" ? "Message with this ID already exists!"
                                                   : "Impossible ID!"}))
            << id;
        EXPECT_EQ(u.File(), kSeed) << id;
    }
}

TEST(UserPacketEditor, TheFieldCountsSizeTheGridsUpTo2048) {
    UserPackets u;
    u.dialog->UpDown1->SetPosition(2048);
    // The header row comes on top of the 2048 field rows.
    EXPECT_EQ(u.dialog->StringGrid1->rowCount(), 2049);
    EXPECT_EQ(u.dialog->StringGrid1->Cell(0, 2048), "2048");
    // 2048 is the upper limit of the up-down, so a further step leaves the number as it is.
    u.dialog->UpDown1->Step(true);
    EXPECT_EQ(u.dialog->LabeledEdit3->text(), "2048");
    // Text set directly bypasses the up-down and is checked on its own. When it is refused, the
    // grid keeps the size of the last valid number.
    u.dialog->LabeledEdit3->setText("12a"); // typed around the up-down
    EXPECT_EQ(u.Shown(), QStringList({"Integer value is required!"}));
    EXPECT_EQ(u.dialog->StringGrid1->rowCount(), 2049);
    // A count of 0 still leaves the header and one row, hence 2. That row has no type and so adds
    // no field to the block written next.
    u.dialog->LabeledEdit3->setText("0");
    EXPECT_EQ(u.dialog->StringGrid1->rowCount(), 2);
    u.Define("Zero", "A5"); // the single empty row is passed over
    EXPECT_EQ(u.File(), QByteArray("Query:\r\nZero\r\nID=165\r\nEnd\r\nNo_answer\r\n"));
}

TEST(UserPacketEditor, TheListMirrorsThePickedFileAndStaysWhenTheFileIsGone) {
    UserPackets u;
    const QString other = u.dir.filePath("other.cfg");
    {
        // The enclosing scope closes the file, and with it writes out the buffered text, before
        // the dialog opens it.
        QFile f(other);
        f.open(QIODevice::WriteOnly);
        // The reader is lenient here: junk between blocks is passed over, the x after Query: is
        // ignored, a name ends at its first blank, and a block that breaks off after its ID line
        // is still listed.
        f.write("Query:\r\nA\r\nID=300\r\nEnd\r\nNo_answer\r\njunk\r\nQuery: x\r\nB rest\r\n"
                "ID=7\r\n");
    }
    // The lambda stands in for the file dialog and holds a reference to the local variable other.
    // It is cleared straight after the click so that no later call uses it once that variable is
    // gone.
    zc::SetFileDialogAnswerForTests([&](const QString&) { return other; });
    u.dialog->BitBtn4Click();
    zc::SetFileDialogAnswerForTests({});
    EXPECT_EQ(u.dialog->ConfigPath, other);
    EXPECT_EQ(u.dialog->BitBtn4->text(), "Config-file: other.cfg");
    EXPECT_EQ(u.Items(), QStringList({"A", "B"}));
    // 300 is 0x12C, and its low byte 0x2C is 44.
    EXPECT_EQ(u.dialog->RequestIdList, QStringList({"44", "7"})); // the id's low byte

    QFile::remove(other);
    // A failed read must leave both lists alone. Entry i of RequestIdList belongs to item i, so
    // clearing just one of them would pair packets with the wrong ids.
    u.Load();
    EXPECT_EQ(u.Shown(), QStringList({"Can't find file!"}));
    EXPECT_EQ(u.Items(), QStringList({"A", "B"}));
    EXPECT_EQ(u.dialog->RequestIdList, QStringList({"44", "7"}));
}

TEST(UserPacketEditor, ACyrillicNameIsWrittenInCodePage1251AndListed) {
    UserPackets u;
    const QString name = QString::fromUtf8("Пакет");
    u.Define(name, "A5");
    // The file has to hold one byte per Cyrillic letter, as code page 1251 does. The list check
    // below covers the way back, from those bytes to the same name.
    EXPECT_EQ(u.File(), "Query:\r\n" + zc::ToCp1251(name) + "\r\nID=165\r\nEnd\r\nNo_answer\r\n");
    EXPECT_EQ(u.Items(), QStringList({name}));
}

} // namespace

namespace {

TEST(UserPacketEditor, TheClearButtonsEmptyTypesAndValuesButKeepTheRowNumbers) {
    UserPackets u;
    u.dialog->LabeledEdit3->setText("2");
    u.dialog->CheckBox2->setChecked(true);
    u.dialog->LabeledEdit5->setText("1");
    // Both grids are filled so that each button can be seen to clear its own: BitBtn1 empties
    // StringGrid1 and must leave the FP32 in StringGrid2 for BitBtn2. Column 0 holds the row
    // numbers and survives both.
    for (int r : {1, 2}) {
        u.dialog->StringGrid1->SetCell(1, r, "INT8U");
        u.dialog->StringGrid1->SetCell(2, r, "1");
    }
    u.dialog->StringGrid2->SetCell(1, 1, "FP32");
    u.dialog->BitBtn1->click();
    EXPECT_EQ(u.dialog->StringGrid1->Cell(0, 2), "2");
    EXPECT_EQ(u.dialog->StringGrid1->Cell(1, 2), "");
    EXPECT_EQ(u.dialog->StringGrid1->Cell(2, 1), "");
    EXPECT_EQ(u.dialog->StringGrid2->Cell(1, 1), "FP32");
    u.dialog->BitBtn2->click();
    EXPECT_EQ(u.dialog->StringGrid2->Cell(0, 1), "1");
    EXPECT_EQ(u.dialog->StringGrid2->Cell(1, 1), "");
}

} // namespace
