/*
 * Converts between the dialog's text fields and a satellite number with a 32-bit code. Both
 * buttons send five data bytes with the same template: Button1Click builds them from checked
 * input, Button2Click from constants. Answers take a separate path, in which ShowPCodeState fills
 * and reveals the answer group that FormShow hides.
 */
#include "service/Packet16_56.h"

#include <array>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/Wire.h"
#include "service/ServiceChecks.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// Controls inside a group are placed relative to it: LabeledEdit2 at 10, 38 sits in GroupBox2,
// which itself starts at 6, 120.
const ControlPlace kPlaces[] = {
    {"GroupBox1", 6, 4, 220, 110, "Запрос:"},
    {"LabeledEdit1", 10, 34, 74, 21, "Бортовой №"},
    {"UpDown1", 84, 34, 16, 21},
    {"LabeledEdit3", 110, 34, 100, 21, "ВТ код"},
    {"Button1", 10, 72, 96, 25, "Установить"},
    {"Button2", 114, 72, 96, 25, "Выключить"},
    {"GroupBox2", 6, 120, 220, 80, "Ответ:"},
    {"LabeledEdit2", 10, 38, 90, 21, "Бортовой №"},
    {"LabeledEdit4", 110, 38, 100, 21, "ВТ код"},
};

constexpr LanguagePairTable kIntegerOnly = {"Введите целочисленный параметр!",
                                            "Введите целочисленный параметр!"};
// The message of a satellite outside 1 .. 255, as the dialog has always worded it.
constexpr LanguagePairTable kSatelliteRange = {"Введите число от 1 до 32!",
                                               "Введите число от 1 до 32!"};
constexpr LanguagePairTable kCodeTooLong = {"ВТ код: не более 8 шестнадцатеричных цифр!",
                                            "ВТ код: не более 8 шестнадцатеричных цифр!"};
// Eight digits of four bits each fill the 32-bit code exactly.
constexpr int kCodeDigits = 8;
// Satellite 33 with code 0 switches the code off.
constexpr uint8_t kCodeOff = 0x21;

} // namespace

Packet16_56Form::Packet16_56Form(ComPortModuleForm& main) : Form("Packet16_56Form"), main_(main) {
    GroupBox1 = new GroupBox("GroupBox1", this);
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", QString(), GroupBox1);
    UpDown1 = new UpDown("UpDown1", LabeledEdit1, GroupBox1);
    UpDown1->SetRange(1, 255, 1);
    LabeledEdit3 = new LabeledEdit("LabeledEdit3", QString(), GroupBox1);
    LabeledEdit3->setText("FFFFFFFF");
    Button1 = NewControl<QPushButton>(GroupBox1, "Button1");
    Button2 = NewControl<QPushButton>(GroupBox1, "Button2");
    GroupBox2 = new GroupBox("GroupBox2", this);
    LabeledEdit2 = NewAnswerEdit(GroupBox2, "LabeledEdit2");
    LabeledEdit4 = NewAnswerEdit(GroupBox2, "LabeledEdit4");
    PlaceControls(*this, kPlaces);
    GroupBox2->hide();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// Hides the answer left from an earlier showing, so the group appears again only with a new one.
void Packet16_56Form::FormShow() {
    GroupBox2->hide();
    LabeledEdit2->clear();
}

void Packet16_56Form::Button1Click() {
    // Text that is no whole number stays in the field for correction, whereas a number out of
    // range is replaced by "1".
    const std::optional<int64_t> satellite = WholeNumber(LabeledEdit1->text(), false);
    if (!satellite) {
        BadInput(kIntegerOnly);
        return;
    }
    if (!InRange(*satellite, 1, 255)) {
        BadInput(kSatelliteRange);
        LabeledEdit1->setText("1");
        return;
    }
    // A code of more digits than 32 bits hold is refused rather than cut to its low digits.
    const QByteArray code = LabeledEdit3->text().toLatin1();
    // Counts characters, not significant digits, so "FFFFFFFF" passes and "000000001" is refused
    // although its value is small.
    if (code.size() > kCodeDigits) {
        BadInput(kCodeTooLong);
        return;
    }
    // The satellite takes byte 0 and the code bytes 1 to 4. The range check above makes the
    // narrowing to one byte lossless.
    std::array<uint8_t, 5> data{static_cast<uint8_t>(*satellite)};
    wire::WriteU32(&data[1], static_cast<uint32_t>(HexTextToInt(code.constData(), code.size())));
    main_.SendRequest(main_.Templates.Template16, data);
}

void Packet16_56Form::Button2Click() {
    // Neither input field is read, so the code can be switched off whatever they contain.
    main_.SendRequest(main_.Templates.Template16, {kCodeOff, 0, 0, 0, 0});
}

void Packet16_56Form::ShowPCodeState(uint8_t satellite, uint32_t code) {
    GroupBox2->show();
    LabeledEdit2->setText(QString::number(satellite));
    // No leading zeros are added: a code of 0x000000FF shows as "FF".
    LabeledEdit4->setText(QString::asprintf("%X", code));
}

} // namespace zc
