/*
 * Builds the UTC parameters dialog: a two-column grid of titles and values, and the request
 * controls, which a PeriodicRequest drives after the constructor. The titles are written there in
 * Russian first and again at each showing in the current language.
 */
#include "dialogs/Packet2B_4B.h"

#include "ui/GridTitles.h"
#include "ui/Layout.h"
#include "ui/PeriodicControls.h"

namespace zc {

namespace {

// The grid (columns of 92 and 95, thirteen rows of 18 pixels, with their lines and border) on
// the left, the request controls 15 pixels right of it.
constexpr int kGridLeft = 8;
// The two columns, 92 + 95 = 187, and 4 pixels for lines and border. The height of 238 is made up
// the same way: 13 x 18 = 234, and 4.
constexpr int kGridWidth = 191;
// 8 + 191 + 15 = 214.
constexpr int kControlsLeft = kGridLeft + kGridWidth + 15;
const ControlPlace kPlaces[] = {
    {"StringGrid1", kGridLeft, 4, kGridWidth, 238},
    {"Button1", kControlsLeft, 8, 80, 25, "Однократ.", "Single Update"},
    {"CheckBox2", kControlsLeft, 42, 80, 17, "Периодич.", "AutoUpdate"},
    {"LabeledEdit1", kControlsLeft, 84, 48, 21, "Темп перед.", "Update Rate"},
    {"UpDown1", kControlsLeft + 48, 84, 16, 21},
};

const GridTitle kRowTitles[13] = {
    {"Параметр", "Parameter"},
    {"A0, сек", "A0, sec"},
    {"A1, сек/сек", "A1, sec/sec"},
    {"t0t, сек", "t0t, sec"},
    {"WNt, недели", "WNt"},
    {"deltatLS, сек", "deltatLS, sec"},
    {"WNLSF, недели", "WNLSF"},
    {"DN, сутки", "DN"},
    {"deltatLSF, сек", "deltatLSF, sec"},
    {"Достовер. GPS", "GPS validity"},
    {"NA, сутки", "NA"},
    {"tc, сек", "tc, sec"},
    {"Достовер. GLN", "GLN validity"},
};
const GridTitle kValueTitle = {"Значение", "Value"};

void SetGridTitles(StringGrid& grid, bool english) {
    SetColumnTitles(grid, 0, 0, kRowTitles, english);
    grid.SetCell(1, 0, TitleText(kValueTitle, english));
}

} // namespace

Packet2B_4BForm::Packet2B_4BForm(ComPortModuleForm&) : Form("Packet2B_4BForm") {
    const RateControls c = NewRateControls(this, "CheckBox2");
    Button1 = c.single;
    CheckBox2 = c.box;
    LabeledEdit1 = c.rate;
    UpDown1 = c.upDown;
    StringGrid1 = NewValueGrid(this, 2, 13);
    PlaceControls(*this, kPlaces);
    // A rescaled form gives both columns the same scaled width of 92; the wider value column of 95
    // exists only at the design scale.
    if (Rescaled()) {
        StringGrid1->SetDefaultRowHeight(ByScale(18));
        StringGrid1->SetDefaultColWidth(ByScale(92));
    } else {
        StringGrid1->setColumnWidth(0, 92);
        StringGrid1->setColumnWidth(1, 95);
        StringGrid1->SetDefaultRowHeight(18);
    }
    SetGridTitles(*StringGrid1, false);
    // Made last, since it takes the pointers of the controls created above.
    Periodic = new PeriodicRequest(*this, SingleAnswerWanted, {Button1, CheckBox2, LabeledEdit1},
                                   {.russianMessages = true});
}

void Packet2B_4BForm::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    SetGridTitles(*StringGrid1, english);
    // Forgets a single request still waiting from an earlier showing.
    SingleAnswerWanted = 0;
}

} // namespace zc
