#include "decoder/PeriodicBox.h"

#include <QWidget>

namespace zc {

void ApplyPeriodicBoxRule(uint8_t& singleAnswerWanted, const std::function<void()>& tickBox) {
    if (singleAnswerWanted == 0) {
        if (tickBox)
            tickBox();
    } else {
        singleAnswerWanted = 0;
    }
}

QAbstractButton* PeriodicBox::Find() {
    if (box_ || !form_)
        return box_;
    // Searched again when the dialog's children change, and now and then in any case.
    const qsizetype children = form_->children().size();
    if (children == childrenAtSearch_ && ++misses_ % 256 != 0)
        return nullptr;
    childrenAtSearch_ = children;
    box_ = form_->findChild<QAbstractButton*>(name_);
    return box_;
}

void PeriodicBox::Tick() {
    if (QAbstractButton* box = Find(); box && !box->isChecked())
        box->setChecked(true);
}

} // namespace zc
