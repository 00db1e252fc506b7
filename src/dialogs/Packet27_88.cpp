/*
 * Builds the position dialog and hands its request controls to a PeriodicRequest, which runs the
 * single and periodic requests from then on. The form itself sends nothing: FormShow only renews
 * the texts and drops a pending single request. SingleAnswerWanted is the state shared between the
 * form and that object.
 */
#include "dialogs/Packet27_88.h"

#include <QHeaderView>

#include "ui/GridTitles.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 317 x 235: the grid on the left, the request controls beside it.
const ControlPlace kPlaces[] = {
    {"StringGrid1", 4, 4, 215, 220},
    {"Button1", 226, 8, 86, 25, "Однократ", "Single Update"},
    {"CheckBox2", 226, 42, 86, 17, "Периодич", "AutoUpdate"},
    {"LabeledEdit1", 226, 86, 66, 21, "Темп перед", "Update Rate"},
    {"UpDown1", 292, 86, 16, 21},
};

// The titles of the grid's rows (column 0) and of its value column (row 0).
const GridTitle kRowTitles[12] = {
    {"Параметр", "Parametr"},
    {"Широта", "Lat"},
    {"Долгота", "Lon"},
    {"Высота, м", "Alt, m"},
    {"СКО, м", "RMS, m"},
    {"Время опред, мс", "Time, ms"},
    {"Номер недели", "GPS week"},
    {"Скор. по широте", "Lat Vel, m/s"},
    {"Скор. по долготе", "Lon Vel, m/s"},
    {"Скор. по высоте", "Alt Vel, m/s"},
    {"Отклон. пер. о. г", "Freq departure"},
    {"Статус решения", "Sign"},
};
const GridTitle kValueTitle = {"Значение", "Value"};

} // namespace

Packet27_88Form::Packet27_88Form(ComPortModuleForm& main) : Form("Packet27_88Form"), main_(main) {
    Button1 = new QPushButton(QString::fromUtf8("Однократ"), this);
    Button1->setObjectName("Button1");
    CheckBox2 = new QCheckBox(QString::fromUtf8("Периодич"), this);
    CheckBox2->setObjectName("CheckBox2");
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", QString::fromUtf8("Темп перед"), this);
    LabeledEdit1->setText("1");
    // The edit field must exist before its up-down and before the PeriodicRequest, as both receive
    // its pointer.
    UpDown1 = new UpDown("UpDown1", LabeledEdit1, this);
    UpDown1->SetRange(1, 255, 1);

    StringGrid1 = new StringGrid("StringGrid1", 2, 12, this);
    StringGrid1->SetFixed(1, 1);
    StringGrid1->SetDefaultRowHeight(ByScale(18));
    // At the design scale the columns take 98 + 113 = 211 of the grid's 215 pixels and the rows 12
    // x 18 = 216 of 220. Everything fits, so both scroll bars can be off.
    StringGrid1->setColumnWidth(0, ByScale(98));
    StringGrid1->setColumnWidth(1, ByScale(113));
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetPositionGridTitles(*StringGrid1, kRowTitles, kValueTitle, false);

    PlaceControls(*this, kPlaces);
    // Unticking the box sends P(0), then clears SingleAnswerWanted.
    Periodic = new PeriodicRequest(*this, SingleAnswerWanted, {Button1, CheckBox2, LabeledEdit1},
                                   {.clearSingleOnUntick = true});
}

void Packet27_88Form::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    // The titles are written at every showing, not only in the constructor, because the language
    // may have changed since.
    SetPositionGridTitles(*StringGrid1, kRowTitles, kValueTitle, english);
    // A single request left unanswered at an earlier showing no longer counts, so the next answer
    // is not taken as its reply.
    SingleAnswerWanted = 0;
}

} // namespace zc
