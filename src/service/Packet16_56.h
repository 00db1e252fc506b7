// The VT code dialog (request 0x16, answer 0x56): sets the code of one satellite, or switches
// the code off (satellite 33 with code 0); the answer shows the satellite and its code.
#pragma once

#include <QPushButton>

#include <cstdint>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet16_56Form : public Form {
    Q_OBJECT
public:
    explicit Packet16_56Form(ComPortModuleForm& main);

    GroupBox* GroupBox1;       // "Запрос:"
    LabeledEdit* LabeledEdit1; // satellite, "1"
    UpDown* UpDown1;           // 1 .. 255
    LabeledEdit* LabeledEdit3; // the code in hexadecimal, "FFFFFFFF"
    QPushButton* Button1;      // "Установить"
    QPushButton* Button2;      // "Выключить"
    GroupBox* GroupBox2;       // "Ответ:", hidden until an answer
    LabeledEdit* LabeledEdit2; // answered satellite
    LabeledEdit* LabeledEdit4; // answered code

    void Button1Click();
    void Button2Click();
    // The 0x56 answer (the main window's indicator is the decoder's).
    void ShowPCodeState(uint8_t satellite, uint32_t code);

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
