#include "decoder/PeriodicBox.h"

#include <QAbstractButton>
#include <QWidget>

namespace zc {

void ApplyPeriodicBoxRule(uint8_t& singleAnswerWanted, const std::function<void()>& tickBox) {
    if (singleAnswerWanted == 0) {
        if (tickBox) tickBox();
    } else {
        singleAnswerWanted = 0;
    }
}

void ApplyPeriodicBoxRule(uint8_t& singleAnswerWanted, QWidget& form, const QString& boxName) {
    ApplyPeriodicBoxRule(singleAnswerWanted, [&form, &boxName] {
        if (auto* box = form.findChild<QAbstractButton*>(boxName); box && !box->isChecked())
            box->setChecked(true);
    });
}

}  // namespace zc
