// The time-scale shifts dialog (request 0x1E, answer 0x74): one query at every showing and at
// every press of Button1.
#pragma once

#include <QPushButton>

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class Packet1E_74Form : public Form {
    Q_OBJECT
public:
    explicit Packet1E_74Form(ComPortModuleForm& main);

    QPushButton* Button1; // "Request"
    // Column 1 rows 1 to 5: the shifts in ms; rows 6 to 9: validity of the four scales. Hidden
    // at every showing until an answer comes.
    StringGrid* StringGrid1;

protected:
    void FormShow() override;

private:
    void Button1Click();
    ComPortModuleForm& main_;
};

} // namespace zc
