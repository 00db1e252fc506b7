// The signal simulator dialog (request 0xD0, no answer): for two simulated channels the system
// and signal, the satellite number or GLONASS letter and the level, and for both a range, a
// common level and optionally a Doppler value.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

// The wire code of a system item: "GPS" 0, "ГЛН" 1, "ГЛН L2" 2, "ГЛН ВТ" 4, "ГЛН L2 ВТ" 5.
uint16_t SimulatorSystemCode(int index);

class PacketD0Form : public Form {
    Q_OBJECT
public:
    explicit PacketD0Form(ComPortModuleForm& main);

    QLabel* Label1; // "Канал №1"
    QLabel* Label2; // "Канал №2"
    QLabel* Label3; // "Спутн. сис"
    QLabel* Label4; // "Лит/Борт. №"
    QLabel* Label5; // "Уровень"
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Edit1; // channel 1 satellite or letter
    UpDown* UpDown1;
    QLineEdit* Edit2; // channel 2
    UpDown* UpDown2;
    QLineEdit* Edit3; // channel 1 level, 0 .. 63
    UpDown* UpDown3;
    QLineEdit* Edit4; // channel 2 level
    UpDown* UpDown4;
    LabeledEdit* LabeledEdit1; // range
    LabeledEdit* LabeledEdit2; // common level
    UpDown* UpDown5;
    QCheckBox* CheckBox1; // "Доплер"
    QLineEdit* Edit5;     // Doppler, shown while "Доплер" is ticked
    QPushButton* Button1; // "Установить"
    QPushButton* Button2; // "Обнулить"

    void Button1Click();
    void Button2Click();

protected:
    void FormShow() override;

private:
    // The number range of a channel's up-down by its system; the number becomes "1".
    void ApplyNumberRange(QComboBox* system, UpDown* number);
    // A channel number as "Установить" checks it; nullopt after its message.
    std::optional<int16_t> ChannelNumber(QComboBox* system, QLineEdit* edit, bool resetOnRange);
    std::optional<uint16_t> Level(QLineEdit* edit, const char* reset);
    void Send(std::vector<uint8_t>& data);

    ComPortModuleForm& main_;
};

} // namespace zc
