// A spin edit: a text field with up and down arrows inside its right edge that step its value
// within MinValue .. MaxValue. The text may hold anything the operator types or pastes; Value()
// reads it as a signed decimal within 32 bits, clamped to the range, and a text that is no such
// number reads as MinValue. An arrow (or the Up and Down keys) writes Value() plus or minus one,
// clamped, as the new text. textChanged reports every change of the text, from the operator or
// from code, so a dialog's change handler can rework what was typed.
#pragma once

#include <QLineEdit>

namespace zc {

class UpDown;

class SpinEdit : public QLineEdit {
    Q_OBJECT
public:
    SpinEdit(const QString& name, QWidget* parent);

    // MinValue and MaxValue at once; the text becomes `value`, clamped.
    void SetRange(int min, int max, int value);
    void SetValue(int value);
    int Value() const;
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }

    void Step(bool up);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    UpDown* arrows_;
    int min_ = 0;
    int max_ = 100;
};

} // namespace zc
