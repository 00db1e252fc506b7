/*
 * Shows received sentences as lines of a read-only memo and saves them to a file. AddSentence
 * takes them in: while the log runs they go straight to the memo, while it is paused they collect
 * in LogPauseBuffer, and PauseClick appends them on resuming. The pause flag, the buffer and the
 * language live in the main form's Mode, so FormShow sets the captions anew from there.
 */
#include "core/LOG_WND.h"
#include "ui/Texts.h"
#include "platform/Cp1251.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>


#include "core/CPModuleMainForm.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"

namespace zc {

namespace {

}  // namespace

LOG_WndForm::LOG_WndForm(ComPortModuleForm& main) : Form("LOG_WndForm"), main_(main) {
    setWindowTitle("Window LOG");
    QFont f("Times New Roman");
    f.setPixelSize(13);
    setFont(f);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    SaveLOGtofile1 = MainMenu1->addAction(QString::fromUtf8("Сохранить LOG в файл"));
    SaveLOGtofile1->setObjectName("SaveLOGtofile1");
    Pause = MainMenu1->addAction(QString::fromUtf8("Остановить"));
    Pause->setObjectName("Pause");
    connect(SaveLOGtofile1, &QAction::triggered, this, [this] { SaveLOGtofile1Click(); });
    connect(Pause, &QAction::triggered, this, [this] { PauseClick(); });

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // At the limit the memo drops its oldest lines. The pause buffer has the same limit, so
    // resuming with a full buffer pushes out what was listed before.
    Memo1->setMaximumBlockCount(kMaxLines);
    Memo1->setUndoRedoEnabled(false);

    // The memo fills the area below the menu, whatever the window's size.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Memo1);
    // The menu bar's height is added so that the memo itself starts 321 pixels high.
    resize(457, 321 + MainMenu1->sizeHint().height());
}

void LOG_WndForm::FormShow() {
    // Done once; a window the user has moved is not centred again when it is next shown.
    if (!placed_) {
        // Centred on the desktop when it first shows.
        placed_ = true;
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    const bool en = main_.Mode.LanguageEnglish == 1;
    SaveLOGtofile1->setText(Tr(en, "Сохранить LOG в файл", "Save to file"));
    SetPauseCaption();
}

void LOG_WndForm::SetPauseCaption() {
    const bool en = main_.Mode.LanguageEnglish == 1;
    Pause->setText(main_.Mode.LogPaused ? Tr(en, "Продолжить", "Resume")
                                        : Tr(en, "Остановить", "Pause"));
}

// Empties the listing but leaves the pause flag and the held lines alone.
void LOG_WndForm::FormClose() {
    Memo1->clear();
    // Unticking the box runs its handler: in NMEA mode it closes this window once more, which
    // finds the box unticked and ends there.
    main_.CheckBox7->setChecked(false);
}

void LOG_WndForm::AppendLine(const QString& line) { Memo1->appendPlainText(line); }

void LOG_WndForm::AddSentence(const char* sentence, int length) {
    // Sentences that come while the window is hidden are dropped, not held. The length includes
    // two closing characters, which are cut off below, so at most 98 characters of a sentence are
    // listed.
    if (!isVisible() || !sentence || length < 2 || length >= 101) return;
    const QString line = FromCp1251(std::string_view(sentence, static_cast<size_t>(length - 2)));
    if (main_.Mode.LogPaused) {
        QStringList& held = main_.Mode.LogPauseBuffer;
        if (held.size() >= kMaxLines) held.removeFirst();
        held.append(line);
        return;
    }
    AppendLine(line);
}

QStringList LOG_WndForm::Lines() const {
    QStringList out;
    const QTextDocument* doc = Memo1->document();
    // An empty document still has one block; without this check the result would be one empty line
    // instead of none.
    if (doc->isEmpty()) return out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) out << b.text();
    return out;
}

void LOG_WndForm::PauseClick() {
    ModeState& m = main_.Mode;
    if (!m.LogPaused) {
        // The buffer still holds the lines of the previous pause, which were already appended on
        // resuming; keeping them would list them twice.
        m.LogPauseBuffer.clear();
        m.LogPaused = 1;
    } else {
        // The held lines follow the listing in the order they arrived; the buffer keeps them
        // until the next pause.
        if (!m.LogPauseBuffer.isEmpty()) AppendLine(m.LogPauseBuffer.join(QChar('\n')));
        m.LogPaused = 0;
    }
    SetPauseCaption();
}

// Saves what the memo lists at that moment; lines held during a pause are not part of it until the
// log resumes.
void LOG_WndForm::SaveLOGtofile1Click() {
    const QString name = AskSaveFileName(this, main_.Mode.StartDirectory + "/log.nme");
    if (name.isEmpty()) return;
    QByteArray text;
    for (const QString& line : Lines()) {
        text += ToCp1251(line);
        // The file is opened without QIODevice::Text, so this line end is written unchanged on
        // every platform.
        text += "\r\n";
    }
    QFile f(name);
    // A write that takes fewer bytes than given is reported with the same message as a failed
    // open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size()) {
        TheMessages().show(
            main_.ApplicationTitle(),
            QStringLiteral("Cannot create file \"%1\". %2").arg(name, f.errorString()),
            MsgIcon::Error);
    }
}

}  // namespace zc
