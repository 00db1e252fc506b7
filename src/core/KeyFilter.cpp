#include "core/KeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "core/Conversions.h"

namespace zc {

namespace {

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QLineEdit* edit, int mode) : QObject(edit), edit_(edit), mode_(mode) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        const QString text = k->text();
        if (text.size() != 1)
            return false;
        QChar key = text.front();
        // Control characters other than Backspace are the field's editing commands.
        if (key.unicode() < 0x20 && key != QChar(8))
            return false;
        FilterKeyPress(mode_, key, edit_->text());
        return key.isNull();
    }

private:
    QLineEdit* edit_;
    int mode_;
};

} // namespace

void FilterKeys(QLineEdit* edit, int mode) {
    edit->installEventFilter(new KeyPressFilter(edit, mode));
}

} // namespace zc
