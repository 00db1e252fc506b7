// The local time zone dialog (request 0x23, answer 0x46): queries the receiver's local time and
// date and sets its offset of local time in hours and minutes.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet23_46Form : public Form {
    Q_OBJECT
public:
    explicit Packet23_46Form(ComPortModuleForm& main);

    QPushButton* Button2;      // the query
    QCheckBox* CheckBox2;      // enables the set fields
    QFrame* Panel1;            // holds the set fields
    LabeledEdit* LabeledEdit1; // offset hours, -13 .. 13
    UpDown* UpDown1;
    LabeledEdit* LabeledEdit2; // offset minutes, -59 .. 59
    UpDown* UpDown2;
    QPushButton* Button1;      // sends the set request
    QGroupBox* GroupBox1;      // the answer, hidden until one comes
    LabeledEdit* LabeledEdit3; // local time of day
    LabeledEdit* LabeledEdit4; // date
    LabeledEdit* LabeledEdit5; // zone offset

    void Button1Click();
    void Button2Click();
    void CheckBox2Click();

protected:
    void FormShow() override;

private:
    void EnableSetFields(bool on);
    ComPortModuleForm& main_;
};

} // namespace zc
