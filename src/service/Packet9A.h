// The differential corrections window (answer 0x9A, which the receiver sends unasked while it
// generates corrections; Russian only): the GLONASS and GPS times of the corrections and one row
// per satellite record, written by the decoder (decoder/DiffCorrections.h). The time scale
// dialog's service box shows and closes it.
#pragma once

#include <QCheckBox>
#include <QPointer>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class Packet9AForm : public Form {
    Q_OBJECT
public:
    explicit Packet9AForm(ComPortModuleForm& main);

    static constexpr int kRecordRows = 32;
    LabeledEdit* LabeledEdit1; // GLONASS time
    LabeledEdit* LabeledEdit2; // GPS time
    StringGrid* StringGrid1;   // the heading row and kRecordRows record rows

    // The box of the dialog that opened the window, which closing the window unticks.
    void SetOpenerBox(QCheckBox* box) { opener_ = box; }

protected:
    void FormClose() override;

private:
    QPointer<QCheckBox> opener_;
};

} // namespace zc
