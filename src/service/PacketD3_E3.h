// The ADC channel state dialog (request 0xD3, answer 0xE3): the voltages of eight channels and
// the antenna, and of three further channels when the receiver sends the long answer. Its
// periodic output starts with the first answer after the dialog opens.
#pragma once

#include <QCheckBox>

#include <array>
#include <cstdint>
#include <optional>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/PeriodicRequest.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

// What an 0xE3 answer carries: channels 1 to 8, and channels 9 to 11 in the long form.
struct AdcState {
    std::array<uint16_t, 8> channels{};
    std::optional<std::array<int16_t, 3>> extra;
};

class PacketD3_E3Form : public Form {
    Q_OBJECT
public:
    explicit PacketD3_E3Form(ComPortModuleForm& main);

    StringGrid* StringGrid1; // channels 1 to 8 and the antenna, values in column 1
    StringGrid* StringGrid2; // channels 9 to 11, hidden until a long answer
    QCheckBox* CheckBox1;    // "Периодич."
    LabeledEdit* LabeledEdit1; // the output period, "1"
    UpDown* UpDown1;
    uint8_t SingleAnswerWanted = 0; // no single request: stays 0, so each answer ticks the box
    PeriodicRequest* Periodic;

    // Writes an answer and ticks the periodic box (which sends the period when it was unticked).
    void ShowAdcState(const AdcState& a);

protected:
    void FormShow() override;
};

} // namespace zc
