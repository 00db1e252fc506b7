// The LOG window: which sentences it lists, the pause and its buffer, the save, and its bounds.
#include <gtest/gtest.h>

#include <QFile>

#include <string>

#include "AppFixture.h"
#include "core/LOG_WND.h"
#include "platform/FileDialogs.h"

using zc::test::AppFixture;

namespace {

// Drives the LOG window with hand-made sentences in NMEA mode and checks what it lists, holds and
// saves. The fixture shows the main window, keeps a pointer to the form and opens it by ticking
// CheckBox7. Sentences then go straight to AddSentence, which lists them, puts them in the main
// window's Mode.LogPauseBuffer during a pause, or drops them when the window is hidden or the
// sentence too long. The file dialog answer is set outside the fixture, so the destructor clears
// it for the next test.
struct LogWindow : AppFixture {
    explicit LogWindow(int lang = 1)
        : AppFixture(96.0, {},
                     "[Settings]\nPort=/dev/null\nBaud=4800\nProtocol=0\nLang=" +
                         QByteArray::number(lang) + "\n") {
        main().show();
        log = forms->LOG_Wnd;
    }
    ~LogWindow() { zc::SetFileDialogAnswerForTests({}); }
    void open() { main().CheckBox7->setChecked(true); }  // "LOG window" in NMEA mode
    void add(const std::string& sentence) {
        log->AddSentence(sentence.data(), static_cast<int>(sentence.size()));
    }
    zc::LOG_WndForm* log;
};

// A sentence of exactly `length` characters, "$" to CR LF.
std::string Sentence(int length, char fill = 'A') {
    // The dollar sign, CR and LF take 3 characters, so length 100 gives 97 fill characters. The
    // length must be at least 3, as a negative count would become huge in size_t.
    return "$" + std::string(static_cast<size_t>(length - 3), fill) + "\r\n";
}

}  // namespace

TEST(LogWindowList, ListsShortSentencesWithoutTheirEndOnlyWhileVisible) {
    LogWindow w;
    w.add("$GPGGA,hidden*00\r\n");  // the window is not open yet
    w.open();
    ASSERT_TRUE(w.log->isVisible());
    EXPECT_TRUE(w.log->Lines().isEmpty());
    const struct {
        int length;
        bool listed;
    } cases[] = {{100, true}, {101, false}, {99, true}, {250, false}};
    // The limit counts CR LF: a 100-character sentence is listed as 98 characters, and one of 101
    // is dropped. The 99 after it shows that a dropped sentence does not stop later ones.
    for (const auto& c : cases) {
        const int before = static_cast<int>(w.log->Lines().size());
        w.add(Sentence(c.length));
        const QStringList lines = w.log->Lines();
        ASSERT_EQ(lines.size(), before + (c.listed ? 1 : 0)) << c.length;
        if (c.listed) {
            EXPECT_EQ(lines.back().size(), c.length - 2) << c.length;
        }
    }
    EXPECT_EQ(w.log->windowTitle(), "Window LOG");
}

TEST(LogWindowList, PauseHoldsTheSentencesAndResumeAppendsThemInOrder) {
    LogWindow w;
    w.open();
    w.add("$A*00\r\n");
    EXPECT_EQ(w.log->Pause->text(), "Pause");
    w.log->PauseClick();
    EXPECT_EQ(w.log->Pause->text(), "Resume");
    for (const char* s : {"$B*00\r\n", "$C*00\r\n", "$D*00\r\n"}) w.add(s);
    EXPECT_EQ(w.log->Lines(), QStringList{"$A*00"});
    // The buffer belongs to the main window's Mode, not to the form, and holds just the three
    // sentences added since the pause.
    EXPECT_EQ(w.main().Mode.LogPauseBuffer.size(), 3);
    w.log->PauseClick();
    EXPECT_EQ(w.log->Lines(), (QStringList{"$A*00", "$B*00", "$C*00", "$D*00"}));
    EXPECT_EQ(w.log->Pause->text(), "Pause");
    w.add("$E*00\r\n");
    w.log->PauseClick();  // a new pause forgets the held lines, the listing keeps them
    EXPECT_TRUE(w.main().Mode.LogPauseBuffer.isEmpty());
    EXPECT_EQ(w.log->Lines().size(), 5);
}

TEST(LogWindowList, ClosingEmptiesTheListingUnticksItsBoxAndKeepsThePause) {
    for (int lang : {1, 0}) {
        LogWindow w(lang);
        int closes = 0;
        // The hook counts closes by either route, the window's own close or the unticked box, so a
        // double close would show as an extra count.
        QObject::connect(w.log, &zc::Form::Closed, [&] { ++closes; });
        w.open();
        w.add("$A*00\r\n");
        w.log->PauseClick();
        w.log->close();
        EXPECT_FALSE(w.log->isVisible());
        EXPECT_FALSE(w.main().CheckBox7->isChecked());
        EXPECT_EQ(closes, 1);
        w.open();
        EXPECT_TRUE(w.log->Lines().isEmpty());
        // The pause survives the close, so the button of the emptied window still offers to
        // resume.
        EXPECT_EQ(w.log->Pause->text(), QString::fromUtf8(lang ? "Resume" : "Продолжить"));
        EXPECT_EQ(w.log->SaveLOGtofile1->text(),
                  QString::fromUtf8(lang ? "Save to file" : "Сохранить LOG в файл"));
        // Unticking the box closes the window, once.
        w.main().CheckBox7->setChecked(false);
        EXPECT_FALSE(w.log->isVisible());
        EXPECT_EQ(closes, 2);
    }
}

TEST(LogWindowSave, WritesTheListingAsCp1251LinesAndNothingOnCancel) {
    LogWindow w;
    w.open();
    const QString path = w.dir.filePath("saved.nme");
    QString offered;
    zc::SetFileDialogAnswerForTests([&](const QString& initial) {
        offered = initial;
        return path;
    });
    w.log->SaveLOGtofile1Click();  // an empty listing: an empty file
    EXPECT_EQ(offered, w.main().Mode.StartDirectory + "/log.nme");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray());
    f.close();

    w.add("$GPGGA,1*00\r\n");
    // A hex escape runs on until a character that is no hex digit; the asterisk keeps the last one
    // from taking the 00 after it.
    w.add("$PORZT,\xC0\xC1\xE0*00\r\n");  // Cyrillic letters in code page 1251
    EXPECT_EQ(w.log->Lines().back(), QString::fromUtf8("$PORZT,АБа*00"));
    w.log->SaveLOGtofile1Click();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("$GPGGA,1*00\r\n$PORZT,\xC0\xC1\xE0*00\r\n"));
    f.close();

    zc::SetFileDialogAnswerForTests([](const QString&) { return QString(); });
    // The earlier save left the file behind; with it removed, its absence after the cancelled
    // dialog proves that nothing was written.
    ASSERT_TRUE(QFile::remove(path));
    w.log->SaveLOGtofile1Click();
    EXPECT_FALSE(QFile::exists(path));

    zc::SetFileDialogAnswerForTests([](const QString&) { return QString("/nonexistent/x.nme"); });
    w.log->SaveLOGtofile1Click();
    // A single message in the whole test means that the saves and the cancel before this failure
    // showed none.
    ASSERT_EQ(w.messages->shown.size(), 1u);
    EXPECT_TRUE(w.messages->shown[0].text.contains("/nonexistent/x.nme"));
    EXPECT_EQ(w.log->Lines().size(), 2);
}

TEST(LogWindowBounds, ListingAndPauseBufferKeepTheNewestLines) {
    LogWindow w;
    w.open();
    const int extra = 5;
    // Numbers run from 0 to kMaxLines + 4, so the first five, 0 to 4, are pushed out and $5*00 is
    // the oldest line left.
    const int total = zc::LOG_WndForm::kMaxLines + extra;
    auto numbered = [](int i) { return "$" + std::to_string(i) + "*00\r\n"; };
    for (int i = 0; i < total; ++i) w.add(numbered(i));
    QStringList lines = w.log->Lines();
    ASSERT_EQ(lines.size(), zc::LOG_WndForm::kMaxLines);
    EXPECT_EQ(lines.front(), "$5*00");
    EXPECT_EQ(lines.back(), QString("$%1*00").arg(total - 1));

    w.log->PauseClick();
    // The same numbers go into the pause buffer this time, which has the same limit as the
    // listing.
    for (int i = 0; i < total; ++i) w.add(numbered(i));
    const QStringList& held = w.main().Mode.LogPauseBuffer;
    ASSERT_EQ(held.size(), zc::LOG_WndForm::kMaxLines);
    EXPECT_EQ(held.front(), "$5*00");
    w.log->PauseClick();
    lines = w.log->Lines();
    ASSERT_EQ(lines.size(), zc::LOG_WndForm::kMaxLines);
    EXPECT_EQ(lines.front(), "$5*00");  // the held lines replaced the older listing
}
