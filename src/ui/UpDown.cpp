/*
 * Arrow clicks and the field's Up and Down keys meet in one step, which takes over the typed text,
 * moves the position by the increment, writes the result into the field and then reports the
 * click. The position is held here and clamped whenever it is set, so typing alone changes nothing
 * until the next step. Without a field the control still steps and reports.
 */
#include "ui/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace zc {

UpDown::UpDown(const QString& name, QLineEdit* associate, QWidget* parent)
    : QWidget(parent), edit_(associate), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setObjectName(name);
    up_->setObjectName(name + "_Up");
    down_->setObjectName(name + "_Down");
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(true); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(false); });
    if (edit_)
        edit_->installEventFilter(this);
}

void UpDown::SetRange(int min, int max, int position) {
    min_ = min;
    // std::clamp needs a low bound no higher than the high one, so a smaller max collapses the
    // range: SetRange(5, 2, 9) gives 5 .. 5 and position 5.
    max_ = std::max(min, max);
    SetPosition(position);
}

void UpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    if (edit_)
        edit_->setText(QString::number(position_));
}

void UpDown::ReadBack() {
    if (!edit_)
        return;
    bool ok = false;
    const int typed = edit_->text().trimmed().toInt(&ok, 10);
    if (ok)
        position_ = std::clamp(typed, min_, max_);
}

void UpDown::Step(bool up) {
    if (!isEnabled())
        return;
    ReadBack();
    // In 64 bits, so a step near the ends of the integers cannot overflow.
    const long long next = static_cast<long long>(position_) + (up ? increment_ : -increment_);
    SetPosition(static_cast<int>(std::clamp<long long>(next, min_, max_)));
    emit Clicked(up);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The lower button takes the spare pixel of an odd height: 21 splits into 10 and 11.
    const int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    down_->setGeometry(0, h, width(), height() - h);
}

} // namespace zc
