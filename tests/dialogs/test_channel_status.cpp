// The channel status dialog: the query at showing, the single setting byte for byte with its
// checks, the range run and the file run on virtual time, the copy of the grid.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DialogFixture.h"
#include "dialogs/Packet17_42.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"

using zc::test::Board;
using zc::test::Bytes;

namespace {

// A query is the same frame as a setting but with no data between the head and the end mark. The
// run tests compare with it to tell the closing query from the settings before it.
const Bytes kQuery = {0x10, 0x17, 0x10, 0x03};

// Wraps the data as it stands and doubles no 0x10, so the expected data must not contain that
// byte. Setting({0, 0x01, 5, 1}) gives 10 17 00 01 05 01 10 03, eight bytes.
Bytes Setting(Bytes data) {
    Bytes f = {0x10, 0x17};
    f.insert(f.end(), data.begin(), data.end());
    f.insert(f.end(), {0x10, 0x03});
    return f;
}

// Appends the value as four bytes, low byte first: -12.5 is 0xC1480000 and goes in as 00 00 48 C1.
// A setting with Doppler is therefore 12 bytes long instead of 8.
Bytes WithDoppler(Bytes data, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int k = 0; k < 4; ++k)
        data.push_back(uint8_t(u >> (8 * k)));
    return data;
}

// Brings the dialog up as the program does, by ticking its row in the main window's list, and then
// drops what this wrote or reported. Each test can so compare the whole list of writes and
// messages with what its own clicks caused.
struct ChannelBoard : Board {
    explicit ChannelBoard(int lang = 1) : Board(1, lang) {
        // The count does not bound the channel that can be set: a case below sends channel 255
        // with 24 channels here.
        main().Data.ChannelCount = 24;
        d = forms->Packet17_42;
        Board::Tick(main().CheckListBox2, 4, true);
        // Must come after the tick, or the frames written at showing would stand before those a
        // test expects.
        port->clearWritten();
        messages->shown.clear();
    }
    // The receiver's answer: no records, which is all the runs look at.
    void Answer() { Decode(0x42, {}); }
    QStringList Shown() const {
        QStringList t;
        for (const auto& m : messages->shown)
            t << m.text;
        return t;
    }
    zc::Packet17_42Form* d = nullptr;
};

} // namespace

TEST(ChannelStatusDialog, ShowingQueriesAndSetsTheFields) {
    ChannelBoard b;
    ASSERT_TRUE(b.d->isVisible());
    EXPECT_EQ(b.d->StringGrid1->Cell(6, 0), "Ch");
    EXPECT_EQ(b.d->StringGrid1->Cell(5, 0), "PR");
    EXPECT_EQ(b.d->ComboBox2->currentText(), "1 - manual");
    EXPECT_EQ(b.d->ComboBox1->currentIndex(), 0);
    EXPECT_FALSE(b.d->Edit1->isVisible());
    EXPECT_TRUE(b.d->GroupBox2->isVisible()) << "service mode";
    EXPECT_TRUE(b.d->ButtonCopy->isVisible());
    // The constructor has emptied the writes, so the exact match also shows that one click sends
    // one query and nothing else.
    b.d->Button1->click();
    EXPECT_EQ(b.port->writes, (std::vector<Bytes>{kQuery}));

    // The satellite field follows the signal.
    b.d->ComboBox1->setCurrentIndex(3);
    // Qt emits activated() for a choice by the user and not for setCurrentIndex(), so the handler
    // is called directly. It raises the satellite field to the new lower bound, here 120.
    b.d->ComboBox1Change();
    EXPECT_EQ(b.d->LabeledEdit1->text(), "120");
    EXPECT_EQ(b.d->UpDown1->Min(), 120);
    b.d->ComboBox1->setCurrentIndex(1);
    b.d->ComboBox1Change();
    EXPECT_EQ(b.d->UpDown1->Min(), -7);
    EXPECT_EQ(b.d->LabeledEdit1->Label()->text(), "Freq number");
}

TEST(ChannelStatusDialog, SingleSettingsAndTheirChecks) {
    // The four data bytes are the channel less one, the signal's code, the satellite and the mode.
    // Channel 3 with signal item 0, satellite 5 and mode 1 gives 02 01 05 01. The code is not the
    // item index: items 0, 1, 6 and 13 give 01, 02, FF and C1. A negative satellite goes out in
    // two's complement, -7 as F9.
    const struct {
        const char* from;
        // Zero, or the same channel as in `from`, asks for a single setting. Zero is thus accepted
        // here although the message for 256 names the range 1 .. 255.
        const char* to;
        int signal;
        const char* satellite;
        // Typed text matches no item; in a freshly opened dialog it sends mode 0.
        int mode; // item, or -1 for typed text
        const char* doppler; // null: unticked
        // No value means that the click must write nothing at all, which is how each refused field
        // ends.
        std::optional<Bytes> sent;
        const char* message; // null: none
        // Null means that the field is not looked at, not that it must be empty.
        const char* fieldAfter; // the checked field's text afterwards, when it is reset
    } cases[] = {
        {"3", "0", 0, "5", 1, nullptr, Bytes{2, 0x01, 5, 1}, nullptr, nullptr},
        {"3", "3", 6, "1", 0, nullptr, Bytes{2, 0xFF, 1, 0}, nullptr, nullptr},
        {"1", "0", 1, "-7", 0, nullptr, Bytes{0, 0x02, 0xF9, 0}, nullptr, nullptr},
        {"1", "0", 0, "255", 1, nullptr, Bytes{0, 0x01, 0xFF, 1}, nullptr, nullptr},
        {"255", "0", 13, "1", 1, nullptr, Bytes{254, 0xC1, 1, 1}, nullptr, nullptr},
        {"1", "0", 0, "5", -1, nullptr, Bytes{0, 0x01, 5, 0}, nullptr, nullptr},
        {"1", "0", 0, "5", 1, "-12.5", WithDoppler({0, 0x01, 5, 1}, -12.5f), nullptr, nullptr},
        {"0", "0", 0, "5", 1, nullptr, std::nullopt, "Value range is 1 .. 255!", "1"},
        {"256", "0", 0, "5", 1, nullptr, std::nullopt, "Value range is 1 .. 255!", "1"},
        {"", "0", 0, "5", 1, nullptr, std::nullopt, "Interger value is required!", nullptr},
        {"1", "", 0, "5", 1, nullptr, std::nullopt, "Interger value is required!", nullptr},
        {"1", "256", 0, "5", 1, nullptr, std::nullopt, "Value range is 1 .. 255!", "0"},
        {"1", "99999999999", 0, "5", 1, nullptr, std::nullopt, "Value range is 1 .. 255!", "0"},
        {"1", "0", 0, "300", 1, nullptr, std::nullopt, "Value range is -128 .. 255!", nullptr},
        {"1", "0", 0, "-129", 1, nullptr, std::nullopt, "Value range is -128 .. 255!", nullptr},
        {"1", "0", 0, "", 1, nullptr, std::nullopt, "Interger value is required!", nullptr},
        {"1", "0", 0, "1-", 1, nullptr, std::nullopt, "Interger value is required!", nullptr},
        {"1", "0", 0, "-", 1, nullptr, std::nullopt, "'-' is not a valid integer value", nullptr},
        {"1", "0", 0, "5", 1, ".5", std::nullopt, "Enter number!", nullptr},
        {"1", "0", 0, "5", 1, "5.", std::nullopt, "Enter number!", nullptr},
        {"1", "0", 0, "5", 1, "1.2.3", std::nullopt, "Enter number!", nullptr},
        {"1", "0", 0, "5", 1, "", std::nullopt, "Enter number!", "0"},
        {"1", "0", 0, "5", 1, "-", std::nullopt, "'-' is not a valid floating point value",
         nullptr},
        {"1", "0", 0, "5", 1, "4e38", std::nullopt, "Enter number!", nullptr},
        {"1", "0", 0, "5", 1, "999999999999999999999999999999999999999", std::nullopt,
         "Value range is -3.4e+38 .. 3.4e+38!", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.to << " sat " << c.satellite
                                        << " doppler " << (c.doppler ? c.doppler : "-"));
        // A new board for each case, since the dialog remembers the mode of its last setting and a
        // typed mode would take it over from the case before.
        ChannelBoard b;
        auto* d = b.d;
        d->Edit2->setText(c.from);
        d->Edit3->setText(c.to);
        // The signal is chosen before the satellite is typed, because a change of signal can
        // rewrite the satellite field, as signal 3 does with 120.
        d->ComboBox1->setCurrentIndex(c.signal);
        d->LabeledEdit1->setText(c.satellite);
        if (c.mode >= 0)
            d->ComboBox2->setCurrentIndex(c.mode);
        else
            d->ComboBox2->setEditText("typed");
        d->CheckBox1->setChecked(c.doppler != nullptr);
        if (c.doppler)
            d->Edit1->setText(c.doppler);
        d->Button2->click();
        if (c.sent)
            EXPECT_EQ(b.port->writes, (std::vector<Bytes>{Setting(*c.sent)}));
        else
            EXPECT_TRUE(b.port->writes.empty());
        EXPECT_EQ(b.Shown(), c.message ? QStringList{c.message} : QStringList{});
        // Even the row from 3 to 3 starts no run: equal bounds count as one channel.
        EXPECT_EQ(d->RangeRuns(), 0u);
        if (c.fieldAfter) {
            const QString from = c.from;
            // Finds the field that was at fault. With a Doppler text it is Edit1; otherwise a
            // `from` of "1" is good, so the fault lies in Edit3, and any other `from` is itself
            // the bad one. "256" puts Edit2 back to "1", while "1" to "256" puts Edit3 back to
            // "0". A new row with a reset field must fit this choice.
            QLineEdit* field = c.doppler ? d->Edit1 : (from == "1" ? d->Edit3 : d->Edit2);
            EXPECT_EQ(field->text(), c.fieldAfter);
        }
    }
}

TEST(ChannelStatusDialog, TypedModeRepeatsThePreviousSettingsMode) {
    ChannelBoard b;
    // The first click stores mode 1. The typed "2 - other" is then not parsed for its digit: the
    // second frame carries mode 1 again.
    b.d->ComboBox2->setCurrentIndex(1);
    b.d->Button2->click();
    b.d->ComboBox2->setEditText("2 - other");
    b.d->Button2->click();
    ASSERT_EQ(b.port->writes.size(), 2u);
    EXPECT_EQ(b.port->writes[1], Setting({0, 0x01, 1, 1}));
}

// The first setting goes out within the click, and each further one waits for the answer or for a
// timeout. After the last channel's own wait another 1000 ms pass before the query. Four silent
// channels downwards give 4 * 1100 + 1000 = 5400 ms.
TEST(ChannelStatusDialog, RangeRunsOnVirtualTime) {
    const struct {
        const char* name;
        const char* from;
        const char* to;
        const char* doppler;
        int answerAfterMs; // -1: the receiver stays silent
        // Numbers as sent, one less than typed, with both ends included: 5 to 2 runs downwards as
        // 4, 3, 2, 1.
        std::vector<uint8_t> channels;
        int64_t queryAtMs; // from the press
    } cases[] = {
        {"down, silent", "5", "2", nullptr, -1, {4, 3, 2, 1}, 4 * 1100 + 1000},
        {"up with Doppler, silent", "1", "3", "1.5", -1, {0, 1, 2}, 3 * 1800 + 1000},
        {"down with Doppler, silent", "3", "1", "1.5", -1, {2, 1, 0}, 3 * 1100 + 1000},
        {"up, answered", "1", "4", nullptr, 150, {0, 1, 2, 3}, 4 * 200 + 1000},
        {"up with Doppler, answered late", "1", "2", "2", 400, {0, 1}, 2 * 800 + 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelBoard b;
        b.d->Edit2->setText(c.from);
        b.d->Edit3->setText(c.to);
        b.d->CheckBox1->setChecked(c.doppler != nullptr);
        if (c.doppler)
            b.d->Edit1->setText(c.doppler);
        // Taken before the click, because the first setting is already written when click()
        // returns.
        const int64_t start = b.clock.nowMs();
        b.d->Button2->click();
        std::vector<std::pair<int64_t, Bytes>> sent;
        size_t seen = 0;
        // Goes on well past the longest expected run, 3 * 1800 + 1000 = 6400 ms, so that a stray
        // frame after the query would upset the count below.
        while (b.clock.nowMs() - start < 20000) {
            if (b.port->writes.size() > seen) {
                for (; seen < b.port->writes.size(); ++seen)
                    sent.push_back({b.clock.nowMs() - start, b.port->writes[seen]});
                // The closing query gets no answer. The answer is put on the virtual clock, which
                // moves on only inside this loop, while the board still lives.
                if (sent.back().second != kQuery && c.answerAfterMs >= 0)
                    b.clock.after(c.answerAfterMs, [&b] { b.Answer(); });
            }
            b.clock.advance(10);
        }
        // An assertion that ends the test here, since the loop below indexes `sent` by the
        // expected channels.
        ASSERT_EQ(sent.size(), c.channels.size() + 1);
        for (size_t i = 0; i < c.channels.size(); ++i) {
            // Byte 2 follows the head 10 17 and is the channel.
            EXPECT_EQ(sent[i].second[2], c.channels[i]);
            EXPECT_EQ(sent[i].second.size(), c.doppler ? 12u : 8u);
        }
        EXPECT_EQ(sent.back().second, kQuery);
        // Writes are noticed after steps of 10 ms, so a recorded time can lag behind the real one
        // by up to one step.
        EXPECT_NEAR(double(sent.back().first), double(c.queryAtMs), 10.0);
        EXPECT_EQ(b.d->RangeRuns(), 0u);
    }
}

TEST(ChannelStatusDialog, RangeRunReadsTheLastChannelAndFieldsAtEachStep) {
    ChannelBoard b;
    b.d->Edit2->setText("1");
    b.d->Edit3->setText("2");
    b.d->Button2->click();
    // Channel 1 has already gone out with satellite 1 in the click, so the new text shows up in
    // the second frame alone.
    b.d->LabeledEdit1->setText("9"); // the next channel takes the field as it is then
    b.clock.runUntilIdle();
    EXPECT_EQ(b.port->writes,
              (std::vector<Bytes>{Setting({0, 0x01, 1, 1}), Setting({1, 0x01, 9, 1}), kQuery}));

    b.port->clearWritten();
    b.d->Edit3->setText("10");
    b.d->Button2->click();
    // One millisecond short of the 1100 ms that an unanswered channel takes, so the changes below
    // are made just before the next step.
    b.clock.advance(1099); // channel 1 unanswered
    b.d->ChannelTo = 3;    // the bound is read at every step
    b.d->LabeledEdit1->setText("x"); // channels 2 and 3 no longer pass: skipped
    // The step at 1100 ms passes over channels 2 and 3 at once, without a message and without a
    // wait for either. The query then follows 1000 ms later, at 2100 ms, and not after two more
    // timeouts.
    b.clock.advance(1);
    EXPECT_EQ(b.port->writes.size(), 1u);
    b.clock.advance(999);
    EXPECT_EQ(b.port->writes.size(), 1u);
    b.clock.advance(1);
    EXPECT_EQ(b.port->writes.back(), kQuery);
    EXPECT_TRUE(b.Shown().isEmpty());
    EXPECT_EQ(b.d->RangeRuns(), 0u);

    // A bad field stops a run before it starts; closing the dialog does not stop one.
    b.port->clearWritten();
    b.d->Edit3->setText("3");
    b.d->LabeledEdit1->setText("300");
    b.d->Button2->click();
    EXPECT_EQ(b.d->RangeRuns(), 0u);
    b.messages->shown.clear();
    b.d->LabeledEdit1->setText("1");
    b.d->Button2->click();
    b.d->CloseForm();
    b.clock.runUntilIdle();
    // Three settings and the query; the refused click before them added nothing.
    EXPECT_EQ(b.port->writes.size(), 3u + 1u);
}

namespace {

// Adds a settings file and a file choice without a window. The hook returns `chosen` and notes the
// directory it was offered.
struct FileBoard : ChannelBoard {
    FileBoard() {
        zc::SetFileDialogAnswerForTests([this](const QString& initial) {
            initialDir = initial;
            return chosen;
        });
    }
    // The hook is global and holds `this`, so it must be removed before the board goes away.
    ~FileBoard() { zc::SetFileDialogAnswerForTests({}); }
    void Choose(const QByteArray& text) {
        // Set before the click, because the hook hands this path to the dialog. The file is closed
        // before it too, so that its text is on disk.
        chosen = dir.filePath("channels.txt");
        QFile f(chosen);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        f.close();
        d->SpeedButton1->click();
    }
    // Runs ticks until the run ends, answering every sent setting when `answer`.
    std::vector<std::pair<int64_t, Bytes>> Run(bool answer) {
        const int64_t start = clock.nowMs();
        d->Button3->click();
        std::vector<std::pair<int64_t, Bytes>> sent;
        // The limit of 60 s of virtual time ends the loop even if the run never does.
        while (d->FileRunning() && clock.nowMs() - start < 60000) {
            clock.advance(10);
            // Looked at after each 10 ms step. The run ticks every 500 ms, a multiple of that, so
            // the recorded times are exact.
            for (size_t i = sent.size(); i < port->writes.size(); ++i) {
                sent.push_back({clock.nowMs() - start, port->writes[i]});
                if (answer)
                    Answer();
            }
        }
        return sent;
    }
    QTemporaryDir dir;
    // Empty stands for a cancelled choice.
    QString chosen;
    QString initialDir;
};

} // namespace

// Each tick of 500 ms reads one line, and an empty line uses up its tick without sending. The
// signal stands in the file as its code, not as an item index, so "2 2 -7 0" becomes 01 02 F9 00.
TEST(ChannelStatusDialog, FileRunSendsItsLinesAndEndsQuietly) {
    FileBoard b;
    b.main().Mode.StartDirectory = "/start";
    b.Choose("1 1 5 1\n\n2 2 -7 0\n");
    EXPECT_EQ(b.initialDir, "/start");
    EXPECT_EQ(b.d->Panel1->text(), "channels.txt");
    EXPECT_EQ(b.d->Panel1->toolTip(), b.chosen);
    ASSERT_TRUE(b.d->Button3->isEnabled());
    b.d->Button3->click();
    EXPECT_FALSE(b.d->GroupBox1->isEnabled());
    EXPECT_FALSE(b.d->Button2->isEnabled());
    EXPECT_FALSE(b.d->Button1->isEnabled());
    EXPECT_FALSE(b.d->Button3->isEnabled());
    b.clock.advance(500);
    EXPECT_EQ(b.port->writes, (std::vector<Bytes>{Setting({0, 1, 5, 1})}));
    // Just the first setting is answered. The second stays unanswered, which is not enough to
    // break off the run, so it ends without a message.
    b.Answer();
    b.clock.advance(500); // the empty line
    EXPECT_EQ(b.port->writes.size(), 1u);
    b.clock.advance(500);
    EXPECT_EQ(b.port->writes.back(), Setting({1, 2, 0xF9, 0}));
    EXPECT_TRUE(b.d->FileRunning());
    b.clock.advance(500); // the fourth read finds the end
    EXPECT_FALSE(b.d->FileRunning());
    EXPECT_TRUE(b.Shown().isEmpty());
    EXPECT_TRUE(b.d->GroupBox1->isEnabled());
    EXPECT_TRUE(b.d->Button1->isEnabled());
    EXPECT_TRUE(b.d->Button3->isEnabled());
}

TEST(ChannelStatusDialog, FileRunWithoutAnswersStopsAfterThreeLines) {
    FileBoard b;
    b.Choose("1 1 1 1\n2 1 2 1\n3 1 3 1\n4 1 4 1\n5 1 5 1\n");
    const auto sent = b.Run(false);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].first, 500);
    EXPECT_EQ(sent[2].first, 1500);
    ASSERT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.messages->shown[0].text,
              QString::fromUtf8("Процесс уставки каналов из файла был прерван\n из-за "
                                "отсутствия ответного сообщения!!!"));
    EXPECT_EQ(b.messages->shown[0].icon, zc::MsgIcon::Error);
    // The count is back at zero, so the next run has its full three lines again.
    EXPECT_EQ(b.d->UnansweredCount, 0);
    EXPECT_TRUE(b.d->Button2->isEnabled());
    EXPECT_TRUE(b.d->GroupBox2->isEnabled());
}

TEST(ChannelStatusDialog, FileLinesThatAreNoSetting) {
    FileBoard b;
    // 69 characters: one setting, 42 blanks, then text that looks like a second setting and must
    // be ignored.
    const QByteArray longLine = "7 2 3 1" + QByteArray(42, ' ') + "8 2 4 1 and the rest";
    ASSERT_GT(longLine.size(), 60);
    b.Choose(longLine + "\n" + "9 1\n" + "300 1 1 1\n" + "1 256 1 1\n" + "1 1 -129 1\n" +
             "1 1 1 x\n" + " 1 1 1 1\n" + "x\n" + "6 1 -7 1 trailing words\n");
    const auto sent = b.Run(true);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].second, Setting({6, 2, 3, 1})) << "a long line is one setting";
    EXPECT_EQ(sent[1].second, Setting({5, 1, 0xF9, 1}));
    EXPECT_EQ(sent[1].first, 9 * 500) << "every line takes its tick";
}

TEST(ChannelStatusDialog, FileThatCannotBeOpenedAndCancelledChoice) {
    FileBoard b;
    b.Choose("1 1 1 1\n");
    // The file vanishes between choice and start, so the opening fails at Button3 and not at the
    // choice.
    QFile::remove(b.chosen);
    b.d->Button3->click();
    EXPECT_EQ(b.Shown(), QStringList{"Can't open this file!"});
    EXPECT_FALSE(b.d->FileRunning());
    EXPECT_TRUE(b.d->Button2->isEnabled());
    // A cancelled choice also drops the earlier file: the name is cleared and the run can't be
    // started.
    b.chosen.clear();
    b.d->SpeedButton1->click();
    EXPECT_FALSE(b.d->Button3->isEnabled());
    EXPECT_EQ(b.d->Panel1->text(), "");
}

TEST(ChannelStatusDialog, CopyOfTheGrid) {
    ChannelBoard b;
    QImage copied;
    zc::SetClipboardSinkForTests([&](const QImage& i) {
        copied = i;
        return true;
    });
    b.d->ButtonCopy->click();
    // The picture is measured in device pixels, so on a scaled screen it is larger than the
    // widget's own size.
    EXPECT_EQ(copied.size(), b.d->StringGrid1->size() * b.d->StringGrid1->devicePixelRatioF());
    EXPECT_TRUE(b.Shown().isEmpty());
    zc::SetClipboardSinkForTests([](const QImage&) { return false; });
    b.d->ButtonCopy->click();
    // Taken out before the assertion below, which would leave the test on failure and keep the
    // global sink set.
    zc::SetClipboardSinkForTests({});
    ASSERT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.messages->shown[0].caption, "Error!");
    EXPECT_EQ(b.messages->shown[0].text, QString::fromUtf8("Нельзя скопировать изображение в буфер!"));
}

TEST(ChannelStatusDialog, StopEndsNoRunAndTheProgramsEndEndsBoth) {
    {
        // The inner block destroys this board before the next one is built. Its destructor clears
        // the global file hook and would otherwise take away the hook of the second board.
        FileBoard b;
        b.Choose("1 1 1 1\n2 1 1 1\n3 1 1 1\n4 1 1 1\n");
        b.d->Edit3->setText("3");
        b.d->Button2->click();
        // The file run is started second because it disables Button2, which starts the range.
        b.d->Button3->click();
        b.main().StopLink();
        b.port->clearWritten();
        // Long enough for both: the range needs 3 * 1100 + 1000 = 4300 ms, and the file run gives
        // up after its third line at 1500 ms.
        b.clock.advance(5000);
        EXPECT_TRUE(b.port->writes.empty()) << "without an open port nothing is written";
        EXPECT_EQ(b.d->RangeRuns(), 0u) << "the range ran to its end";
        EXPECT_FALSE(b.d->FileRunning()) << "three lines unanswered";
        EXPECT_EQ(b.messages->shown.size(), 1u);
    }
    // The program ends with both runs under way: nothing runs after it.
    FileBoard b;
    b.Choose("1 1 1 1\n2 1 1 1\n");
    b.d->Edit3->setText("3");
    b.d->Button2->click();
    b.d->Button3->click();
    // The board is destroyed right after these checks with both runs still pending, and that is
    // what this part tries out.
    EXPECT_EQ(b.d->RangeRuns(), 1u);
    EXPECT_TRUE(b.d->FileRunning());
}
