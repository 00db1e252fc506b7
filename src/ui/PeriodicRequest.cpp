#include "ui/PeriodicRequest.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <algorithm>

#include "platform/Scheduler.h"
#include "ui/DialogTexts.h"
#include "ui/Form.h"

namespace zc {

namespace {
constexpr int kSecondP1DelayMs = 200;
}

RateCheck CheckRateText(const QString& text) {
    if (text.isEmpty())
        return {RateVerdict::Empty};
    int value = 0;
    for (QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return {RateVerdict::NotInteger};
        // Past 255 the value only needs to stay out of range.
        value = std::min(value * 10 + (ch.unicode() - '0'), 1000);
    }
    if (value < 1 || value > 255)
        return {RateVerdict::OutOfRange};
    return {RateVerdict::Valid, static_cast<uint8_t>(value)};
}

PeriodicRequest::PeriodicRequest(Form& form, uint8_t& singleAnswerWanted, PeriodicControls controls,
                                 PeriodicSend send, PeriodicOptions options)
    : PeriodicRequest(form, singleAnswerWanted, controls, std::move(send),
                      form.Entry() ? form.Entry()->periodic.onShow : PeriodicShow::Nothing,
                      form.Entry() ? form.Entry()->periodic.onClose : PeriodicClose::Nothing,
                      options) {}

PeriodicRequest::PeriodicRequest(Form& form, uint8_t& singleAnswerWanted, PeriodicControls controls,
                                 PeriodicSend send, PeriodicShow onShow, PeriodicClose onClose,
                                 PeriodicOptions options)
    : QObject(&form), form_(&form), single_(singleAnswerWanted), c_(controls),
      send_(std::move(send)), onShow_(onShow), onClose_(onClose), options_(options) {
    if (c_.single)
        connect(c_.single, &QAbstractButton::clicked, this, [this] { Single(); });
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

void PeriodicRequest::Single() {
    single_ = 1;
    if (send_)
        send_(std::nullopt);
}

void PeriodicRequest::BoxChanged() {
    if (!c_.box)
        return;
    if (!c_.box->isChecked()) {
        if (options_.clearSingleOnUntick)
            single_ = 0;
        if (send_)
            send_(0);
        return;
    }
    if (options_.clearSingleOnTick)
        single_ = 0;
    const RateCheck r = CheckRateText(c_.rate ? c_.rate->text() : QStringLiteral("1"));
    switch (r.verdict) {
    case RateVerdict::Empty:
        if (form_)
            form_->BadInput(kIntegerRequired);
        return;
    case RateVerdict::NotInteger:
        if (form_)
            form_->BadInput(kIntegerRequired);
        SetBox(false);
        return;
    case RateVerdict::OutOfRange:
        if (form_)
            form_->BadInput(kRange1To255);
        if (c_.rate)
            c_.rate->setText(QStringLiteral("1"));
        SetBox(false);
        return;
    case RateVerdict::Valid:
        if (send_)
            send_(r.period);
        return;
    }
}

void PeriodicRequest::AnswerAccepted() {
    if (single_ == 0)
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
        QPointer<PeriodicRequest> self(this);
        s->after(kSecondP1DelayMs, [self] {
            if (self && self->send_)
                self->send_(1);
        });
        return;
    }
    case PeriodicShow::P1ThenUntickBox:
        send_(1);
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
    case PeriodicClose::UntickThenP0WhenTicked:
        if (ticked) {
            SetBox(false);
            send_(0);
        }
        return;
    }
}

} // namespace zc
