/*
 * Queries and sets the receiver's mode word through three pairs of radio buttons. Showing the
 * dialog and Button1 both send TemplateB2 with no data, while Button2 adds a two-byte word built
 * from the ticked buttons. The answer edits are created here but not filled here. Places and
 * captions go to the controls by object name, so each name passed to a constructor must match its
 * row in kPlaces.
 */
#include "dialogs/PacketB2_C2.h"

#include "core/CPModuleMainForm.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// Three choices side by side above the answer; each pair of radio buttons sits in its group.
const ControlPlace kPlaces[] = {
    {"GroupBox1", 8, 8, 133, 64, "Формир. контр. инф", "CRC mode"},
    {"RadioButton1", 10, 20, 115, 17, "Запретить", "OFF"},
    {"RadioButton2", 10, 40, 115, 17, "Разрешить", "ON"},
    {"GroupBox3", 150, 8, 133, 64, "Высота", "Height"},
    {"RadioButton3", 10, 20, 115, 17, "Над геоидом", "Geoide"},
    {"RadioButton4", 10, 40, 115, 17, "Над эллипсоид.", "Ellipsoid"},
    {"GroupBox2", 8, 80, 133, 64, "Координаты", "Position"},
    {"RadioButton5", 10, 20, 115, 17, "Геодезические", "BLH"},
    {"RadioButton6", 10, 40, 115, 17, "Прямоугольн.", "XYZ"},
    {"Button1", 150, 86, 133, 25, "Запрос", "Request"},
    {"Button2", 150, 118, 133, 25, "Установка", "Set"},
    {"GroupBox4", 8, 152, 275, 176, "Ответ", "Response"},
    {"LabeledEdit1", 12, 36, 251, 21, "Контроль. инф.", "CRC mode"},
    {"LabeledEdit2", 12, 88, 251, 21, "Высота", "Height"},
    {"LabeledEdit3", 12, 140, 251, 21, "Координаты", "Position"},
};

// The group is the button's parent, and Qt makes radio buttons with the same parent exclusive, so
// each pair switches independently of the other two.
QRadioButton* NewRadio(QWidget* group, const char* name, bool ticked) {
    auto* r = NewControl<QRadioButton>(group, name);
    r->setChecked(ticked);
    return r;
}

} // namespace

PacketB2_C2Form::PacketB2_C2Form(ComPortModuleForm& main) : Form("PacketB2_C2Form"), main_(main) {
    GroupBox1 = new GroupBox("GroupBox1", this);
    RadioButton1 = NewRadio(GroupBox1, "RadioButton1", true);
    RadioButton2 = NewRadio(GroupBox1, "RadioButton2", false);
    GroupBox3 = new GroupBox("GroupBox3", this);
    RadioButton3 = NewRadio(GroupBox3, "RadioButton3", true);
    RadioButton4 = NewRadio(GroupBox3, "RadioButton4", false);
    GroupBox2 = new GroupBox("GroupBox2", this);
    RadioButton5 = NewRadio(GroupBox2, "RadioButton5", true);
    RadioButton6 = NewRadio(GroupBox2, "RadioButton6", false);
    GroupBox4 = new GroupBox("GroupBox4", this);
    LabeledEdit1 = NewAnswerEdit(GroupBox4, "LabeledEdit1");
    LabeledEdit2 = NewAnswerEdit(GroupBox4, "LabeledEdit2");
    LabeledEdit3 = NewAnswerEdit(GroupBox4, "LabeledEdit3");
    Button1 = NewControl<QPushButton>(this, "Button1");
    Button2 = NewControl<QPushButton>(this, "Button2");
    PlaceControls(*this, kPlaces);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void PacketB2_C2Form::FormShow() {
    // Captions are set at every showing, so a language change between two showings takes effect.
    SetControlTexts(*this, kPlaces, English());
    main_.SendRequest(main_.Templates.TemplateB2);
}

void PacketB2_C2Form::Button1Click() {
    main_.SendRequest(main_.Templates.TemplateB2);
}

// RadioButton2, RadioButton4 and RadioButton6 ticked together give 2 + 4 + 8 = 14, sent as the
// bytes 0E 00.
void PacketB2_C2Form::Button2Click() {
    uint16_t word = 0;
    if (RadioButton2->isChecked())
        word = 2;
    else if (main_.Rx.CrcMode == 1)
        CrcOffRequested = 1; // this request still carries the block; the answer will not
    if (RadioButton4->isChecked())
        word += 4;
    if (RadioButton6->isChecked())
        word += 8;
    // The word goes out low byte first, and its high byte is 0 because the sum cannot exceed 14.
    main_.SendRequest(main_.Templates.TemplateB2,
                      {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)});
}

} // namespace zc
