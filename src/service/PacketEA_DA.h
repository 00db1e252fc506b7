// The GPIO dialog (request 0xDA, answer 0xEA): the direction and level of the receiver's 32
// general-purpose lines, line 31 at the left and line 0 at the right, and the setting of one
// line. A periodic poll exists, but its controls stay hidden.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/IntervalTimer.h"
#include "ui/RadioGroup.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class PacketEA_DAForm : public Form {
    Q_OBJECT
public:
    explicit PacketEA_DAForm(ComPortModuleForm& main);

    GroupBox* GroupBox1;     // "Значение GPIO"
    StringGrid* StringGrid1; // 33 columns: column c shows line 32 - c
    GroupBox* GroupBox2;     // "Установить"
    QLabel* Label2;          // "Номер GPIO"
    QComboBox* ComboBox1;    // line 0 .. 31
    RadioGroup* RadioGroup1; // direction: input, output
    RadioGroup* RadioGroup2; // level: 0, 1
    QPushButton* Button2;    // "Запросить"
    QPushButton* Button1;    // "Установить"
    QCheckBox* CheckBox1;    // the poll, hidden
    QLabel* Label1;
    QLineEdit* MaskEdit1; // the poll period in seconds
    UpDown* UpDown1;
    IntervalTimer* TimerGPIO;

    void Button1Click();
    void Button2Click();
    void CheckBox1Click();
    void TimerGPIOTimer();
    // The 0xEA answer: bit i of each word belongs to line i (a direction bit 1 = output).
    void ShowGpioState(uint32_t directions, uint32_t levels);

protected:
    void FormClose() override;

private:
    bool DrawCell(QPainter& p, int column, int row, const QRect& rect);
    ComPortModuleForm& main_;
};

} // namespace zc
