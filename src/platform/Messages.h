// Every message box of the program goes through Messages: the caption, the text and the icon
// the program specifies. Tests install a RecordingMessages that keeps what was shown and gives
// scripted answers.
#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace zc {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, YesNo, OkCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

class Messages {
public:
    virtual ~Messages() = default;
    virtual MsgAnswer show(const QString& caption, const QString& text, MsgIcon icon,
                           MsgButtons buttons = MsgButtons::Ok) = 0;
};

struct ShownMessage {
    QString caption;
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
};

class RecordingMessages : public Messages {
public:
    MsgAnswer show(const QString& caption, const QString& text, MsgIcon icon,
                   MsgButtons buttons) override;
    std::vector<ShownMessage> shown;
    std::deque<MsgAnswer> answers;  // taken in order; when empty: Ok, or Yes for YesNo
    // Runs while a box is open, as the events of its nested loop would (time passing, bytes
    // arriving); the box is already in `shown`.
    std::function<void(const ShownMessage&)> whileShown;
};

std::unique_ptr<Messages> MakeQtMessages();

// The program's one message service; the app installs the Qt one, tests a recording one.
Messages& TheMessages();
void SetMessages(std::unique_ptr<Messages> m);

}  // namespace zc
