// The periodic-output protocol of a dialog, as one piece: its single-request button, its
// periodic box and its rate field, the flag SingleAnswerWanted that the decoder reads, and what
// showing and closing the dialog send (the catalogue's periodic entry).
//
//   Single button: SingleAnswerWanted := 1, then Q (the request without data).
//   Periodic box, on every change of its tick (by the operator, the program or the decoder):
//     unticked: P(0) (and SingleAnswerWanted := 0 when the dialog asks for it);
//     ticked: SingleAnswerWanted := 0 when the dialog asks for it, then the rate text:
//       ""                       -> "Interger value is required!", nothing sent, box stays;
//       a character not 0 .. 9   -> the same message, the box is unticked (so P(0));
//       a value outside 1 .. 255 -> "Value range is 1 .. 255!", the text becomes "1", the box is
//                                   unticked (so P(0));
//       otherwise                -> P(value).
//   Answer (AnswerAccepted, for the decoder): with SingleAnswerWanted at 0 the box is ticked
//     (which sends P(rate) when it was unticked), else the flag goes back to 0.
//   Showing: P(1); or P(1) and again 200 ms later; or P(1) and the box unticked; or nothing.
//   Closing: P(0); or P(0) when the box is ticked; or, when ticked, P(0) and the box unticked
//     (a second P(0)), or the box unticked and then P(0); or nothing.
//
// A dialog builds one in its constructor with its controls and its flag:
//
//     periodic_ = new PeriodicRequest(*this, SingleAnswerWanted, {Button1, CheckBox2, MaskEdit1},
//                                     SendThroughTemplate(main, 0x24));
//
// The show and close sends come from the dialog's catalogue entry and run after FormShow and
// before FormClose. The messages use the dialog's language at the moment they are shown.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>

#include "ui/DialogCatalogue.h"

class QAbstractButton;
class QLineEdit;

namespace zc {

class Form;

// Sends the dialog's request: Q for nullopt, else P(period).
using PeriodicSend = std::function<void(std::optional<uint8_t> period)>;

struct PeriodicControls {
    QAbstractButton* single = nullptr; // "Однократ." / "Single Update"; may be null
    QAbstractButton* box = nullptr;    // "Периодич." / "AutoUpdate"
    QLineEdit* rate = nullptr;         // "Темп перед." / "Update Rate", default text "1"
};

struct PeriodicOptions {
    bool clearSingleOnTick = false;   // SingleAnswerWanted := 0 before the rate is tested
    bool clearSingleOnUntick = false; // SingleAnswerWanted := 0 with the P(0)
};

// The rate text's verdict.
enum class RateVerdict : uint8_t { Empty, NotInteger, OutOfRange, Valid };
struct RateCheck {
    RateVerdict verdict;
    uint8_t period = 0; // for Valid
};
RateCheck CheckRateText(const QString& text);

class PeriodicRequest : public QObject {
    Q_OBJECT
public:
    // The show and close sends are the catalogue's for the form (none when it has no entry).
    PeriodicRequest(Form& form, uint8_t& singleAnswerWanted, PeriodicControls controls,
                    PeriodicSend send, PeriodicOptions options = {});
    // The same with the show and close sends given.
    PeriodicRequest(Form& form, uint8_t& singleAnswerWanted, PeriodicControls controls,
                    PeriodicSend send, PeriodicShow onShow, PeriodicClose onClose,
                    PeriodicOptions options = {});

    // Button1Click: the single request.
    void Single();
    // CheckBox2Click: the box's tick changed (connected to the box; callable for tests).
    void BoxChanged();
    // The decoder accepted an answer of the dialog's response id.
    void AnswerAccepted();
    // What showing and closing send.
    void ShowSends();
    void CloseSends();

    bool BoxTicked() const;

private:
    void SetBox(bool on);
    QPointer<Form> form_;
    uint8_t& single_;
    PeriodicControls c_;
    PeriodicSend send_;
    PeriodicShow onShow_;
    PeriodicClose onClose_;
    PeriodicOptions options_;
};

} // namespace zc
