// The correction-information receiver's mode dialog ("$PORZP,M" and its RZP M answer).
#pragma once

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"

#include <QComboBox>
#include <QPushButton>

namespace zc {

class ComPortModuleForm;

class ProfferPORZP_MForm : public Form {
    Q_OBJECT
public:
    explicit ProfferPORZP_MForm(ComPortModuleForm& main);

    // The request: the first character of the operating mode and of each port mode, the rates
    // as typed.
    QGroupBox* GroupBox2;
    QComboBox* ComboBox1;      // operating mode M, S, D
    LabeledEdit* LabeledEdit6; // COM1 mode
    LabeledEdit* LabeledEdit7; // COM1 rate
    LabeledEdit* LabeledEdit8; // COM2 mode
    LabeledEdit* LabeledEdit9; // COM2 rate
    QPushButton* Button1;      // "Установить"
    void Button1Click();

    // The receiver's answer.
    QGroupBox* GroupBox1;
    LabeledEdit* LabeledEdit5; // operating mode
    LabeledEdit* LabeledEdit1; // COM1 mode
    LabeledEdit* LabeledEdit2; // COM1 rate
    LabeledEdit* LabeledEdit3; // COM2 mode
    LabeledEdit* LabeledEdit4; // COM2 rate

private:
    ComPortModuleForm& main_;
};

} // namespace zc
