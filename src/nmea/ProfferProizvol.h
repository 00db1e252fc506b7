// The free NMEA sentence dialog: the operator types (or picks) a sentence with its "$" and
// address and without checksum; "Отправить" closes and writes it and adds it to the list, so
// the list keeps a history of what was sent.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class ProfferProizvolForm : public Form {
    Q_OBJECT
public:
    explicit ProfferProizvolForm(ComPortModuleForm& main);

    QLabel* Label1;
    QComboBox* ComboBox1; // editable: the presets, then every sentence sent
    QPushButton* Button1; // "Отправить"

    void Button1Click();

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
