/*
 * Asks for a mode, sets it and shows the answer, all with one request template. Without data the
 * request is a query, sent by FormShow and Button1; with a byte of 1 or 0, sent by the radio
 * buttons, it sets the mode. ShowGlonassL2Mode then displays what was answered.
 */
#include "service/PacketD6_E6.h"

#include "core/CPModuleMainForm.h"
#include "ui/Layout.h"

namespace zc {

namespace {

const ControlPlace kPlaces[] = {
    {"GroupBox1", 6, 4, 112, 110, "Запрос:"},
    {"RadioButton1", 8, 22, 98, 17, "Включить"},
    {"RadioButton2", 8, 46, 98, 17, "Выключить"},
    {"Button1", 8, 74, 96, 25, "Запрос"},
    {"GroupBox2", 124, 4, 110, 110, "Ответ:"},
    {"LabeledEdit1", 8, 40, 94, 21, "Режим"},
};

} // namespace

PacketD6_E6Form::PacketD6_E6Form(ComPortModuleForm& main) : Form("PacketD6_E6Form"), main_(main) {
    GroupBox1 = new GroupBox("GroupBox1", this);
    RadioButton1 = NewControl<QRadioButton>(GroupBox1, "RadioButton1");
    RadioButton2 = NewControl<QRadioButton>(GroupBox1, "RadioButton2");
    Button1 = NewControl<QPushButton>(GroupBox1, "Button1");
    GroupBox2 = new GroupBox("GroupBox2", this);
    LabeledEdit1 = NewAnswerEdit(GroupBox2, "LabeledEdit1");
    PlaceControls(*this, kPlaces);
    connect(Button1, &QPushButton::clicked, this,
            [this] { main_.SendRequest(main_.Templates.TemplateD6); });
    connect(RadioButton1, &QRadioButton::clicked, this,
            [this] { main_.SendRequest(main_.Templates.TemplateD6, {0x01}); });
    connect(RadioButton2, &QRadioButton::clicked, this,
            [this] { main_.SendRequest(main_.Templates.TemplateD6, {0x00}); });
}

void PacketD6_E6Form::FormShow() {
    main_.SendRequest(main_.Templates.TemplateD6);
}

bool PacketD6_E6Form::ShowGlonassL2Mode(uint8_t mode) {
    // Rejected before any control is touched, so the previous mode stays on display and the caller
    // learns of it from the result.
    if (mode > 1)
        return false;
    // The tick follows the answered mode; setChecked does not emit clicked, so the mode is not
    // sent back.
    LabeledEdit1->setText(QString::fromUtf8(mode == 1 ? "Включен" : "Выключен"));
    (mode == 1 ? RadioButton1 : RadioButton2)->setChecked(true);
    return true;
}

} // namespace zc
