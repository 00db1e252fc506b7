// Sending the ticked user packets: the frame each block gives, the file's limits and bad blocks,
// and the timer that unticks the item sent last.
#include <gtest/gtest.h>

#include <string>

#include "UserPacketFixture.h"
#include "transfer/UserPacketFile.h"
#include "ui/IntervalTimer.h"

using namespace zc::test;
using zc::BuildUserRequest;
using zc::UserRequest;

namespace {

// Block text is checked on two levels. The first tests hand it straight to BuildUserRequest and
// compare the outcome, the frame and the answer line count. The later ones put it in the dialog's
// file through the UserPackets fixture, tick list items and compare the bytes that reach the port.
// The packets must be defined, or the file written and loaded, before an item is ticked. Written
// bytes pile up in the port until clearWritten, and time moves only when the fixture's clock is
// advanced.
UserRequest Build(const std::string& file, const std::string& name) {
    return BuildUserRequest(file, name);
}

// The id is decimal text here, so "165" gives the byte 0xA5, while the fixture's Define is given
// "A5". Each field must bring its own CRLF, and the tail takes the place of the default No_answer
// line.
std::string Block(const std::string& name, const std::string& id, const std::string& fields,
                  const std::string& tail = "No_answer\r\n") {
    return "Query:\r\n" + name + "\r\nID=" + id + "\r\n" + fields + "End\r\n" + tail;
}

TEST(UserPacketRequest, EachTypeGivesItsLittleEndianBytes) {
    // A field reads number:type=value, and the type sets the width. Type 9 is the 10-byte extended
    // float: -100 is -1.5625 * 2^6, so the exponent word is 0xC005 with the sign and the mantissa
    // starts with 0xC8. An unknown type or a junk line adds no bytes, yet the packet stays Ready.
    const struct {
        const char* line;
        Bytes bytes;
    } cases[] = {
        {"1:1=300", {0x2C}}, // the low byte
        {"1:2=-1", {0xFF}},
        {"1:3=65535", {0xFF, 0xFF}},
        {"1:3=65536", {0x00, 0x00}},
        {"1:4=-2", {0xFE, 0xFF}},
        {"1:5=4294967294", {0xFE, 0xFF, 0xFF, 0xFF}},
        {"1:6=-2", {0xFE, 0xFF, 0xFF, 0xFF}},
        {"1:7=1.5", {0x00, 0x00, 0xC0, 0x3F}},
        {"1:7=0.1", {0xCD, 0xCC, 0xCC, 0x3D}}, // the single nearest to the text
        {"1:8=-2.25", {0, 0, 0, 0, 0, 0, 0x02, 0xC0}},
        {"1:9=-100", {0, 0, 0, 0, 0, 0, 0, 0xC8, 0x05, 0xC0}},
        {"1:10=5", {}}, // no such type
        {"junk", {}},
    };
    for (const auto& c : cases) {
        const UserRequest r = Build(Block("P", "165", std::string(c.line) + "\r\n"), "P");
        ASSERT_EQ(r.outcome, UserRequest::Outcome::Ready) << c.line;
        // The frame is 0x10, the id, the data, then 0x10 0x03. No case has 0x10 among its data
        // bytes, so plain joining gives the expected frame.
        Bytes want = {0x10, 0xA5};
        want.insert(want.end(), c.bytes.begin(), c.bytes.end());
        want.insert(want.end(), {0x10, 0x03});
        EXPECT_EQ(r.frame, want) << c.line;
    }
}

TEST(UserPacketRequest, CountsTheAnswerLinesAndRefusesBadBlocks) {
    using O = UserRequest::Outcome;
    // The count takes in the answer's ID line, so three fields give 4 and an answer without fields
    // gives 1. A missing name is NotFound, while a block that is found but broken is Bad; both
    // leave the count at 0. Id 272 is 0x110, so it must not pass as its low byte.
    const struct {
        const char* what;
        std::string file;
        O outcome;
        int lines;
    } cases[] = {
        {"no answer", Block("P", "165", ""), O::Ready, 0},
        {"three answer fields",
         Block("P", "165", "", "Answer:\r\nID=197\r\n1:1\r\n2:2\r\n3:7\r\nEnd_answer\r\n"),
         O::Ready, 4},
        {"no answer fields", Block("P", "165", "", "Answer:\r\nID=197\r\nEnd_answer\r\n"), O::Ready,
         1},
        {"other name", Block("Q", "165", ""), O::NotFound, 0},
        {"name in other case", Block("p", "165", ""), O::NotFound, 0},
        {"neither tail", Block("P", "165", "", "Answer\r\n"), O::Bad, 0},
        {"cut before End", "Query:\r\nP\r\nID=165\r\n1:1=5\r\n", O::Bad, 0},
        {"cut before End_answer", Block("P", "165", "", "Answer:\r\nID=197\r\n1:1\r\n"), O::Bad, 0},
        {"cut after the name", "Query:\r\nP\r\n", O::Bad, 0},
        {"id 16", Block("P", "16", ""), O::Bad, 0},
        {"id 3", Block("P", "3", ""), O::Bad, 0},
        {"id 255", Block("P", "255", ""), O::Bad, 0},
        {"id 272, low byte 16", Block("P", "272", ""), O::Bad, 0},
        {"bare LF", "Query:\nP\nID=165\nEnd\nNo_answer\n", O::NotFound, 0},
        {"word of 300 characters", std::string(300, 'x') + "\r\n" + Block("P", "165", ""), O::Ready,
         0},
    };
    for (const auto& c : cases) {
        const UserRequest r = Build(c.file, "P");
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.answerLineCount, c.lines) << c.what;
    }
}

TEST(UserPacketRequest, AFrameThatWouldPass2048BytesIsABadBlock) {
    // 204 FP80 fields and 4 bytes: 2 + 2044 + 2 = 2048.
    std::string fields;
    for (int i = 1; i <= 204; ++i)
        fields += std::to_string(i) + ":9=1\r\n";
    const std::string full = fields + "205:5=1\r\n";
    const UserRequest fits = Build(Block("P", "165", full), "P");
    ASSERT_EQ(fits.outcome, UserRequest::Outcome::Ready);
    EXPECT_EQ(fits.frame.size(), 2048u);
    // One INT8U more would make 2049 bytes, which shows that 2048 itself is still allowed.
    const UserRequest over = Build(Block("P", "165", full + "206:1=1\r\n"), "P");
    EXPECT_EQ(over.outcome, UserRequest::Outcome::Bad);
}

TEST(UserPacketSender, ABlockTheEditorWroteSendsTheValuesOfItsLines) {
    UserPackets u;
    u.Define("P", "A5", {{"INT8U", "5"}, {"INT16S", "-2"}, {"FP32", "1.5"}});
    u.Define("Empty", "A6");
    u.TickItem(0);
    EXPECT_EQ(u.port->written(),
              Bytes({0x10, 0xA5, 0x05, 0xFE, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x10, 0x03}));
    EXPECT_EQ(u.dialog->SendingItem, 0);
    EXPECT_EQ(u.dialog->AnswerLineCount, 0);
    u.port->clearWritten();
    // A tick sends all ticked items, so item 0 has to be cleared first or its frame would come
    // before that of "Empty".
    u.dialog->CheckListBox1->SetChecked(0, false);
    u.TickItem(1);
    EXPECT_EQ(u.port->written(), Bytes({0x10, 0xA6, 0x10, 0x03}));
    EXPECT_EQ(u.dialog->SendingItem, 1);
    EXPECT_TRUE(u.Shown().isEmpty());
}

TEST(UserPacketSender, TheTimerUnticksTheItemSent200MsLaterAndSendsNothing) {
    UserPackets u;
    u.Define("P", "A5");
    u.TickItem(0);
    u.port->clearWritten();
    u.clock.advance(199);
    EXPECT_TRUE(u.dialog->CheckListBox1->Checked(0));
    u.clock.advance(1);
    EXPECT_FALSE(u.dialog->CheckListBox1->Checked(0));
    EXPECT_EQ(u.dialog->Timer1->interval(), 0);
    // The timer has disarmed itself, and its own unticking must not count as a tick change that
    // sends again.
    u.clock.advance(1000);
    EXPECT_TRUE(u.port->written().empty());
}

TEST(UserPacketSender, EveryTickChangeSendsWhatIsTickedInListOrder) {
    UserPackets u;
    u.Define("A", "A5");
    u.Define("B", "A6");
    // SetChecked only sets the mark and TickItem triggers the sending, so A is expected once and
    // not twice.
    u.dialog->CheckListBox1->SetChecked(0, true);
    u.TickItem(1);
    EXPECT_EQ(u.port->written(), Bytes({0x10, 0xA5, 0x10, 0x03, 0x10, 0xA6, 0x10, 0x03}));
    EXPECT_EQ(u.dialog->SendingItem, 1);
    u.port->clearWritten();
    u.TickItem(1, false); // the other one goes again
    EXPECT_EQ(u.port->written(), Bytes({0x10, 0xA5, 0x10, 0x03}));
    EXPECT_EQ(u.dialog->SendingItem, 0);
}

// Items before the bad block still go out. 205 ten-byte fields make 2 + 2050 + 2 = 2054 bytes,
// past the limit.
TEST(UserPacketSender, ABadBlockStopsItAndTheItemsAfterIt) {
    const struct {
        const char* what;
        std::string bad; // and the rest of the file
    } cases[] = {
        {"cut off by the end of the file", "Query:\r\nB\r\nID=166\r\n1:1=5\r\n"},
        {"id 16", Block("B", "16", "") + Block("C", "167", "")},
        {"frame past 2048 bytes",
         [] {
             std::string f;
             for (int i = 1; i <= 205; ++i)
                 f += std::to_string(i) + ":9=1\r\n";
             return Block("B", "166", f) + Block("C", "167", "");
         }()},
    };
    for (const auto& c : cases) {
        UserPackets u;
        const std::string file = Block("A", "165", "") + c.bad;
        u.WriteFile(QByteArray::fromStdString(file));
        u.Load();
        u.dialog->CheckListBox1->SetChecked(0, true);
        u.TickItem(1);
        if (u.dialog->CheckListBox1->count() > 2)
            u.TickItem(2); // the item after the bad one is not looked at either
        const Bytes a = {0x10, 0xA5, 0x10, 0x03};
        Bytes sent = a;
        QStringList shown = {"Ошибочные данные в файле!"};
        // The cut file has no third item. In the others the second tick starts again from the top:
        // A is sent once more, B fails again with a second message, and C is never reached.
        if (u.dialog->CheckListBox1->count() > 2) {
            sent.insert(sent.end(), a.begin(), a.end());
            shown << shown[0];
        }
        EXPECT_EQ(u.port->written(), sent) << c.what;
        EXPECT_EQ(u.ErrorTexts(), shown) << c.what;
    }
}

TEST(UserPacketSender, TheFileIsReadWholeUpTo4096Bytes) {
    const std::string block = Block("P", "165", "");
    for (size_t size : {4096u, 4097u}) {
        UserPackets u;
        std::string file = block;
        // Filler lines of 52 bytes are added while they fit, and the rest is y's without a line
        // end. The block takes 35 bytes, so 4096 needs 78 lines and 5 y's, and 4097 one y more.
        // The block stands first in both, so only the size can make the difference.
        while (file.size() + 52 <= size)
            file += std::string(50, 'x') + "\r\n";
        file += std::string(size - file.size(), 'y');
        ASSERT_EQ(file.size(), size);
        u.WriteFile(QByteArray::fromStdString(file));
        u.Load();
        u.TickItem(0);
        if (size == 4096) {
            EXPECT_EQ(u.port->written(), Bytes({0x10, 0xA5, 0x10, 0x03}));
            EXPECT_TRUE(u.Shown().isEmpty());
        } else {
            EXPECT_TRUE(u.port->written().empty());
            ASSERT_EQ(u.messages->shown.size(), 1u);
            EXPECT_EQ(u.messages->shown[0].caption, "Error!");
            EXPECT_EQ(u.messages->shown[0].text, "File size is bigger than 4Kb!");
        }
    }
}

// The item is listed, but the request builder needs CRLF and finds no block, which passes without
// a message.
TEST(UserPacketSender, AFileWithBareLineFeedsOrNoFileSendsNothing) {
    UserPackets u;
    u.WriteFile("Query:\nP\nID=165\nEnd\nNo_answer\n");
    u.Load();
    ASSERT_EQ(u.Items(), QStringList({"P"})); // the line reader takes LF too
    u.TickItem(0);
    EXPECT_TRUE(u.port->written().empty());
    EXPECT_TRUE(u.Shown().isEmpty());
    QFile::remove(u.dialog->ConfigPath);
    // The file is opened anew at each tick change, even one that leaves nothing ticked, so the
    // error shows although there is nothing to send.
    u.TickItem(0, false);
    EXPECT_TRUE(u.port->written().empty());
    EXPECT_EQ(u.Shown(), QStringList({"Can't open file!"}));
}

// The name has to match between the list and the file's bytes beyond ASCII too; it is not part of
// the frame.
TEST(UserPacketSender, ACyrillicNameIsFoundAndSent) {
    UserPackets u;
    u.Define(QString::fromUtf8("Пакет"), "A5", {{"INT8U", "7"}});
    u.TickItem(0);
    EXPECT_EQ(u.port->written(), Bytes({0x10, 0xA5, 0x07, 0x10, 0x03}));
}

} // namespace
