// The receiver settings dialog ("$PKON1,"): datum, navigation systems, two reserve fields and
// the zone time with its sign. The texts and lists follow the language at every showing.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class ProfferPKON1Form : public Form {
    Q_OBJECT
public:
    explicit ProfferPKON1Form(ComPortModuleForm& main);

    GroupBox* GroupBox2;        // settings
    QLabel* Label1;             // "Система координат"
    QComboBox* ComboBox1;       // datum: the code before the item's first blank
    QLabel* Label2;             // "Спутниковая система"
    QComboBox* ComboBox2;       // navigation systems: the item's first two characters
    LabeledEdit* LabeledEdit3;  // reserve
    LabeledEdit* LabeledEdit4;  // reserve
    GroupBox* GroupBox1;        // zone time
    LabeledEdit* LabeledEdit1;  // hours, 0 to 13
    UpDown* UpDown1;
    LabeledEdit* LabeledEdit2;  // minutes, 0 to 59
    UpDown* UpDown2;
    QRadioButton* RadioButton1; // "+": A
    QRadioButton* RadioButton2; // "-": V
    QPushButton* Button1;       // "Установить"

    // Checks the zone time and sends the sentence, or shows why not.
    void Button1Click();

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
