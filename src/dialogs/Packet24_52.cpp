#include "dialogs/Packet24_52.h"

#include <algorithm>

#include "core/CPModuleMainForm.h"
#include "core/KeyFilter.h"
#include "dialogs/Packet24_52_ris.h"
#include "dialogs/Packet32_89.h"
#include "platform/Clipboard.h"
#include "ui/DialogTexts.h"
#include "ui/GridTitles.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 359 x 318: the box of the sky plot at the top, the grid below it on
// the left, the request controls right of the grid.
constexpr int kGridLeft = 8;
constexpr int kGridTop = 76;
constexpr int kGridWidth = 251;
constexpr int kControlsLeft = kGridLeft + kGridWidth + 7;
const ControlPlace kPlaces[] = {
    {"Label3", 0, 0, 280, 5},
    {"CheckBox_ris", 8, 16, 300, 17, "Граф. отображение видимых спутников",
     "Show picture SVs in view"},
    {"Label1", 8, 48, 240, 17, "Информация отсутствует", "Unable to calculate"},
    {"StringGrid1", kGridLeft, kGridTop, kGridWidth, 230},
    {"Button1", kControlsLeft, kGridTop, 86, 25, "Однократ.", "Single Update"},
    {"CheckBox2", kControlsLeft, kGridTop + 34, 86, 17, "Периодич.", "AutoUpdate"},
    {"Label2", kControlsLeft, kGridTop + 62, 86, 13, "Темп перед.", "Update Rate"},
    {"MaskEdit1", kControlsLeft, kGridTop + 78, 50, 21},
    {"UpDown1", kControlsLeft + 50, kGridTop + 78, 16, 21},
};

// The first column is wider than at design, so that its Russian title fits.
const int kColumnWidths[6] = {36, 51, 50, 33, 48, 27};
constexpr int kColumnsWidth = 36 + 51 + 50 + 33 + 48 + 27;
const GridTitle kColumnTitles[6] = {
    {"Спутн", ""},  {"Система", "SNS"}, {"Бор/Лит.", "SVn/Fn"},
    {"Угол", "El"}, {"Азимут", "Az"},   {"С/Ш", "SNR"},
};

int RateOf(const QLineEdit* edit) {
    return static_cast<int>(std::clamp<int64_t>(TextIntegerValue(edit->text()), -1, 256));
}

} // namespace

Packet24_52Form::Packet24_52Form(ComPortModuleForm& main) : Form("Packet24_52Form"), main_(main) {
    Label3 = NewControl<QLabel>(this, "Label3");
    CheckBox_ris = NewControl<QCheckBox>(this, "CheckBox_ris");
    Label1 = NewControl<QLabel>(this, "Label1");
    Label1->hide();
    Button1 = NewControl<QPushButton>(this, "Button1");
    CheckBox2 = NewControl<QCheckBox>(this, "CheckBox2");
    Label2 = NewControl<QLabel>(this, "Label2");
    MaskEdit1 = NewControl<QLineEdit>(this, "MaskEdit1");
    MaskEdit1->setText("1");
    FilterKeys(MaskEdit1, 1);
    // The up-down reads and writes the field itself (UpDown1Click).
    UpDown1 = new UpDown("UpDown1", nullptr, this);
    UpDown1->SetRange(1, 255, 1);

    StringGrid1 = new StringGrid("StringGrid1", 6, 14, this);
    StringGrid1->SetFixed(1, 1);
    StringGrid1->SetDefaultRowHeight(ByScale(18));
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->hide();
    for (int c = 0; c < 6; ++c)
        StringGrid1->SetCell(c, 0, TitleText(kColumnTitles[c], false));
    PlaceControls(*this, kPlaces);
    if (Rescaled()) {
        // The grid's font and size are divided by the scale, not multiplied; the request
        // controls follow its right edge. Its columns grow with the scale, and the grid is never
        // narrower than they are, so that no title is cut.
        QFont f = StringGrid1->font();
        f.setPointSize(std::max(1, ByInverseScale(10)));
        StringGrid1->setFont(f);
        int columns = 0;
        for (int c = 0; c < 6; ++c) {
            StringGrid1->setColumnWidth(c, ByScale(kColumnWidths[c]));
            columns += ByScale(kColumnWidths[c]);
        }
        StringGrid1->resize(std::max(ByInverseScale(316), columns + kGridWidth - kColumnsWidth),
                            ByInverseScale(342));
        const int left = ByScale(7) + StringGrid1->x() + StringGrid1->width();
        Button1->move(left, Button1->y());
        CheckBox2->move(left, CheckBox2->y());
        Label2->move(left, Label2->y());
        MaskEdit1->move(left, MaskEdit1->y());
        UpDown1->move(MaskEdit1->x() + MaskEdit1->width(), UpDown1->y());
    } else {
        for (int c = 0; c < 6; ++c)
            StringGrid1->setColumnWidth(c, kColumnWidths[c]);
    }
    SingleAnswerWanted = 0;
    connect(UpDown1, &UpDown::Clicked, this, [this](bool up) { UpDown1Click(up); });
    connect(CheckBox_ris, &QCheckBox::toggled, this, [this] { CheckBox_risClick(); });
    Periodic = new PeriodicRequest(
        *this, SingleAnswerWanted, {Button1, CheckBox2, MaskEdit1},
        {.clearSingleOnTick = true, .rateRule = [this] { return CheckBox2Rate(); }});
}

Packet24_52Form_ris* Packet24_52Form::SkyPlot() const {
    DialogHost* host = main_.Host();
    return host ? qobject_cast<Packet24_52Form_ris*>(host->FindForm("Packet24_52Form_ris"))
                : nullptr;
}

std::optional<uint8_t> Packet24_52Form::CheckBox2Rate() {
    const int rate = RateOf(MaskEdit1);
    if (rate < 1 || rate > 255) {
        BadInput(kRange1To255);
        return std::nullopt;
    }
    return static_cast<uint8_t>(rate);
}

void Packet24_52Form::UpDown1Click(bool up) {
    const int rate = RateOf(MaskEdit1) + (up ? 1 : -1);
    MaskEdit1->setText(QString::number(std::clamp(rate, 1, 255)));
}

void Packet24_52Form::CheckBox_risClick() {
    Packet24_52Form_ris* plot = SkyPlot();
    if (!plot)
        return;
    if (CheckBox_ris->isChecked())
        plot->ShowForm();
    else
        plot->hide();
}

void Packet24_52Form::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    for (int c = 0; c < 6; ++c)
        StringGrid1->SetCell(c, 0, TitleText(kColumnTitles[c], english));
    CheckBox2->setChecked(false); // sends P(0) when it was ticked
    MaskEdit1->setText("1");
    StringGrid1->hide();
    SingleAnswerWanted = 0;
}

void Packet24_52Form::FormClose() {
    // P(0) went out before, when the box was ticked; the plot's picture goes to the clipboard
    // whether the plot was shown or not, and the plot starts afresh.
    Packet24_52Form_ris* plot = SkyPlot();
    if (!plot)
        return;
    CopyImageToClipboard(plot->Image_Ris->Image);
    plot->DrawSkyGrid(Packet24_52Form_ris::kPlotSize);
    plot->ClearSnrStrips();
    if (plot->isVisible())
        plot->hide();
}

} // namespace zc
