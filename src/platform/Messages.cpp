/*
 * Routes message boxes through one replaceable Messages object. TheMessages returns the installed
 * one, or creates a recorder that answers by itself when there is none. SetMessages swaps it, for
 * instance for the Qt version from MakeQtMessages.
 */
#include "platform/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace zc {

// Records the box, runs whileShown, then takes the next queued answer. As the queue is read last,
// whileShown can still queue the answer to this very box.
MsgAnswer RecordingMessages::show(const QString& caption, const QString& text, MsgIcon icon,
                                  MsgButtons buttons) {
    shown.push_back({caption, text, icon, buttons});
    if (whileShown) {
        // A copy, because whileShown may show another box and so change `shown` while it still
        // uses this one.
        const ShownMessage box = shown.back();
        whileShown(box);
    }
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With no answer queued the box is accepted: Yes for YesNo, Ok for the others.
    return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

namespace {

class QtMessages : public Messages {
public:
    // Blocks in exec() until the operator answers, with events still being handled meanwhile.
    MsgAnswer show(const QString& caption, const QString& text, MsgIcon icon,
                   MsgButtons buttons) override {
        QMessageBox box;
        box.setWindowTitle(caption);
        box.setText(text);
        switch (icon) {
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::None: break;
        }
        switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        // Ok is the one remaining button among the sets offered above.
        default: return MsgAnswer::Ok;
        }
    }
};

// A static inside the function is built at first use, so it is ready even for calls made during
// static initialisation.
std::unique_ptr<Messages>& Slot() {
    static std::unique_ptr<Messages> m;
    return m;
}

}  // namespace

std::unique_ptr<Messages> MakeQtMessages() { return std::make_unique<QtMessages>(); }

// The reference holds only until the next SetMessages, so callers should fetch it anew for each
// use.
Messages& TheMessages() {
    auto& m = Slot();
    if (!m) m = std::make_unique<RecordingMessages>();  // until the program installs its own
    return *m;
}

// Destroys the previous object. After a null pointer the next TheMessages call creates a new
// recorder.
void SetMessages(std::unique_ptr<Messages> m) { Slot() = std::move(m); }

}  // namespace zc
