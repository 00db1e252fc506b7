// The beacon frequency and bit rate dialog of the correction-information receiver ("$GPMSK,"
// and its MSK answer).
#pragma once

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"

namespace zc {

class ComPortModuleForm;

class ProfferMSKForm : public Form {
    Q_OBJECT
public:
    explicit ProfferMSKForm(ComPortModuleForm& main);

    // The receiver's answer, in the order of the sentence's fields.
    QGroupBox* GroupBox2;
    LabeledEdit* LabeledEdit1; // frequency
    LabeledEdit* LabeledEdit2; // frequency mode
    LabeledEdit* LabeledEdit3; // bit rate
    LabeledEdit* LabeledEdit4; // bit-rate mode
    LabeledEdit* LabeledEdit5; // output interval
    LabeledEdit* LabeledEdit7; // channel

private:
    ComPortModuleForm& main_;
};

} // namespace zc
