/*
 * Runs the dialog of request 0x35, with one grid for the satellites in use and one for the
 * excluded ones. The constructor hands the button, the box, the rate field and the request frame
 * to a PeriodicRequest, which calls back for a checked rate. Each showing blanks the grids,
 * restores their titles and ticks the periodic box. The status window is reached through the main
 * window's host: selecting one cell opens it, and closing this dialog closes it.
 */
#include "dialogs/Packet35_93.h"

#include <QFont>

#include "core/CPModuleMainForm.h"
#include "core/KeyFilter.h"
#include "core/OwnRequest.h"
#include "core/PlainMessage.h"
#include "dialogs/Packet32_89.h"
#include "ui/FitToControls.h"
#include "ui/GridTitles.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 473 x 225: the request controls along the top, the two grids under
// their titles.
const ControlPlace kPlaces[] = {
    {"BitBtn_SV93", 4, 18, 86, 25, "Однократ.", "Single Update"},
    {"CheckBox_SV93", 100, 22, 86, 17, "Периодич.", "AutoUpdate"},
    {"LabeledEdit_SV93", 200, 20, 40, 21, "Темп перед.", "Update Rate"},
    {"UpDown_SV93", 240, 20, 16, 21},
    {"Label_Use", 4, 48, 300, 20, "Используемые спутники", "Satellites in use"},
    {"StringGrid_SV93", 4, 68, 467, 86},
    {"Label_Out", 4, 158, 300, 20, "Исключенные спутники", "Excluded satellites"},
    {"StringGrid_Out", 4, 178, 467, 44},
    {"Button1", 400, 18, 60, 25},
};

// One title for each of the four rows of the upper grid, written down column 0 from row 0; the
// lower grid's two titles work the same way.
const GridTitle kUseTitles[4] = {
    {"Стат. реш.", "Answer stat."},
    {"Исп. GPS", "GPS in use"},
    {"Исп. Глон.", "GLN in use"},
    {"Исп. SBAS", "SBAS in use"},
};
const GridTitle kOutTitles[2] = {
    {"№ исключ. сп.", "№ drop-out satell."},
    {"Ош. дальности,м", "Distance error,m"},
};

// This wipes the title column as well, so the titles must be set again afterwards, as FormShow
// does.
void BlankEveryCell(StringGrid& g) {
    for (int c = 0; c < g.columnCount(); ++c)
        for (int r = 0; r < g.rowCount(); ++r)
            g.SetCell(c, r, " ");
}

} // namespace

Packet35_93Form::Packet35_93Form(ComPortModuleForm& main)
    : Form("Packet35_93Form"), RequestFrame(NewRequestFrame(0x35, 1)), main_(main) {
    BitBtn_SV93 = NewControl<QPushButton>(this, "BitBtn_SV93");
    CheckBox_SV93 = NewControl<QCheckBox>(this, "CheckBox_SV93");
    LabeledEdit_SV93 = new LabeledEdit("LabeledEdit_SV93", QString(), this);
    LabeledEdit_SV93->setText("1");
    FilterKeys(LabeledEdit_SV93, 1);
    UpDown_SV93 = new UpDown("UpDown_SV93", LabeledEdit_SV93, this);
    // The bounds are those of CheckBox_SV93Rate, whose result has to fit one byte.
    UpDown_SV93->SetRange(1, 255, 1);
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPixelSize(ByScale(16));
    Label_Use = NewControl<QLabel>(this, "Label_Use");
    Label_Use->setFont(titleFont);
    Label_Out = NewControl<QLabel>(this, "Label_Out");
    Label_Out->setFont(titleFont);
    QFont cellFont(QStringLiteral("Courier New"));
    cellFont.setPixelSize(ByScale(12));
    StringGrid_SV93 = new StringGrid("StringGrid_SV93", 2, 4, this);
    StringGrid_SV93->setFont(cellFont);
    StringGrid_SV93->SetDefaultRowHeight(ByScale(20));
    StringGrid_SV93->setColumnWidth(0, ByScale(95));
    StringGrid_SV93->setColumnWidth(1, ByScale(370));
    StringGrid_SV93->SetCellSelection(true);
    StringGrid_Out = new StringGrid("StringGrid_Out", 2, 2, this);
    StringGrid_Out->SetDefaultRowHeight(ByScale(20));
    StringGrid_Out->setColumnWidth(0, ByScale(95));
    for (StringGrid* g : {StringGrid_SV93, StringGrid_Out}) {
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    Button1 = NewControl<QPushButton>(this, "Button1");
    Button1->hide();
    PlaceControls(*this, kPlaces);
    resize(473, 225);
    SetColumnTitles(*StringGrid_SV93, 0, 0, kUseTitles, false);
    SetColumnTitles(*StringGrid_Out, 0, 0, kOutTitles, false);

    connect(StringGrid_SV93, &StringGrid::SelectCell, this, [this](int column, int row) {
        // Just the value cell beside the first title reacts. If there is no status window, the
        // click does nothing.
        if (column == 1 && row == 0)
            if (Form* status = StatusWindow())
                status->ShowForm();
    });
    // Created last because it takes pointers to the three controls, which must exist by then.
    Periodic = new PeriodicRequest(
        *this, SingleAnswerWanted, {BitBtn_SV93, CheckBox_SV93, LabeledEdit_SV93},
        SendThroughFrame(main_, RequestFrame),
        {.answerTicksBox = false, .rateRule = [this] { return CheckBox_SV93Rate(); }});
}

// Looked up at each use and null without a host or without such a form, so callers test the
// result.
Form* Packet35_93Form::StatusWindow() const {
    DialogHost* host = main_.Host();
    return host ? host->FindForm("StatusForm") : nullptr;
}

std::optional<uint8_t> Packet35_93Form::CheckBox_SV93Rate() {
    // The check is made in 64 bits before the cast to a byte, where 256 would become 0. An empty
    // field reads as 0 and is refused like any other value outside 1 to 255.
    const int64_t rate = TextIntegerValue(LabeledEdit_SV93->text());
    if (rate >= 1 && rate <= 255)
        return static_cast<uint8_t>(rate);
    PlainMessage(main_, kRateRequired);
    CheckBox_SV93->setChecked(false); // its handler sends P(0)
    return std::nullopt;
}

void Packet35_93Form::FormShow() {
    const bool english = English();
    // Blanking comes before the titles, which it would otherwise erase, and removes the answers of
    // an earlier showing.
    BlankEveryCell(*StringGrid_SV93);
    BlankEveryCell(*StringGrid_Out);
    SetControlTexts(*this, kPlaces, english);
    SetColumnTitles(*StringGrid_SV93, 0, 0, kUseTitles, english);
    SetColumnTitles(*StringGrid_Out, 0, 0, kOutTitles, english);
    CheckBox_SV93->setChecked(true); // from unticked, its handler sends the period in the field
    LabeledEdit_SV93->setText("1");
    StringGrid_SV93->show();
    if (Rescaled()) // the controls grew with the form font
        resize(SizeForControls(*this, {473, 225}, 2));
}

// The periodic box is not touched here, so it stays as it was when the dialog closes.
void Packet35_93Form::FormClose() {
    if (Form* status = StatusWindow())
        status->CloseForm();
}

} // namespace zc
