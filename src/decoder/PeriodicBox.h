// The periodic-box rule of the dialogs of periodic outputs. A periodic output keeps sending
// answers after one request, and the dialog's periodic box shows that it runs: after an accepted
// answer, with the dialog's SingleAnswerWanted at 0 the box is ticked (ticking a box that was
// unticked runs its handler, which asks for the periodic output again at the dialog's period;
// ticking a ticked box does nothing); with SingleAnswerWanted at 1 the answer replied to the
// dialog's single request: the flag goes back to 0 and the box stays as it is.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace zc {

void ApplyPeriodicBoxRule(uint8_t& singleAnswerWanted, const std::function<void()>& tickBox);

// A dialog's periodic box, found by its name among the dialog's children when it is first
// needed (a dialog without that box yet has only its flag handled).
class PeriodicBox {
public:
    PeriodicBox(QWidget& form, const QString& boxName) : form_(&form), name_(boxName) {}
    // Ticks the box (nothing when it is ticked already or the dialog has none).
    void Tick();
    void Apply(uint8_t& singleAnswerWanted) {
        ApplyPeriodicBoxRule(singleAnswerWanted, [this] { Tick(); });
    }

private:
    QAbstractButton* Find();
    QPointer<QWidget> form_;
    QString name_;
    QPointer<QAbstractButton> box_;
    qsizetype childrenAtSearch_ = -1;
    unsigned misses_ = 0;
};

} // namespace zc
