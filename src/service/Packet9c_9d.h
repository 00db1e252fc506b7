// The antenna-feeder calibration dialog (request 0x9C, answer 0x9D): asks for the calibration
// result, starts a calibration, or sets the value by hand. It sends from a frame of its own.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

// What an 0x9D answer of these data bytes carries: the state (1 while a calibration runs), and
// the value when the calibration is not running. Nothing for data too short for it.
struct CalibrationResult {
    bool running = false;
    int16_t value = 0;
};
std::optional<CalibrationResult> ParseCalResult(std::span<const uint8_t> data);

class Packet9c_9dForm : public Form {
    Q_OBJECT
public:
    explicit Packet9c_9dForm(ComPortModuleForm& main);

    QPushButton* bReqRes;   // "Запрос"
    QLineEdit* eRes;        // the result
    QPushButton* bStartCal; // "Запуск калибровки"
    QCheckBox* cbUserSet;   // "Ручная установка"
    QPushButton* bSetRes;   // "Установка"
    QLineEdit* eSetRes;     // the value to set

    // The request frame: 10 9C, up to three data bytes, 10 03.
    std::vector<uint8_t> Frame9C;

    // Every 0x9D answer, with the data bytes the link's CRC mode gives.
    void ShowCalResult(std::span<const uint8_t> data);
    void bSetResClick();

protected:
    void FormShow() override;

private:
    void Send(std::initializer_list<uint8_t> data);
    void cbUserSetClick();
    ComPortModuleForm& main_;
};

} // namespace zc
