#include "ui/Lamp.h"

#include <QPainter>

namespace zc {

Lamp::Lamp(const QString& name, QColor lit, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), litColor_(lit), scheduler_(scheduler) {
    setObjectName(name);
    // The lamp fills its whole rect, so nothing beneath it is painted when it changes colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool Lamp::Lit() const {
    if (stopped_)
        return stoppedLit_;
    return interval_ && scheduler_.nowMs() < litAt_ + kLitMs;
}

void Lamp::Light() {
    if (stopped_) { // lit again after Stop(): a new interval
        stopped_ = false;
        interval_ = false;
    }
    const int64_t now = scheduler_.nowMs();
    if (interval_ && now < litAt_ + kLitMs) {
        // Lit, and its interval runs: not restarted. The end of what is shown moves on by an
        // interval, once.
        if (!relit_) {
            relit_ = true;
            ScheduleCheck(litAt_ + 2 * kLitMs);
        }
        return;
    }
    interval_ = true;
    litAt_ = now;
    relit_ = false;
    Show(true);
    ScheduleCheck(litAt_ + kLitMs);
}

void Lamp::CheckShown() {
    check_ = 0;
    const int64_t end = litAt_ + (relit_ ? 2 : 1) * kLitMs;
    if (scheduler_.nowMs() < end) {
        ScheduleCheck(end);
        return;
    }
    Show(false);
}

void Lamp::ScheduleCheck(int64_t at) {
    if (check_) {
        if (checkAt_ == at)
            return;
        scheduler_.cancel(check_);
    }
    checkAt_ = at;
    const int64_t wait = at - scheduler_.nowMs();
    check_ = scheduler_.after(static_cast<int>(wait < 0 ? 0 : wait),
                              [weak = std::weak_ptr<Lamp*>(self_)] {
                                  if (auto lamp = weak.lock())
                                      (*lamp)->CheckShown();
                              });
}

void Lamp::Show(bool lit) {
    if (shownLit_ == lit)
        return;
    shownLit_ = lit;
    update();
}

void Lamp::Stop() {
    if (stopped_)
        return;
    stoppedLit_ = Lit();
    stopped_ = true;
    if (check_)
        scheduler_.cancel(check_);
    check_ = 0;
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
