// The periodic-box rule of the dialogs of periodic outputs. A periodic output keeps sending
// answers after one request, and the dialog's periodic box shows that it runs: after an accepted
// answer, with the dialog's SingleAnswerWanted at 0 the box is ticked (ticking a box that was
// unticked runs its handler, which asks for the periodic output again at the dialog's period;
// ticking a ticked box does nothing); with SingleAnswerWanted at 1 the answer replied to the
// dialog's single request: the flag goes back to 0 and the box stays as it is.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace zc {

void ApplyPeriodicBoxRule(uint8_t& singleAnswerWanted, const std::function<void()>& tickBox);

// The same for the check box named `boxName` among the children of `form`; while the form has no
// such box, only the flag is handled.
void ApplyPeriodicBoxRule(uint8_t& singleAnswerWanted, QWidget& form, const QString& boxName);

}  // namespace zc
