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
    if (task_) {
        relit_ = true; // lit, and its interval runs
        return;
    }
    lit_ = true;
    relit_ = false;
    if (darkShow_) {
        scheduler_.cancel(darkShow_);
        darkShow_ = 0;
    }
    Show(true);
    task_ = scheduler_.after(kLitMs, [weak = std::weak_ptr<Lamp*>(self_)] {
        if (auto lamp = weak.lock())
            (*lamp)->GoDark();
    });
}

void Lamp::GoDark() {
    task_ = 0;
    lit_ = false;
    if (!relit_) {
        Show(false);
        return;
    }
    relit_ = false;
    darkShow_ = scheduler_.after(kLitMs, [weak = std::weak_ptr<Lamp*>(self_)] {
        if (auto lamp = weak.lock()) {
            (*lamp)->darkShow_ = 0;
            (*lamp)->Show(false);
        }
    });
}

void Lamp::Show(bool lit) {
    if (shownLit_ == lit)
        return;
    shownLit_ = lit;
    update();
}

void Lamp::Stop() {
    for (Scheduler::TaskId* t : {&task_, &darkShow_}) {
        if (*t)
            scheduler_.cancel(*t);
        *t = 0;
    }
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
    QPixmap& picture = pictures_[shownLit_ ? 1 : 0];
    if (picture.isNull()) {
        picture = QPixmap(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(background);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(ShownColor());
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
