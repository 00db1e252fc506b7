// The validity criteria dialog ("$PORZC," and its answer RZC).
#pragma once

#include <array>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"
#include "ui/UpDown.h"

#include <QPushButton>

namespace zc {

class ComPortModuleForm;

class ProfferPORZCForm : public Form {
    Q_OBJECT
public:
    explicit ProfferPORZCForm(ComPortModuleForm& main);

    // The request: the seven criteria as typed, in the order of the sentence.
    QGroupBox* GroupBox1;
    LabeledEdit* LabeledEdit1; // RMS forecast
    LabeledEdit* LabeledEdit2; // HDOP
    LabeledEdit* LabeledEdit3; // PDOP
    LabeledEdit* LabeledEdit4; // GDOP
    LabeledEdit* LabeledEdit5; // VDOP
    LabeledEdit* LabeledEdit6; // satellites, 0 to 20
    UpDown* UpDown1;
    LabeledEdit* LabeledEdit7; // age of differential corrections, 0 to 60
    UpDown* UpDown2;
    QPushButton* Button1; // "Установить"
    std::array<LabeledEdit*, 7> RequestEdits() const {
        return {LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit4,
                LabeledEdit5, LabeledEdit6, LabeledEdit7};
    }
    // Sends "$PORZC," and the seven texts.
    void Button1Click();

    // The receiver's answer, hidden until the first one: the seven criteria in the order of the
    // sentence (RMS forecast, HDOP, PDOP, GDOP, VDOP, satellites, age of corrections).
    QGroupBox* GroupBox2;
    LabeledEdit* LabeledEdit8;
    LabeledEdit* LabeledEdit9;
    LabeledEdit* LabeledEdit10;
    LabeledEdit* LabeledEdit11;
    LabeledEdit* LabeledEdit12;
    LabeledEdit* LabeledEdit13;
    LabeledEdit* LabeledEdit14;
    std::array<LabeledEdit*, 7> AnswerEdits() const {
        return {LabeledEdit8,  LabeledEdit9,  LabeledEdit10, LabeledEdit11,
                LabeledEdit12, LabeledEdit13, LabeledEdit14};
    }

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
