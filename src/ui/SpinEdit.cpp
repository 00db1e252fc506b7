#include "ui/SpinEdit.h"

#include <QKeyEvent>

#include <algorithm>

#include "ui/UpDown.h"

namespace zc {

SpinEdit::SpinEdit(const QString& name, QWidget* parent)
    : QLineEdit(parent), arrows_(new UpDown(name + "_Arrows", nullptr, this)) {
    setObjectName(name);
    // The arrows step this field's own value, not a position of their own.
    connect(arrows_, &UpDown::Clicked, this, [this](bool up) { Step(up); });
    SetValue(0);
}

void SpinEdit::SetRange(int min, int max, int value) {
    min_ = min;
    max_ = std::max(min, max);
    SetValue(value);
}

void SpinEdit::SetValue(int value) {
    setText(QString::number(std::clamp(value, min_, max_)));
}

int SpinEdit::Value() const {
    bool ok = false;
    const int typed = text().toInt(&ok, 10);
    return ok ? std::clamp(typed, min_, max_) : min_;
}

void SpinEdit::Step(bool up) {
    if (!isEnabled() || isReadOnly())
        return;
    // In 64 bits, so a step at the ends of the integers cannot overflow.
    const long long next = static_cast<long long>(Value()) + (up ? 1 : -1);
    SetValue(static_cast<int>(std::clamp<long long>(next, min_, max_)));
}

void SpinEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        Step(e->key() == Qt::Key_Up);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void SpinEdit::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    const int w = std::max(8, height() * 2 / 3);
    arrows_->setGeometry(width() - w - 1, 1, w, height() - 2);
    setTextMargins(0, 0, w, 0);
}

} // namespace zc
