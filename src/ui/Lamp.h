// A round lamp: red at rest, lit in a colour for about 10 ms by Light(); lighting a lit lamp does
// not restart its interval, so under steady traffic the lamp flickers.
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace zc {

class Lamp : public QWidget {
    Q_OBJECT
public:
    Lamp(const QString& name, const QString& timerName, QColor lit, QWidget* parent);
    void Light();
    QColor Color() const { return color_; }
    QTimer* Timer() { return &timer_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor lit_;
    QColor color_ = Qt::red;
    QTimer timer_;
};

}  // namespace zc
