#include "dialogs/Packet21_60.h"

#include "ui/GridTitles.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 290 x 131. The grid is as large as its cells: columns of 82 and 96
// and six rows of 20 pixels, with their lines and border; the request controls stand 15 pixels
// right of it.
constexpr int kGridLeft = 8;
constexpr int kGridWidth = 182;
constexpr int kControlsLeft = kGridLeft + kGridWidth + 15;
const ControlPlace kPlaces[] = {
    {"StringGrid1", kGridLeft, 4, kGridWidth, 124},
    {"Button1", kControlsLeft, 8, 80, 25, "Однократ.", "Single Update"},
    {"CheckBox2", kControlsLeft, 42, 80, 17, "Периодич.", "AutoUpdate"},
    {"LabeledEdit1", kControlsLeft, 84, 48, 21, "Темп перед.", "Update Rate"},
    {"UpDown1", kControlsLeft + 48, 84, 16, 21},
};

const GridTitle kRowTitles[6] = {
    {"Параметр", "Parameter"}, {"Кол. GPS", "SV GPS"}, {"Кол. GLN", "SV GLN"},
    {"HDOP", "HDOP"},          {"VDOP", "VDOP"},       {"PDOP", "PDOP"},
};
const GridTitle kValueTitle = {"Значение", "Value"};

} // namespace

Packet21_60Form::Packet21_60Form(ComPortModuleForm&) : Form("Packet21_60Form") {
    Button1 = NewControl<QPushButton>(this, "Button1");
    CheckBox2 = NewControl<QCheckBox>(this, "CheckBox2");
    CheckBox2->setChecked(true); // the output the connection start asks for
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", QString(), this);
    LabeledEdit1->setText("1");
    UpDown1 = new UpDown("UpDown1", LabeledEdit1, this);
    UpDown1->SetRange(1, 255, 1);

    StringGrid1 = new StringGrid("StringGrid1", 2, 6, this);
    StringGrid1->SetFixed(1, 1);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColumnTitles(*StringGrid1, 0, 0, kRowTitles, false);
    StringGrid1->SetCell(1, 0, TitleText(kValueTitle, false));
    PlaceControls(*this, kPlaces);
    if (Rescaled()) {
        // The grid's width is divided by the scale, not multiplied; the controls follow it.
        StringGrid1->SetDefaultColWidth(ByScale(64));
        StringGrid1->SetDefaultRowHeight(ByScale(20));
        StringGrid1->resize(ByInverseScale(234), StringGrid1->height());
        const int left = ByScale(15) + StringGrid1->x() + StringGrid1->width();
        Button1->move(left, Button1->y());
        CheckBox2->move(left, CheckBox2->y());
        LabeledEdit1->Place(left, LabeledEdit1->y(), LabeledEdit1->width(), LabeledEdit1->height());
        UpDown1->move(LabeledEdit1->x() + LabeledEdit1->width(), UpDown1->y());
    } else {
        StringGrid1->setColumnWidth(0, 82);
        StringGrid1->setColumnWidth(1, 96);
        StringGrid1->SetDefaultRowHeight(20);
    }
    Periodic = new PeriodicRequest(*this, SingleAnswerWanted, {Button1, CheckBox2, LabeledEdit1},
                                   {.answerTicksBox = false});
}

void Packet21_60Form::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    SetColumnTitles(*StringGrid1, 0, 0, kRowTitles, english);
    StringGrid1->SetCell(1, 0, TitleText(kValueTitle, english));
    SingleAnswerWanted = 0;
}

} // namespace zc
