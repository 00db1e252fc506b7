// The beacon frequency and bit rate dialog of the correction-information receiver ("$GPMSK,"
// and its MSK answer). Its request and answer groups are taller than the window, which scrolls
// them as one box.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class ProfferMSKForm : public Form {
    Q_OBJECT
public:
    explicit ProfferMSKForm(ComPortModuleForm& main);

    QScrollArea* ScrollBox1; // the window's client area, holding both groups

    // The request, in the order of the sentence's fields.
    QGroupBox* GroupBox1;
    LabeledEdit* LabeledEdit6; // frequency, kHz, as typed
    QLabel* StaticText1;
    QComboBox* ComboBox1; // frequency mode: its first character
    QLabel* StaticText3;
    QComboBox* ComboBox3; // bit rate, as typed
    QLabel* StaticText2;
    QComboBox* ComboBox2;      // bit-rate mode: its first character
    LabeledEdit* LabeledEdit8; // status output interval, 0 to 255
    UpDown* UpDown1;
    LabeledEdit* LabeledEdit9; // channel, 1 to 4: its first character
    UpDown* UpDown2;
    QPushButton* Button1; // "Отправить"

    // The receiver's answer, in the order of the sentence's fields.
    QGroupBox* GroupBox2;
    LabeledEdit* LabeledEdit1; // frequency
    LabeledEdit* LabeledEdit2; // frequency mode
    LabeledEdit* LabeledEdit3; // bit rate
    LabeledEdit* LabeledEdit4; // bit-rate mode
    LabeledEdit* LabeledEdit5; // output interval
    LabeledEdit* LabeledEdit7; // channel

    // Sends the MSK sentence; an empty mode or channel text, whose first character is a
    // field, sends nothing and says which field is empty.
    void Button1Click();

private:
    ComPortModuleForm& main_;
};

} // namespace zc
