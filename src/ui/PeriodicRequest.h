// The periodic-output protocol of a dialog, as one piece: its single-request button, its
// periodic box and its rate field, the flag SingleAnswerWanted that the decoder reads, and what
// showing and closing the dialog send (the catalogue's periodic entry).
//
//   Single button: SingleAnswerWanted := 1, then Q (the request without data).
//   Periodic box, on every change of its tick (by the operator, the program or the decoder):
//     unticked: P(0) (then SingleAnswerWanted := 0 when the dialog asks for it);
//     ticked: SingleAnswerWanted := 0 when the dialog asks for it, then the rate text:
//       ""                       -> "Interger value is required!", nothing sent, box stays;
//       a character not 0 .. 9   -> the same message, the box is unticked (so P(0));
//       digits beyond 32 bits    -> the integer conversion's message, nothing sent, box stays;
//       a value outside 1 .. 255 -> "Value range is 1 .. 255!", the text becomes "1", the box is
//                                   unticked (so P(0));
//       otherwise                -> P(value).
//     A dialog whose rate is a spin edit sends the low byte of its value instead, unchecked.
//   Answer (AnswerAccepted, for the decoder): with SingleAnswerWanted at 0 the box is ticked
//     (which sends P(rate) when it was unticked), else the flag goes back to 0. A dialog whose
//     answers never tick its box has the flag cleared only.
//   Showing: P(1); or P(1) and again 200 ms later; or P(1) and the box unticked; or nothing.
//   Closing: P(0); or P(0) when the box is ticked; or, when ticked, P(0) and the box unticked
//     (a second P(0)), or the box unticked and then P(0); or nothing.
//
// A dialog of the catalogue builds one in its constructor with its controls and its flag; the
// request id and the show and close sends are its catalogue entry's, and the requests go out
// through the main window's template of that id:
//
//     Periodic = new PeriodicRequest(*this, SingleAnswerWanted,
//                                    {Button1, CheckBox2, LabeledEdit1});
//
// The show sends run after FormShow and the close sends before FormClose. The messages use the
// dialog's language at the moment they are shown. The decoder reaches the piece through the
// dialog's member and calls AnswerAccepted after each accepted answer.
#pragma once

#include <QObject>
#include <QPointer>

#include <array>

#include <cstdint>
#include <functional>
#include <optional>

#include "ui/DialogCatalogue.h"

class QAbstractButton;
class QLineEdit;

namespace zc {

class Form;
class SpinEdit;

// Sends the dialog's request: Q for nullopt, else P(period).
using PeriodicSend = std::function<void(std::optional<uint8_t> period)>;

struct PeriodicControls {
    QAbstractButton* single = nullptr; // "Однократ." / "Single Update"; may be null
    QAbstractButton* box = nullptr;    // "Периодич." / "AutoUpdate"
    QLineEdit* rate = nullptr;         // "Темп перед." / "Update Rate", default text "1"
    SpinEdit* spin = nullptr;          // in place of `rate`: a spin edit, its value unchecked
};

// Where a dialog departs from the rule.
struct PeriodicOptions {
    bool clearSingleOnTick = false;   // SingleAnswerWanted := 0 before the rate is tested
    bool clearSingleOnUntick = false; // SingleAnswerWanted := 0 after the P(0)
    bool answerTicksBox = true;       // false: an answer only clears SingleAnswerWanted
    bool russianMessages = false;     // the rate messages in Russian whatever the language
    // A dialog's own rule for the rate of a ticked box, in place of the one above: the period to
    // send, or nullopt to send nothing (the rule shows its message and may untick the box).
    std::function<std::optional<uint8_t>()> rateRule;
    // The rate is the text's LenientInteger (ui/DialogTexts.h), so every text is a value in or
    // out of 1 .. 255; digits beyond 32 bits are out of range.
    bool leadingNumberRate = false;
    // The message of a rate outside 1 .. 255, where the dialog has its own.
    const std::array<const char*, 2>* rangeMessage = nullptr;
};

class PeriodicRequest : public QObject {
    Q_OBJECT
public:
    // The request id and the show and close sends are the form's catalogue entry's; the requests
    // go through the form's context (the main window's template of the id). A form without a
    // periodic entry sends nothing.
    PeriodicRequest(Form& form, uint8_t& singleAnswerWanted, PeriodicControls controls,
                    PeriodicOptions options = {});
    // The same with a sender of the dialog's own (a dialog that keeps a frame of its own).
    PeriodicRequest(Form& form, uint8_t& singleAnswerWanted, PeriodicControls controls,
                    PeriodicSend send, PeriodicOptions options = {});

    // Button1Click: the single request.
    void Single();
    // The decoder accepted an answer of the dialog's response id.
    void AnswerAccepted();

    bool BoxTicked() const;

private:
    // CheckBox2Click: the box's tick changed.
    void BoxChanged();
    void ShowSends();
    void CloseSends();
    void SetBox(bool on);
    void RateMessage(const std::array<const char*, 2>& pair) const;
    QPointer<Form> form_;
    uint8_t& single_;
    PeriodicControls c_;
    PeriodicSend send_;
    PeriodicShow onShow_ = PeriodicShow::Nothing;
    PeriodicClose onClose_ = PeriodicClose::Nothing;
    PeriodicOptions options_;
    bool secondP1Pending_ = false;
};

} // namespace zc
