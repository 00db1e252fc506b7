/*
 * Sends short calibration commands and shows their answers. Every request passes through Send,
 * which rebuilds the shared Frame9C and passes it on with the length in use. Answers enter at
 * ShowCalResult, which decodes them with ParseCalResult and locks the controls while a calibration
 * runs. Setting a value by hand is possible only while cbUserSet is ticked, and both FormShow and
 * a running calibration untick it.
 */
#include "service/Packet9c_9d.h"

#include <algorithm>

#include "core/CPModuleMainForm.h"
#include "core/Wire.h"
#include "platform/Messages.h"
#include "service/ServiceChecks.h"
#include "ui/Layout.h"
#include "ui/Texts.h"

namespace zc {

namespace {

// The window has no design size of its own to rescale: it is as large as its controls.
const ControlPlace kPlaces[] = {
    {"bReqRes", 8, 8, 118, 25, "Запрос"},
    {"eRes", 134, 10, 80, 21},
    {"bStartCal", 8, 40, 206, 25, "Запуск калибровки"},
    {"cbUserSet", 8, 76, 206, 17, "Ручная установка"},
    {"bSetRes", 8, 100, 118, 25, "Установка"},
    {"eSetRes", 134, 102, 80, 21},
};
constexpr int kClientWidth = 222, kClientHeight = 133;

constexpr uint8_t kAskResult = 0x00, kStartCalibration = 0x01, kSetValue = 0x02;
// Two head bytes, at most three data bytes and two tail bytes; a set-value request fills the frame
// exactly.
constexpr size_t kFrameSize = 7;

} // namespace

// One byte is enough for the running state, but a value needs three: the state and a 16-bit
// number. A state other than 1 counts as not running.
std::optional<CalibrationResult> ParseCalResult(std::span<const uint8_t> data) {
    if (data.empty())
        return std::nullopt;
    if (static_cast<int8_t>(data[0]) == 1)
        return CalibrationResult{true, 0};
    if (data.size() < 3)
        return std::nullopt;
    return CalibrationResult{false, wire::ReadI16(&data[1])};
}

Packet9c_9dForm::Packet9c_9dForm(ComPortModuleForm& main)
    : Form("Packet9c_9dForm"), Frame9C(kFrameSize), main_(main) {
    setFont(FormFont(1.0)); // the window keeps its design pixels at every scale
    bReqRes = NewControl<QPushButton>(this, "bReqRes");
    eRes = NewControl<QLineEdit>(this, "eRes");
    eRes->setReadOnly(true);
    eRes->setText("??????");
    bStartCal = NewControl<QPushButton>(this, "bStartCal");
    cbUserSet = NewControl<QCheckBox>(this, "cbUserSet");
    bSetRes = NewControl<QPushButton>(this, "bSetRes");
    eSetRes = NewControl<QLineEdit>(this, "eSetRes");
    eSetRes->setText("??????");
    PlaceControlsAtDesignSize(*this, kPlaces);
    resize(kClientWidth, kClientHeight);
    bSetRes->setEnabled(false);
    eSetRes->setEnabled(false);
    connect(bReqRes, &QPushButton::clicked, this, [this] { Send({kAskResult}); });
    connect(bStartCal, &QPushButton::clicked, this, [this] { Send({kStartCalibration}); });
    connect(cbUserSet, &QCheckBox::toggled, this, [this] { cbUserSetClick(); });
    connect(bSetRes, &QPushButton::clicked, this, [this] { bSetResClick(); });
}

void Packet9c_9dForm::FormShow() {
    Send({kAskResult});
    // Unticking a box that is already clear emits no toggled signal, so the two manual controls
    // are disabled explicitly below.
    cbUserSet->setChecked(false);
    bSetRes->setEnabled(false);
    eSetRes->setEnabled(false);
}

// Connected to toggled rather than clicked, so it also runs when the code itself unticks the box.
void Packet9c_9dForm::cbUserSetClick() {
    const bool on = cbUserSet->isChecked();
    bSetRes->setEnabled(on);
    eSetRes->setEnabled(on);
}

void Packet9c_9dForm::bSetResClick() {
    // The value must fit its 16-bit field: one beyond it is refused, not cut to its low bits.
    const std::optional<int64_t> v = WholeNumber(eSetRes->text().trimmed(), true);
    // Testing for an empty result first keeps *v valid. Both limits are accepted: 32767 is sent,
    // 32768 is refused.
    if (!v || !InRange(*v, INT16_MIN, INT16_MAX)) {
        TheMessages().show(main_.ApplicationTitle(),
                           Tr(English(), "Недопустимое значение! Введите целое число.",
                              "Interger value is required! Value range is 1 .. 255!"),
                           MsgIcon::None);
        return;
    }
    // The value goes low byte first in two's complement: -2 becomes 0xFFFE and is sent as FE, FF.
    const auto value = static_cast<uint16_t>(static_cast<int16_t>(*v));
    Send({kSetValue, static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)});
}

// Takes at most three data bytes, or the tail would be written past the frame. A one-byte request
// gives 10 9C 00 10 03, and the length of 5 keeps bytes left from a longer request out of it.
void Packet9c_9dForm::Send(std::initializer_list<uint8_t> data) {
    Frame9C[0] = 0x10;
    Frame9C[1] = 0x9C;
    std::copy(data.begin(), data.end(), Frame9C.begin() + 2);
    Frame9C[2 + data.size()] = 0x10;
    Frame9C[3 + data.size()] = 0x03;
    main_.SendBinrPacket(Frame9C, data.size() + 4);
}

void Packet9c_9dForm::ShowCalResult(std::span<const uint8_t> data) {
    const std::optional<CalibrationResult> r = ParseCalResult(data);
    if (!r)
        return;
    if (r->running) {
        eRes->setText("?????");
        // Unticking also disables bSetRes and eSetRes through cbUserSetClick, so no value can be
        // set during the run.
        cbUserSet->setChecked(false);
        cbUserSet->setEnabled(false);
        bReqRes->setEnabled(false);
        bStartCal->setEnabled(false);
    } else {
        eRes->setText(QString::number(r->value));
        // The box is enabled again but not ticked, so the manual controls stay disabled until the
        // user asks for them.
        bReqRes->setEnabled(true);
        bStartCal->setEnabled(true);
        cbUserSet->setEnabled(true);
    }
}

} // namespace zc
