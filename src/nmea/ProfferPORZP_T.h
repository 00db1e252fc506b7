// The correction-information receiver's test dialog ("$PORZP,T" and its RZP T answer): one test
// on "Однократ.", or the periodic test at the typed rate while the box is ticked.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class ProfferPORZP_TForm : public Form {
    Q_OBJECT
public:
    explicit ProfferPORZP_TForm(ComPortModuleForm& main);

    // Column 0 the titles; column 1, rows 1 to 4: test results, software version, monitor
    // version, Xilinx version.
    StringGrid* StringGrid1;
    QPushButton* Button1;      // "Однократ.": the test sentence without rate
    QCheckBox* CheckBox1;      // "Периодич."
    LabeledEdit* LabeledEdit1; // the rate, 1 to 255
    UpDown* UpDown1;

    void Button1Click();
    // Runs on every change of the box, also from code: ticked, the rate is checked and the
    // sentence with the rate sent; unticked, the sentence without rate.
    void CheckBox1Click();

private:
    void SendTest(const QString& rate);
    ComPortModuleForm& main_;
};

} // namespace zc
