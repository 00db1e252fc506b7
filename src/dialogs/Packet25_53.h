// The time mark dialog (request 0x25, answer 0x53; service mode, Russian only). It sends its
// on and off requests only when the operator releases the mouse on a radio button, so the
// answer's tick of RadioButton1 sends nothing.
#pragma once

#include <QRadioButton>

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class Packet25_53Form : public Form {
    Q_OBJECT
public:
    explicit Packet25_53Form(ComPortModuleForm& main);

    QRadioButton* RadioButton1; // "Включить выдачу"
    QRadioButton* RadioButton2; // "Отмена выдачи"
    // Column 1 rows 1 to 4: time of the mark, week, oscillator deviation, solution; hidden at
    // every showing until an answer comes.
    StringGrid* StringGrid1;

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RadioButton1MouseUp();
    void RadioButton2MouseUp();
    void SendOutput(bool on);
    ComPortModuleForm& main_;
};

} // namespace zc
