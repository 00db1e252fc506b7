// The validity criteria dialog ("$PORZC," and its answer RZC).
#pragma once

#include <array>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"

namespace zc {

class ComPortModuleForm;

class ProfferPORZCForm : public Form {
    Q_OBJECT
public:
    explicit ProfferPORZCForm(ComPortModuleForm& main);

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

private:
    ComPortModuleForm& main_;
};

} // namespace zc
