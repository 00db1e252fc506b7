/*
 * Shows ADC readings in two grids and lets a PeriodicRequest object handle the repeated request.
 * The constructor writes the titles once, FormShow clears only the value cells, and ShowAdcState
 * fills them from an answer before telling Periodic that it was accepted. The form keeps no
 * reference to the main form it is given.
 */
#include "service/PacketD3_E3.h"

#include "ui/GridTitles.h"
#include "ui/Layout.h"
#include "ui/ValueGrid.h"

namespace zc {

namespace {

// The channel grid fills the left; its extension lies below it; the period controls at the right.
const ControlPlace kPlaces[] = {
    {"StringGrid1", 4, 4, 185, 166},
    {"StringGrid2", 4, 172, 185, 50},
    {"CheckBox1", 196, 10, 78, 17, "Периодич."},
    {"LabeledEdit1", 196, 52, 52, 21, "Темп перед"},
    {"UpDown1", 248, 52, 16, 21},
};

constexpr int kRowHeight = 15;
constexpr int kColumnWidths[3] = {89, 58, 64};
// The grids' font when the display is rescaled: trunc(10 / scale) points.
constexpr int kRescaledFontPoints = 10;

const GridTitle kTitles1[10] = {
    {"Параметр", nullptr},     {"Канал №1, мВ", nullptr}, {"Канал №2, мВ", nullptr},
    {"Канал №3, мВ", nullptr}, {"Канал №4, мВ", nullptr}, {"Канал №5, мВ", nullptr},
    {"Канал №6, мВ", nullptr}, {"Канал №7, мВ", nullptr}, {"Канал №8, мВ", nullptr},
    {"Антенна, мВ", nullptr},
};
const GridTitle kTitles2[3] = {
    {"Канал №9, мВ", nullptr}, {"Канал №10, мВ", nullptr}, {"Канал №11, мВ", nullptr}};

StringGrid* NewChannelGrid(Form& form, const char* name, int rows, int fixedRows) {
    auto* g = new StringGrid(QString::fromLatin1(name), 3, rows, &form);
    g->SetFixed(2, fixedRows);
    g->SetDefaultRowHeight(form.ByScale(kRowHeight));
    for (int c = 0; c < 3; ++c)
        g->setColumnWidth(c, form.ByScale(kColumnWidths[c]));
    // Scrolling is not needed: ten rows of 15 take 150 of the first grid's 166 design pixels, and
    // three take 45 of the second's 50.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

} // namespace

PacketD3_E3Form::PacketD3_E3Form(ComPortModuleForm&) : Form("PacketD3_E3Form") {
    StringGrid1 = NewChannelGrid(*this, "StringGrid1", 10, 1);
    StringGrid2 = NewChannelGrid(*this, "StringGrid2", 3, 0);
    SetColumnTitles(*StringGrid1, 0, 0, kTitles1, false);
    // Row 0 is the heading, so channel k of the first grid stands in row k. The second grid has no
    // heading, and channel 9 is in its row 0.
    StringGrid1->SetCell(1, 0, QString::fromUtf8("Значение"));
    SetColumnTitles(*StringGrid2, 0, 0, kTitles2, false);
    CheckBox1 = NewControl<QCheckBox>(this, "CheckBox1");
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", QString(), this);
    UpDown1 = new UpDown("UpDown1", LabeledEdit1, this);
    UpDown1->SetRange(1, 255, 1);
    PlaceControls(*this, kPlaces);
    StringGrid2->hide();
    if (Rescaled()) {
        SetGridFontForScale(*this, *StringGrid1, kRescaledFontPoints);
        SetGridFontForScale(*this, *StringGrid2, kRescaledFontPoints);
    }
    // Takes the pointers to the check box and the period field, so both must exist by now.
    Periodic = new PeriodicRequest(*this, SingleAnswerWanted, {nullptr, CheckBox1, LabeledEdit1},
                                   {.russianMessages = true});
}

void PacketD3_E3Form::FormShow() {
    // Starts at 1 to keep the heading in row 0.
    for (int r = 1; r < 10; ++r)
        StringGrid1->SetCell(1, r, QString());
    for (int r = 0; r < 3; ++r)
        StringGrid2->SetCell(1, r, QString());
    LabeledEdit1->setText("1");
}

void PacketD3_E3Form::ShowAdcState(const AdcState& a) {
    for (int k = 0; k < 8; ++k)
        StringGrid1->SetCell(1, k + 1, QString::number(a.channels[size_t(k)]));
    // The antenna: channel 2 less channel 1, as the two cells read.
    const int antenna = StringGrid1->Cell(1, 2).toInt() - StringGrid1->Cell(1, 1).toInt();
    // The difference is read back from the cells, so it has to follow the loop that fills them. It
    // is signed: 1200 in channel 1 and 900 in channel 2 give -300.
    StringGrid1->SetCell(1, 9, QString::number(antenna));
    // The answer's form decides on the second grid each time, so a short answer after a long one
    // hides channels 9 to 11 again.
    if (a.extra) {
        StringGrid2->show();
        for (int r = 0; r < 3; ++r)
            StringGrid2->SetCell(1, r, QString::number((*a.extra)[size_t(r)]));
    } else {
        StringGrid2->hide();
    }
    Periodic->AnswerAccepted();
}

} // namespace zc
