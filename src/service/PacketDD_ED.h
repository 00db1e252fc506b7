// The harmonics detector dialog (request 0xDD, answer 0xED): switches the detector on and off
// with the search windows for GLONASS and GPS, forces an output of its results, and shows its
// state and the lists of harmonics it found. Closing it switches the detector off.
#pragma once

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"
#include "ui/RadioGroup.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

// A list answer as far as its data hold: the counts of its first two bytes and the memo lines of
// each block that lies wholly inside the data (a point is read only when it lies wholly inside).
struct HarmonicsList {
    uint8_t systems = 0;
    uint8_t searchPoints = 0;
    QStringList lines;
};
// Nothing for data that are no list answer (fewer than two bytes, or an odd count).
std::optional<HarmonicsList> ParseHarmonicsList(std::span<const uint8_t> data);

class PacketDD_EDForm : public Form {
    Q_OBJECT
public:
    explicit PacketDD_EDForm(ComPortModuleForm& main);

    GroupBox* GroupBox1;     // "Запрос"
    RadioGroup* RadioGroup1; // "Режим": off, on
    GroupBox* GroupBox2;     // "Количество систем"
    QComboBox* ComboBox1;    // 0, 1, 2
    GroupBox* GroupBox3;     // "GLN"
    LabeledEdit* Edit1;      // centre frequency, MHz
    LabeledEdit* Edit2;      // range, kHz
    LabeledEdit* Edit3;      // channel
    UpDown* UpDown1;
    GroupBox* GroupBox4; // "GPS"
    LabeledEdit* Edit4;
    LabeledEdit* Edit5;
    LabeledEdit* Edit6;
    UpDown* UpDown2;
    QPushButton* Button1;  // "Принудит. выдача", forced output
    QPushButton* Button2;  // "Запросить"
    GroupBox* GroupBox5;   // "Ответ", hidden until the detector reports itself on
    QLineEdit* Edit7;      // the state
    LabeledEdit* Edit8;    // number of systems
    LabeledEdit* Edit9;    // number of search points
    QPlainTextEdit* Memo1; // the result lists

    void RadioGroup1Click();
    void Button1Click();
    void Button2Click();
    // Every 0xED answer, with the data bytes the link's CRC mode gives.
    void ShowReplyED(std::span<const uint8_t> data);

protected:
    void FormClose() override;

private:
    void SendOff();
    // Checks the fields and sends the full request with this mode; nothing after a refusal.
    void SendFull(uint8_t mode);
    ComPortModuleForm& main_;
};

} // namespace zc
