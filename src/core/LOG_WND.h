// The LOG window: the received NMEA sentences listed while it is visible, with a pause that holds
// the arriving sentences back, and a save of the listing as a text file.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class LOG_WndForm : public Form {
    Q_OBJECT
public:
    explicit LOG_WndForm(ComPortModuleForm& main);

    // The listing and the pause buffer each keep this many of the newest lines and drop the
    // oldest, so that a window left open for days does not eat the memory.
    static constexpr int kMaxLines = 100000;

    // The NMEA receive path calls this with every sentence whose checksum it accepted, before it
    // decodes it: `sentence` holds `length` characters from "$" to the closing CR LF. A sentence
    // is listed only while the window is visible and when it is shorter than 101 characters with
    // its CR LF; it is listed without the CR LF, or held in the pause buffer while paused.
    void AddSentence(const char* sentence, int length);

    // The lines the listing shows, oldest first.
    QStringList Lines() const;

    void PauseClick();
    void SaveLOGtofile1Click();

    QPlainTextEdit* Memo1;
    QMenuBar* MainMenu1;
    QAction* SaveLOGtofile1;
    QAction* Pause;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void SetPauseCaption();
    void AppendLine(const QString& line);
    ComPortModuleForm& main_;
    bool placed_ = false;
};

}  // namespace zc
