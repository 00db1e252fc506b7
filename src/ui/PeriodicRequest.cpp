/*
 * Turns a dialog's button click, tick changes, showing and closing, and the decoder's accepted
 * answers, into calls of one sender function. The box's tick drives the periodic part: code that
 * changes it goes through SetBox, whose toggled signal runs BoxChanged before SetBox returns, so
 * unticking from code sends P(0) just as the operator's click does. The single-answer flag belongs
 * to the caller and is shared by reference, so it must stay alive while this object uses it.
 */
#include "ui/PeriodicRequest.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "platform/Scheduler.h"
#include "ui/DialogTexts.h"
#include "ui/Form.h"
#include "ui/FormContext.h"
#include "ui/SpinEdit.h"

namespace zc {

namespace {

constexpr int kSecondP1DelayMs = 200;

// Accepts ASCII digits only, so "-5" and " 5" fail. An empty text passes, which is why BoxChanged
// tests for it first.
bool AllDigits(const QString& text) {
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// Q and P(r) of the catalogue's request id through the form's context.
PeriodicSend SendThroughContext(Form& form) {
    const DialogEntry* e = form.Entry();
    const uint8_t id = e ? e->periodic.requestId : 0;
    // Id 0 stands for no request: the empty function returned here is what the tests of send_ look
    // for.
    if (id == 0)
        return {};
    // The context is looked up at each send, and the guarded pointer turns a send after the form
    // is gone into nothing.
    QPointer<Form> f(&form);
    return [f, id](std::optional<uint8_t> period) {
        if (f && f->Context())
            f->Context()->SendRequest(id, period);
    };
}

} // namespace

PeriodicRequest::PeriodicRequest(Form& form, uint8_t& singleAnswerWanted, PeriodicControls controls,
                                 PeriodicOptions options)
    : PeriodicRequest(form, singleAnswerWanted, controls, SendThroughContext(form), options) {}

PeriodicRequest::PeriodicRequest(Form& form, uint8_t& singleAnswerWanted, PeriodicControls controls,
                                 PeriodicSend send, PeriodicOptions options)
    : QObject(&form), form_(&form), single_(singleAnswerWanted), c_(controls),
      send_(std::move(send)), options_(options) {
    // Without an entry both stay at Nothing, so showing and closing send nothing even with a
    // sender of the dialog's own.
    if (const DialogEntry* e = form.Entry()) {
        onShow_ = e->periodic.onShow;
        onClose_ = e->periodic.onClose;
    }
    if (c_.single)
        connect(c_.single, &QAbstractButton::clicked, this, [this] { Single(); });
    // toggled, unlike clicked, also reports changes made by setChecked, which SetBox relies on.
    if (c_.box)
        connect(c_.box, &QAbstractButton::toggled, this, [this] { BoxChanged(); });
    connect(&form, &Form::Shown, this, [this] { ShowSends(); });
    connect(&form, &Form::Closing, this, [this] { CloseSends(); });
}

bool PeriodicRequest::BoxTicked() const {
    return c_.box && c_.box->isChecked();
}

void PeriodicRequest::SetBox(bool on) {
    if (c_.box)
        c_.box->setChecked(on); // a change runs BoxChanged
}

void PeriodicRequest::RateMessage(const std::array<const char*, 2>& pair) const {
    if (options_.russianMessages)
        ShowBadInput(pair, 0);
    else if (form_)
        form_->BadInput(pair);
}

void PeriodicRequest::Single() {
    // Set before the send, so that the answer finds the flag at 1 and does not tick the box.
    single_ = 1;
    if (send_)
        send_(std::nullopt);
}

void PeriodicRequest::BoxChanged() {
    if (!c_.box)
        return;
    if (!c_.box->isChecked()) {
        if (send_)
            send_(0);
        if (options_.clearSingleOnUntick)
            single_ = 0;
        return;
    }
    if (options_.clearSingleOnTick)
        single_ = 0;
    // The rate comes from the first source present: the dialog's rule, the spin edit, then the
    // text.
    if (options_.rateRule) {
        const std::optional<uint8_t> period = options_.rateRule();
        if (period && send_)
            send_(*period);
        return;
    }
    if (c_.spin) {
        // Only the low byte goes out: 300 is sent as 44, and 256 as 0.
        if (send_)
            send_(static_cast<uint8_t>(c_.spin->Value() & 0xFF));
        return;
    }
    const QString text = c_.rate ? c_.rate->text() : QStringLiteral("1");
    if (options_.leadingNumberRate) {
        const int64_t v = LenientInteger(text);
        if (v < 1 || v > 255) {
            RateMessage(options_.rangeMessage ? *options_.rangeMessage : kRange1To255);
            if (c_.rate)
                c_.rate->setText(QStringLiteral("1"));
            // Runs this method again for the unticked box, which sends the P(0).
            SetBox(false);
        } else if (send_) {
            send_(static_cast<uint8_t>(v));
        }
        return;
    }
    if (text.isEmpty()) {
        RateMessage(kIntegerRequired);
        return;
    }
    if (!AllDigits(text)) {
        RateMessage(kIntegerRequired);
        SetBox(false);
        return;
    }
    // Digits too many for 32 bits fail the conversion itself.
    const std::optional<int32_t> value = StrToIntOrMessage(text);
    if (!value)
        return;
    // Signs were rejected above, so below 1 means 0 here. For "256" the message comes first, then
    // the text becomes "1" and unticking sends P(0).
    if (*value < 1 || *value > 255) {
        RateMessage(kRange1To255);
        if (c_.rate)
            c_.rate->setText(QStringLiteral("1"));
        SetBox(false);
        return;
    }
    if (send_)
        send_(static_cast<uint8_t>(*value));
}

// After a single request the first answer clears the flag; a second one finds it at 0 and ticks
// the box, which sends the rate.
void PeriodicRequest::AnswerAccepted() {
    if (single_ == 0 && options_.answerTicksBox)
        SetBox(true); // a box that is ticked already stays as it is and sends nothing
    else
        single_ = 0;
}

void PeriodicRequest::ShowSends() {
    if (!send_)
        return;
    switch (onShow_) {
    case PeriodicShow::Nothing:
        return;
    case PeriodicShow::P1:
        send_(1);
        return;
    case PeriodicShow::P1Twice: {
        send_(1);
        Scheduler* s = form_ ? form_->Sched() : nullptr;
        if (!s) {
            send_(1);
            return;
        }
        // A one-shot timer: a showing while it runs leaves it as it is, so one second P(1)
        // goes out 200 ms after the first showing.
        if (secondP1Pending_)
            return;
        secondP1Pending_ = true;
        QPointer<PeriodicRequest> self(this);
        s->after(kSecondP1DelayMs, [self] {
            if (!self)
                return;
            // Cleared before the send, so that a later showing can start the timer again.
            self->secondP1Pending_ = false;
            if (self->send_)
                self->send_(1);
        });
        return;
    }
    case PeriodicShow::P1ThenUntickBox:
        send_(1);
        // A ticked box adds a P(0) after the P(1); one already unticked changes nothing, and P(1)
        // stays the last request.
        SetBox(false);
        return;
    }
}

void PeriodicRequest::CloseSends() {
    if (!send_)
        return;
    const bool ticked = BoxTicked();
    switch (onClose_) {
    case PeriodicClose::Nothing:
        return;
    case PeriodicClose::P0:
        send_(0);
        return;
    case PeriodicClose::P0WhenTicked:
        if (ticked)
            send_(0);
        return;
    case PeriodicClose::P0WhenTickedThenUntick:
        if (ticked) {
            send_(0);
            SetBox(false);
        }
        return;
    // Two P(0) go out here as in the case above, but a flag cleared on untick is cleared between
    // them, not after both.
    case PeriodicClose::UntickThenP0WhenTicked:
        if (ticked) {
            SetBox(false);
            send_(0);
        }
        return;
    }
}

} // namespace zc
