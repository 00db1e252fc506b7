// The receiver test dialog with its answer: the two requests, the progress and result lines in
// both languages, the failure mask, and the frames that change nothing.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "decoder/ReceiverTest.h"
#include "dialogs/Packet11_43.h"

using zc::test::Board;
using zc::test::Bytes;
using zc::test::Lines;

namespace {

// The mask goes out with its lowest byte first: 0x800040 becomes 40 00 80 00. Bit 0 stands for
// channel 1, so that mask means channels 7 and 24.
Bytes Result(uint8_t kind, uint8_t flags, uint32_t mask) {
    return {
        kind, flags, uint8_t(mask), uint8_t(mask >> 8), uint8_t(mask >> 16), uint8_t(mask >> 24)};
}

QStringList U(std::initializer_list<const char*> lines) {
    QStringList l;
    for (const char* s : lines)
        l << QString::fromUtf8(s);
    return l;
}

// The lines of a faultless kind 0 result up to the antenna. The channel lines differ from case to
// case, so each case appends its own.
const QStringList kEnglishKind0Ok =
    U({"Testing complete.", "CPU ........... OK", "RAM ........... OK", "Flash ......... OK",
       "Interrupts .... OK", "Antenna ....... OK"});
// The Russian kind 0 result repeats its first line at the very end, after the channels, so that
// repeat cannot be part of this constant.
const QStringList kRussianKind0Ok =
    U({"Тестирование закончено.", "Процессор...... НОРМА", "ОЗУ............ НОРМА",
       "ПЗУ............ НОРМА", "Прерывания..... НОРМА", "Антенна........ НОРМА"});

// Works on the board's own dialog, the one decoded answers are written to. The board owns it;
// `test` is only a shortcut that lives as long as the board.
struct Dialog : Board {
    explicit Dialog(int lang = 1) : Board(1, lang) {
        test = forms->Packet11_43;
        test->ShowForm();
    }
    QStringList lines() const { return Lines(test->Memo1); }
    zc::Packet11_43Form* test;
};

} // namespace

TEST(ReceiverTest, ButtonsAskForTheLastResultAndStartTheTest) {
    Dialog d;
    d.test->Button1->click();
    d.test->Button2->click();
    ASSERT_EQ(d.port->writes.size(), 2u);
    // The frame is 10, the id 11, one data byte and the ending 10 03. The data byte is 0 to ask
    // for the last result and 1 to start the test.
    EXPECT_EQ(d.port->writes[0], Bytes({0x10, 0x11, 0x00, 0x10, 0x03}));
    EXPECT_EQ(d.port->writes[1], Bytes({0x10, 0x11, 0x01, 0x10, 0x03}));
    // Showing and closing send nothing.
    d.test->CloseForm();
    d.test->ShowForm();
    EXPECT_EQ(d.port->writes.size(), 2u);
}

TEST(ReceiverTest, ButtonTextsFollowTheLanguageAtShowing) {
    Dialog d(1);
    EXPECT_EQ(d.test->Button1->text(), "Last result");
    EXPECT_EQ(d.test->Button2->text(), "Start test");
    d.test->CloseForm();
    // The language changes while the dialog is closed, so the new texts can only come from showing
    // it.
    d.SetEnglish(false);
    d.test->ShowForm();
    EXPECT_EQ(d.test->Button1->text(), QString::fromUtf8("Выдать результаты"));
    EXPECT_EQ(d.test->Button2->text(), QString::fromUtf8("Запуск теста"));
    EXPECT_EQ(d.test->windowTitle(), QString::fromUtf8("Тест РПУ (11->43)"));
}

// Flag bits 0 to 3 mark the four lines after the heading and bit 7 the antenna: 0x81 fails the CPU
// and the antenna, 0x88 in kind 2 fails Trakt 3 and the antenna. Mask 5 has bits 0 and 2 set,
// hence channels 1 and 3. In Russian the last failed channel has one space before the final word
// and earlier ones two, and the comparison is exact.
TEST(ReceiverTest, ResultLinesByLanguageKindFlagsAndMask) {
    const struct {
        const char* what;
        int lang;
        Bytes data;
        QStringList lines;
    } cases[] = {
        {"all good", 1, Result(0, 0x00, 0), kEnglishKind0Ok + U({"Channels ...... OK"})},
        {"all good", 0, Result(0, 0x00, 0),
         kRussianKind0Ok + U({"Каналы......... НОРМА", "Тестирование закончено."})},
        {"CPU, antenna, channels 1 and 3", 1, Result(0, 0x81, 5),
         U({"Testing complete.", "CPU ........... ERROR", "RAM ........... OK",
            "Flash ......... OK", "Interrupts .... OK", "Antenna ....... ERROR",
            "Channel  #01   ERROR", "Channel  #03   ERROR"})},
        {"each flag of kind 0", 0, Result(0, 0x8F, 0x200),
         U({"Тестирование закончено.", "Процессор.... ОШИБКА", "ОЗУ............ ОШИБКА",
            "ПЗУ............ ОШИБКА", "Прерывания..... ОШИБКА", "Антенна........ ОШИБКА",
            "Отказ 10-ого канала", "Тестирование закончено."})},
        {"bits 4 to 6 are not shown", 1, Result(0, 0x70, 0),
         kEnglishKind0Ok + U({"Channels ...... OK"})},
        {"kind 2, channels 1 and 7", 1, Result(2, 0x02, 0x41),
         U({"Testing complete.", "Trakt 0 ....... OK", "Trakt 1 ....... ERROR",
            "Trakt 2 ....... OK", "Trakt 3 ....... OK", "Antenna ....... OK",
            "Channel  #01   ERROR", "Channel  #07   ERROR"})},
        {"kind 2, channels 1 and 7", 0, Result(2, 0x88, 0x41),
         U({"Тестирование закончено.", "Тракт 0....... НОРМА", "Тракт 1....... НОРМА",
            "Тракт 2....... НОРМА", "Тракт 3....... ОШИБКА", "Антенна....... ОШИБКА",
            "Отказ 1-ого  канала", "Отказ 7-ого канала"})},
        {"kind 0, channels 7 and 24", 0, Result(0, 0x00, 0x800040),
         kRussianKind0Ok +
             U({"Отказ 7-ого  канала", "Отказ 24-ого канала", "Тестирование закончено."})},
        // Channels 25 to 32 fail: their lines, never an empty channel report.
        {"only the high byte", 1, Result(0, 0x00, 0x81000000),
         kEnglishKind0Ok + U({"Channel  #25   ERROR", "Channel  #32   ERROR"})},
        {"only the high byte", 0, Result(2, 0x00, 0x02000000),
         U({"Тестирование закончено.", "Тракт 0....... НОРМА", "Тракт 1....... НОРМА",
            "Тракт 2....... НОРМА", "Тракт 3....... НОРМА", "Антенна....... НОРМА",
            "Отказ 26-ого канала"})},
    };
    for (const auto& c : cases) {
        // Each case arrives in both frame forms, with and without the CRC, and must look the same.
        for (bool crc : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.what << (c.lang ? " EN" : " RU") << (crc ? " L14" : " L10"));
            Dialog d(c.lang);
            // A line already in the memo must be gone afterwards: a result replaces the text and
            // is not appended to it.
            d.test->Memo1->appendPlainText("earlier line");
            d.Decode(0x43, c.data, crc);
            EXPECT_EQ(d.lines(), c.lines);
            // The top byte is widened before the shift, because a value such as 0x81 moved up by
            // 24 bits does not fit a signed int.
            const uint32_t mask =
                c.data[2] | c.data[3] << 8 | c.data[4] << 16 | uint32_t(c.data[5]) << 24;
            EXPECT_EQ(d.test->ChannelFailMask, mask);
            EXPECT_EQ(d.main().ReceptionErrors(), 0u);
        }
    }
}

TEST(ReceiverTest, StartedTestShowsOnlyTheProgressLine) {
    for (int lang : {1, 0}) {
        Dialog d(lang);
        // A result with failures comes first, so that the progress line has text to replace and
        // the mask has a value to keep.
        d.Decode(0x43, Result(0, 0x81, 5));
        d.Decode(0x43, {1});
        EXPECT_EQ(d.lines(), U({lang ? "Testing..." : "Идет тестирование..."}));
        EXPECT_EQ(d.test->ChannelFailMask, 5u); // kept from the last result
        EXPECT_EQ(d.main().ReceptionErrors(), 0u);
    }
}

// Kind and length must agree: kind 1 comes alone in one byte, kinds 0 and 2 in six. Each case
// breaks that rule and must raise the error count by exactly one.
TEST(ReceiverTest, RejectedFramesAreCountedAndChangeNothingInTheDialog) {
    const struct {
        const char* what;
        Bytes data;
    } cases[] = {
        {"progress byte in a result's length", {1, 0, 0, 0, 0, 0}},
        {"result kind in a progress length", {0}},
        {"unknown kind", Result(3, 0x01, 1)},
        {"no data", {}},
        {"result one byte short", {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d;
        // A valid result with channel 2 failed gives the dialog known lines and a mask of 2, so
        // any change by the rejected frame would show.
        d.Decode(0x43, Result(0, 0x01, 2));
        const QStringList before = d.lines();
        d.Decode(0x43, c.data);
        EXPECT_EQ(d.lines(), before);
        EXPECT_EQ(d.test->ChannelFailMask, 2u);
        EXPECT_EQ(d.main().ReceptionErrors(), 1u);
    }
}

// Answers are written to the dialog even while it is hidden, and showing it then empties the memo
// and resets the mask.
TEST(ReceiverTest, ShowingClearsAResultReceivedWhileHidden) {
    Dialog d;
    d.test->CloseForm();
    d.Decode(0x43, Result(0, 0x00, 0));
    // Six fixed lines and the one for the channels.
    EXPECT_EQ(d.lines().size(), 7); // written while hidden
    d.test->ShowForm();
    EXPECT_TRUE(d.lines().isEmpty());
    EXPECT_EQ(d.test->ChannelFailMask, 0u);
}

TEST(ReceiverTest, ParsedAnswer) {
    // Four different mask bytes make a wrong byte order visible: 78 56 34 12 must read as
    // 0x12345678.
    const uint8_t result[] = {2, 0x81, 0x78, 0x56, 0x34, 0x12};
    const zc::ReceiverTestAnswer r = zc::ParseReceiverTest(zc::FrameView(result, 6));
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.kind, 2);
    EXPECT_EQ(r.flags, 0x81);
    EXPECT_EQ(r.channelFailMask, 0x12345678u);
    const uint8_t progress[] = {1};
    EXPECT_FALSE(zc::ParseReceiverTest(zc::FrameView(progress, 1)).result);
}
