#include "dialogs/PacketDB_EB.h"

#include <limits>

#include "core/CPModuleMainForm.h"
#include "core/KeyFilter.h"
#include "decoder/AnswerText.h"
#include "decoder/TimeParameters.h"
#include "ui/DialogTexts.h"
#include "ui/GridTitles.h"
#include "ui/Layout.h"
#include "ui/PeriodicControls.h"

namespace zc {

namespace {

// The form is 271 x 204: the grid (columns of 75 and 76, ten rows of 19 pixels, with their lines
// and border) on the left, the request controls 15 pixels right of it. Form and metrics follow
// the display scale as every dialog's do, so that the larger font fits.
constexpr int kGridLeft = 8;
constexpr int kGridWidth = 155;
constexpr int kControlsLeft = kGridLeft + kGridWidth + 15;
const ControlPlace kPlaces[] = {
    {"StringGrid1", kGridLeft, 4, kGridWidth, 194},
    {"Button1", kControlsLeft, 8, 80, 25, "Однократ.", "Single Update"},
    {"CheckBox1", kControlsLeft, 42, 80, 17, "Периодич.", "AutoUpdate"},
    {"LabeledEdit1", kControlsLeft, 84, 48, 21, "Темп. перед.", "Update Rate"},
    {"UpDown1", kControlsLeft + 48, 84, 16, 21},
};

const GridTitle kRowTitles[10] = {
    {"Параметр", "Parametr"},         {"#1 Tc", "#1 Tc"},
    {"#2 Tgps", "#2 Tgps"},           {"#3 Na", "#3 Na"},
    {"#4 N(4)", "#4 N(4)"},           {"Достов #1-#4", "Valid #1-#4"},
    {"#6 KP", "#6 KP"},               {"#7 B1, сек.", "#7 B1, sec."},
    {"#8 B2, с/ссс", "#8 B2"},        {"Достов #6-#8", "Valid #6-#8"},
};
const GridTitle kValueTitle = {"Значение", "Value"};

// The rate as the class library's lenient conversion reads it: leading blanks and a sign, then
// the digits up to the first other character; 0 without digits. Digits beyond the integer range
// give a value beyond it, never a wrapped one.
int64_t LenientRate(const QString& text) {
    return LenientInteger(text);
}

} // namespace

PacketDB_EBForm::PacketDB_EBForm(ComPortModuleForm& main) : Form("PacketDB_EBForm"), main_(main) {
    const RateControls c = NewRateControls(this, "CheckBox1");
    Button1 = c.single;
    CheckBox1 = c.box;
    LabeledEdit1 = c.rate;
    UpDown1 = c.upDown;
    CheckBox1->setChecked(true);
    FilterKeys(LabeledEdit1, 1);
    StringGrid1 = NewValueGrid(this, 2, 10);
    StringGrid1->setColumnWidth(0, ByScale(75));
    StringGrid1->setColumnWidth(1, ByScale(76));
    StringGrid1->SetDefaultRowHeight(ByScale(19));
    PlaceControls(*this, kPlaces);

    periodic_ = new PeriodicRequest(*this, unusedSingleFlag_, {Button1, nullptr, nullptr});
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
}

void PacketDB_EBForm::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    SetColumnTitles(*StringGrid1, 0, 0, kRowTitles, english);
    StringGrid1->SetCell(1, 0, TitleText(kValueTitle, english));
}

void PacketDB_EBForm::CheckBox1Click() {
    if (!CheckBox1->isChecked()) {
        main_.SendRequest(main_.Templates.TemplateDB, {0});
        return;
    }
    const int64_t rate = LenientRate(LabeledEdit1->text());
    if (rate < 1 || rate > 255) {
        BadInput(kRange1To255);
        LabeledEdit1->setText(QStringLiteral("1"));
        return;
    }
    main_.SendRequest(main_.Templates.TemplateDB, {static_cast<uint8_t>(rate)});
}

void PacketDB_EBForm::ShowReplyEB(const ReceivedFrame& frame) {
    WriteValueColumn(*StringGrid1, FormatGlonassTime(FrameView::Data(frame, kGlonassTimeBytes)));
}

} // namespace zc
