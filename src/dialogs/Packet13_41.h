// The heading and speed dialog (request 0x13, answer 0x41). Showing it asks for the output twice,
// 200 ms apart; the answers fill it only while it is visible.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/PeriodicRequest.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet13_41Form : public Form {
    Q_OBJECT
public:
    explicit Packet13_41Form(ComPortModuleForm& main);

    QPushButton* Button1;      // the single request
    QCheckBox* CheckBox2;      // the periodic output, unticked at design
    QLabel* StaticText1;       // the rate's label
    QLineEdit* Edit1;          // the rate, "1"
    UpDown* UpDown1;           // steps the rate, 1 .. 255
    QFrame* Panel1;            // the answer:
    LabeledEdit* LabeledEdit1; // heading, degrees
    LabeledEdit* LabeledEdit2; // speed, km/h
    LabeledEdit* LabeledEdit3; // time, seconds of the GPS week
    // 1 after the single-request button: the next answer replies to it.
    uint8_t SingleAnswerWanted = 0;
    // The periodic protocol of the controls above; the decoder reports each 0x41 answer that
    // this dialog shows to it.
    PeriodicRequest* Periodic;

protected:
    void FormShow() override;
};

} // namespace zc
