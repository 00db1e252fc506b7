// The correction-information receiver's control form: an NMEA sentence carried in the BINR
// request 0xD8; the receiver's status answer 0xE8 is shown in Label6. No control of the program
// opens it.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"

namespace zc {

class ComPortModuleForm;

// The longest sentence text the request takes: 0x10 0xD8, the text, "*", two digits, CR LF,
// 0x10 0x03 in the 100 bytes of TemplateD8.
inline constexpr int kPkiTextMaxLength = 91;

class PKI_ControlForm : public Form {
    Q_OBJECT
public:
    explicit PKI_ControlForm(ComPortModuleForm& main);

    LabeledEdit* LabeledEdit1; // the sentence, "$" and address, no checksum
    QPushButton* Button1;      // "Установить"
    QLabel* Label6;            // the receiver's answer

    // Builds the request 0xD8 in TemplateD8 and sends it.
    void Button1Click();

private:
    ComPortModuleForm& main_;
};

} // namespace zc
