#include "dialogs/Packet5C_5D.h"

#include "core/CPModuleMainForm.h"
#include "core/KeyFilter.h"
#include "core/OwnRequest.h"
#include "core/PlainMessage.h"
#include "ui/DialogTexts.h"
#include "ui/FitToControls.h"
#include "ui/GridTitles.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 436 x 161: the grid on the left; FormShow puts the request controls
// 10 pixels right of it.
constexpr int kMargin = 8;
const ControlPlace kPlaces[] = {
    {"sgAtmo", kMargin, kMargin, 300, 43},
    {"bAtmo", 318, 8, 92, 25, "Однократ.", "Single Update"},
    {"cbAtmo", 318, 42, 92, 17, "Периодич.", "AutoUpdate"},
    {"leAtmo", 318, 86, 48, 21, "Темп перед.", "Update Rate"},
    {"udAtmo", 366, 86, 16, 21},
};

const int kColumnWidths[6] = {30, 40, 40, 60, 60, 60};
const GridTitle kColumnTitles[6] = {
    {"", ""},           {"СНС", "SNS"},   {"Ном", "SVn"},
    {"Тропо", "Tropo"}, {"Ионо", "Iono"}, {"Ионо L2", "IonoL2"},
};

const LanguagePairTable kAtmoConversion = {"Недопустимое значение! Введите целое число.",
                                           "Interger value is required! Value range is 1 .. 255!"};

} // namespace

Packet5C_5DForm::Packet5C_5DForm(ComPortModuleForm& main)
    : Form("Packet5C_5DForm"), RequestFrame(NewRequestFrame(0x5C, 1)), main_(main) {
    bAtmo = NewControl<QPushButton>(this, "bAtmo");
    cbAtmo = NewControl<QCheckBox>(this, "cbAtmo");
    leAtmo = new LabeledEdit("leAtmo", QString(), this);
    leAtmo->setText("1");
    leAtmo->Label()->setLayoutDirection(Qt::RightToLeft);
    FilterKeys(leAtmo, 1);
    udAtmo = new UpDown("udAtmo", leAtmo, this);
    udAtmo->SetRange(1, 255, 1);
    sgAtmo = new StringGrid("sgAtmo", 6, 2, this);
    sgAtmo->SetFixed(1, 1);
    sgAtmo->SetDefaultRowHeight(ByScale(18));
    for (int c = 0; c < 6; ++c)
        sgAtmo->setColumnWidth(c, ByScale(kColumnWidths[c]));
    sgAtmo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgAtmo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < 6; ++c)
        sgAtmo->SetCell(c, 0, TitleText(kColumnTitles[c], false));
    PlaceControls(*this, kPlaces);
    resize(436, 161);
    Periodic = new PeriodicRequest(
        *this, SingleAnswerWanted, {bAtmo, cbAtmo, leAtmo}, SendThroughFrame(main_, RequestFrame),
        {.answerTicksBox = false, .rateRule = [this] { return cbAtmoRate(); }});
}

std::optional<uint8_t> Packet5C_5DForm::cbAtmoRate() {
    bool ok = false;
    const int value = leAtmo->text().toInt(&ok, 10);
    if (!ok) {
        cbAtmo->setChecked(false); // its handler sends P(0)
        PlainMessage(main_, kAtmoConversion);
        return std::nullopt;
    }
    // A value beyond the wire's byte is refused, never cut to its low 8 bits; 0 stops the
    // output although the box stays ticked.
    if (value < 0 || value > 255) {
        BadInput(kRange1To255);
        return std::nullopt;
    }
    return static_cast<uint8_t>(value);
}

void Packet5C_5DForm::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    for (int c = 0; c < 6; ++c)
        sgAtmo->SetCell(c, 0, TitleText(kColumnTitles[c], english));
    cbAtmo->setChecked(true); // from unticked, its handler sends the period in the field
    leAtmo->setText("1");
    sgAtmo->show();
    // The request controls stand 10 pixels right of the grid.
    const int left = sgAtmo->x() + sgAtmo->width() + ByScale(10);
    bAtmo->move(left, bAtmo->y());
    cbAtmo->move(left, cbAtmo->y());
    leAtmo->Place(left, leAtmo->y(), leAtmo->width(), leAtmo->height());
    udAtmo->move(left + leAtmo->width(), udAtmo->y());
    FitToContents();
}

void Packet5C_5DForm::FitToRows(int rows) {
    sgAtmo->SetRowCount(rows);
    sgAtmo->resize(sgAtmo->width(), (sgAtmo->DefaultRowHeight() + 1) * rows + 5);
    FitToContents();
}

void Packet5C_5DForm::FitToContents() {
    // The window is as large as its controls and a margin.
    resize(SizeForControls(*this, {0, 0}, ByScale(kMargin)));
}

} // namespace zc
