#include "dialogs/Packet13_41.h"

#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 270 x 169: the answer panel on the left, the request controls
// beside it. The labelled edits' rectangles are in the panel.
const ControlPlace kPlaces[] = {
    {"Panel1", 8, 8, 168, 153},
    {"LabeledEdit1", 8, 22, 150, 21, "Курс, градусы", "Heading (degrees)"},
    {"LabeledEdit2", 8, 70, 150, 21, "Скорость, км/ч", "Speed (km/h)"},
    {"LabeledEdit3", 8, 118, 150, 21, "Время с начала недели,с", "GPS Time (sec)"},
    {"Button1", 184, 8, 82, 25, "Однократ.", "Single Update"},
    {"CheckBox2", 184, 42, 84, 17, "Периодич.", "AutoUpdate"},
    {"StaticText1", 184, 72, 82, 16, "Темп перед.", "Update Rate"},
    {"Edit1", 184, 90, 50, 21},
    {"UpDown1", 234, 90, 16, 21},
};

} // namespace

Packet13_41Form::Packet13_41Form(ComPortModuleForm&) : Form("Packet13_41Form") {
    Button1 = NewControl<QPushButton>(this, "Button1");
    CheckBox2 = NewControl<QCheckBox>(this, "CheckBox2");
    StaticText1 = NewControl<QLabel>(this, "StaticText1");
    Edit1 = NewControl<QLineEdit>(this, "Edit1");
    UpDown1 = new UpDown("UpDown1", Edit1, this);
    UpDown1->SetRange(1, 255, 1);
    Panel1 = NewControl<QFrame>(this, "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    LabeledEdit1 = NewAnswerEdit(Panel1, "LabeledEdit1");
    LabeledEdit2 = NewAnswerEdit(Panel1, "LabeledEdit2");
    LabeledEdit3 = NewAnswerEdit(Panel1, "LabeledEdit3");
    PlaceControls(*this, kPlaces);
    // Ticking the box clears SingleAnswerWanted before the rate is tested.
    Periodic = new PeriodicRequest(*this, SingleAnswerWanted, {Button1, CheckBox2, Edit1},
                                   {.clearSingleOnTick = true});
}

void Packet13_41Form::FormShow() {
    // SingleAnswerWanted stays as it is.
    SetControlTexts(*this, kPlaces, English());
}

} // namespace zc
