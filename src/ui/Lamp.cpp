#include "ui/Lamp.h"

#include <QPainter>

namespace zc {

Lamp::Lamp(const QString& name, QColor lit, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), litColor_(lit), scheduler_(scheduler) {
    setObjectName(name);
    // The lamp fills its whole rect, so nothing beneath it is painted when it changes colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Lamp::Light() {
    if (task_)
        return; // lit, and its interval runs
    if (!lit_) {
        lit_ = true;
        update();
    }
    task_ = scheduler_.after(kLitMs, [weak = std::weak_ptr<Lamp*>(self_)] {
        if (auto lamp = weak.lock())
            (*lamp)->GoDark();
    });
}

void Lamp::GoDark() {
    task_ = 0;
    lit_ = false;
    update();
}

void Lamp::Stop() {
    if (!task_)
        return;
    scheduler_.cancel(task_);
    task_ = 0;
}

const QPixmap& Lamp::Picture() {
    // The lamp changes colour up to a few hundred times a second under traffic: its two
    // pictures are drawn once for its size and background and then copied.
    const qreal ratio = devicePixelRatioF();
    const QColor background = palette().color(backgroundRole());
    if (pictureSize_ != size() || pictureRatio_ != ratio || pictureBackground_ != background) {
        pictureSize_ = size();
        pictureRatio_ = ratio;
        pictureBackground_ = background;
        for (QPixmap& picture : pictures_)
            picture = QPixmap();
    }
    QPixmap& picture = pictures_[lit_ ? 1 : 0];
    if (picture.isNull()) {
        picture = QPixmap(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(background);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Color());
        p.setPen(Qt::black);
        const int d = qMin(width(), height()) - 1;
        p.drawEllipse(QRect((width() - d) / 2, (height() - d) / 2, d, d));
    }
    return picture;
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, Picture());
}

}  // namespace zc
