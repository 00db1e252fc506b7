#include "ui/Lamp.h"

#include <QPainter>

namespace zc {

Lamp::Lamp(const QString& name, const QString& timerName, QColor lit, QWidget* parent)
    : QWidget(parent), lit_(lit) {
    setObjectName(name);
    timer_.setObjectName(timerName);
    timer_.setParent(this);
    timer_.setSingleShot(true);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
        color_ = Qt::red;
        update();
    });
}

void Lamp::Light() {
    if (color_ != lit_) {
        color_ = lit_;
        update();
    }
    if (!timer_.isActive()) timer_.start();
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color_);
    p.setPen(Qt::black);
    const int d = qMin(width(), height()) - 1;
    p.drawEllipse(QRect((width() - d) / 2, (height() - d) / 2, d, d));
}

}  // namespace zc
