#include "dialogs/Packet2A_4A.h"

#include <algorithm>
#include <cmath>

#include "ui/GridTitles.h"
#include "ui/Layout.h"
#include "ui/PeriodicControls.h"

namespace zc {

namespace {

// The grid (columns of 92 and 85, ten rows of 18 pixels, with their lines and border) on the
// left, the request controls 10 pixels right of it. The title column is as wide as its widest
// title, "Призн. достовер.".
constexpr int kTitleColumn = 92;
constexpr int kGridLeft = 4;
constexpr int kGridWidth = kTitleColumn + 85 + 4;
constexpr int kControlsLeft = kGridLeft + kGridWidth + 10;
const ControlPlace kPlaces[] = {
    {"StringGrid1", kGridLeft, 4, kGridWidth, 184},
    {"Button1", kControlsLeft, 8, 78, 25, "Однократ.", "Single Update"},
    {"CheckBox2", kControlsLeft, 42, 78, 17, "Периодич.", "AutoUpdate"},
    {"LabeledEdit1", kControlsLeft, 84, 48, 21, "Темп перед.", "Update Rate"},
    {"UpDown1", kControlsLeft + 48, 84, 16, 21},
};

const GridTitle kRowTitles[10] = {
    {"Параметр", "Parametr"},
    {"a0, сек", "a0"},
    {"a1, сек/п", "a1"},
    {"a2, сек/п^2", "a2"},
    {"a3, сек/п^3", "a3"},
    {"B0, сек", "b0"},
    {"B1, сек/п", "b1"},
    {"B2, сек/п^2", "b2"},
    {"B3, сек/п^3", "b3"},
    {"Призн. достовер.", "Validity"},
};
const GridTitle kValueTitle = {"Значение", "Value"};

} // namespace

Packet2A_4AForm::Packet2A_4AForm(ComPortModuleForm&) : Form("Packet2A_4AForm") {
    const RateControls c = NewRateControls(this, "CheckBox2");
    Button1 = c.single;
    CheckBox2 = c.box;
    LabeledEdit1 = c.rate;
    UpDown1 = c.upDown;
    StringGrid1 = NewValueGrid(this, 2, 10);
    PlaceControls(*this, kPlaces);
    if (Rescaled()) {
        // The columns grow with the square of the scale; the title column with the scale, as
        // its titles do.
        StringGrid1->SetDefaultColWidth(static_cast<int>(std::trunc(64 * Scale() * Scale())));
        StringGrid1->setColumnWidth(0, std::max(StringGrid1->DefaultColWidth(),
                                                ByScale(kTitleColumn)));
        StringGrid1->SetDefaultRowHeight(ByScale(18));
    } else {
        StringGrid1->setColumnWidth(0, kTitleColumn);
        StringGrid1->setColumnWidth(1, 85);
        StringGrid1->SetDefaultRowHeight(18);
    }
    Periodic = new PeriodicRequest(*this, SingleAnswerWanted, {Button1, CheckBox2, LabeledEdit1});
}

void Packet2A_4AForm::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    SetColumnTitles(*StringGrid1, 0, 0, kRowTitles, english);
    StringGrid1->SetCell(1, 0, TitleText(kValueTitle, english));
    SingleAnswerWanted = 0;
}

} // namespace zc
