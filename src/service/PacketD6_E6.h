// The GLONASS L2 mode dialog (request 0xD6, answer 0xE6): asks for the mode when shown and on
// "Запрос"; a click on "Включить" or "Выключить" sets it.
#pragma once

#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"

namespace zc {

class ComPortModuleForm;

class PacketD6_E6Form : public Form {
    Q_OBJECT
public:
    explicit PacketD6_E6Form(ComPortModuleForm& main);

    GroupBox* GroupBox1;        // "Запрос:"
    QRadioButton* RadioButton1; // on
    QRadioButton* RadioButton2; // off
    QPushButton* Button1;       // "Запрос"
    GroupBox* GroupBox2;        // "Ответ:"
    LabeledEdit* LabeledEdit1;  // the answered mode

    // The 0xE6 answer: 0 off, 1 on; whether the value was one of them.
    bool ShowGlonassL2Mode(uint8_t mode);

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
