// A round lamp: red at rest, lit in its colour by Light() and back to red about 10 ms later.
// The interval runs on the Scheduler and starts when the lamp is lit from rest; lighting a lit
// lamp does not restart it, so under steady traffic the lamp's state flickers instead of staying
// lit.
//
// What the screen shows follows the state, except that the end of an interval during which the
// lamp was lit again (traffic went on) is shown only if no lighting follows within another
// interval: under steady traffic the lamp's state flickers at up to a hundred times a second,
// faster than a display shows, and the lamp is shown lit instead of being repainted twice a
// chunk. A lamp lit once is shown lit for its interval and red after it.
//
// Light() is on the receive path of every chunk: while the lamp is lit it costs a test of the
// clock. The state is read from the clock, so steady traffic wakes the program for no lamp; only
// the end of what is shown runs on the Scheduler.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <memory>

#include "platform/Scheduler.h"

namespace zc {

class Lamp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLitMs = 10;

    Lamp(const QString& name, QColor lit, Scheduler& scheduler, QWidget* parent);
    void Light();
    // Cancels a running interval (the lamp keeps its colour); for the owner's end, before the
    // scheduler goes.
    void Stop();
    QColor Color() const { return Lit() ? litColor_ : QColor(Qt::red); }
    // The colour the lamp is drawn in.
    QColor ShownColor() const { return shownLit_ ? litColor_ : QColor(Qt::red); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool Lit() const;
    // Shows the rest colour once what is shown has run out, or looks again when it will have.
    void CheckShown();
    void ScheduleCheck(int64_t at);
    void Show(bool lit);
    const QPixmap& Picture();

    QColor litColor_;
    bool interval_ = false; // an interval was started and not stopped
    bool stopped_ = false;  // Stop(): the state no longer follows the clock
    bool stoppedLit_ = false;
    int64_t litAt_ = 0;     // the start of the last interval (Scheduler ms)
    bool relit_ = false;    // lit again during the last interval
    bool shownLit_ = false; // the picture drawn
    QPixmap pictures_[2]; // dark and lit, for pictureSize_, pictureRatio_, pictureBackground_
    QSize pictureSize_;
    qreal pictureRatio_ = 0;
    QColor pictureBackground_;
    Scheduler& scheduler_;
    Scheduler::TaskId check_ = 0; // CheckShown, while the lamp is shown lit
    int64_t checkAt_ = 0;
    // The check's task holds a weak reference, so a lamp destroyed after its scheduler's owner,
    // or before its task runs, is never touched by it.
    std::shared_ptr<Lamp*> self_ = std::make_shared<Lamp*>(this);
};

}  // namespace zc
