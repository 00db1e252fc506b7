// The serial port settings dialog (request 0x0B, answer 0x50).
#pragma once

#include <QComboBox>
#include <QFrame>

#include <cstdint>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"

namespace zc {

class ComPortModuleForm;

class Packet0b_50Form : public Form {
    Q_OBJECT
public:
    explicit Packet0b_50Form(ComPortModuleForm& main);

    // The receiver's answer, hidden until the first one.
    QFrame* Panel1;
    LabeledEdit* LabeledEdit1; // port number
    LabeledEdit* LabeledEdit2; // baud rate
    LabeledEdit* LabeledEdit3; // protocol code
    // The receiver port the operator addresses: "0" (the port this program uses), "1", "2".
    QComboBox* ComboBoxPort;
    // 1 after the dialog sent new settings: the next answer confirms them.
    uint8_t ChangeSent = 0;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
