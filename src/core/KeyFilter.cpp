/*
 * Runs a yes-or-no test on typed characters through a Qt event filter on the line edit. FilterKeys
 * adapts FilterKeyPress to such a test by reading a key set to null as a refusal.
 */
#include "core/KeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "core/Conversions.h"

namespace zc {

namespace {

class KeyPressFilter : public QObject {
public:
    // The edit is also the QObject parent, so the filter is destroyed with it.
    KeyPressFilter(QLineEdit* edit, KeyAccept accept)
        : QObject(edit), edit_(edit), accept_(std::move(accept)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_ || event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() != 1)
            return false;
        const QChar key = text.front();
        if (key.unicode() < 0x20 && key != QChar(8))
            return false;
        // Returning true stops the event. The test sees the text as it stands before this key.
        return !accept_(key, edit_->text());
    }

private:
    QLineEdit* edit_;
    KeyAccept accept_;
};

} // namespace

void FilterKeysWith(QLineEdit* edit, KeyAccept accept) {
    edit->installEventFilter(new KeyPressFilter(edit, std::move(accept)));
}

void FilterKeys(QLineEdit* edit, int mode) {
    FilterKeysWith(edit, [mode](QChar key, const QString& text) {
        FilterKeyPress(mode, key, text);
        return !key.isNull();
    });
}

} // namespace zc
