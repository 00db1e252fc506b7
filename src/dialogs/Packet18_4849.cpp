/*
 * Shows the measurements of the receiver channels and asks for them once or at a periodic rate.
 * The constructor builds the controls, places them from one table and hands the request controls,
 * with the SingleAnswerWanted flag, to a PeriodicRequest, which runs the request protocol; no
 * frame is sent and no record is written to the grid here. FormShow brings texts, titles and grid
 * rows up to date at every showing, and lays out the grid first because the request column is
 * placed from the grid's right edge.
 */
#include "dialogs/Packet18_4849.h"

#include "core/CPModuleMainForm.h"
#include "dialogs/ChannelDialogs.h"
#include "ui/DialogTexts.h"

namespace zc {

namespace {

// The grid on the left; right of it, 13 pixels apart, the request box and below it the header
// box (their places in that column).
const ControlPlace kPlaces[] = {
    {"GroupBox2", 0, 0, 124, 116},
    {"Button1", 8, 12, 108, 25, "Однократ.", "Single Update"},
    {"CheckBox2", 8, 44, 108, 17, "Периодич.", "AutoUpdate"},
    {"Label1", 8, 68, 108, 15, "Темп перед.", "Update rate"},
    {"MaskEdit1", 8, 84, 60, 21},
    {"UpDown1", 68, 84, 16, 21},
    {"GroupBox1", 0, 124, 124, 236, "Время измерений", "Time of meas"},
    {"LabeledEdit2", 8, 34, 108, 21, "Текущее время", "Current time"},
    {"LabeledEdit3", 8, 76, 108, 21, "Номер нед. GPS", "GPS WN"},
    {"LabeledEdit4", 8, 118, 108, 21, "Разн. врем. GPS", "GPS time shift"},
    {"LabeledEdit5", 8, 160, 108, 21, "Разн. врем. ГЛН", "GLN time shift"},
    {"LabeledEdit6", 8, 202, 108, 21, "Отклон. о.г.", "TCXO drift"},
};
constexpr int kGridLeft = 4, kGridTop = 4, kColumnGap = 13;

constexpr int kGroupColumns = 13;
// Unscaled widths, the first group's 13 and then the second's, so column i of one group answers to
// i + 13 of the other. The two may differ, as 61 and 65 do for the second column.
constexpr int kWidths[2 * kGroupColumns] = {25, 61, 41, 27, 42, 40, 48, 58, 59, 30, 52, 54, 27,
                                            25, 65, 42, 28, 42, 39, 48, 60, 60, 28, 49, 54, 27};
constexpr GridTitle kTitles[kGroupColumns] = {
    {"№", "№"},           {"Система", "SNS"}, {"Л/Ном", "L/Num"}, {"С/Ш", "SNR"},
    {"Статус", "Status"}, {"Сост.", "State"}, {"Призн.", "Flags"}, {"Время", "Time"},
    {"Псевдод.", "PsDelay"}, {"Оц.", "Est"},  {"Призн", "Flags"},  {"Доплер", "Doppler"},
    {"Оц.", "Est"},
};
constexpr LanguagePairTable kRateRange = {"Введите число от 1 до 255!",
                                          "Parameter should be from 1 to 255!"};

} // namespace

Packet18_4849Form::Packet18_4849Form(ComPortModuleForm& main) : Form("Packet18_4849Form"), main_(main) {
    column_ = new QWidget(this);
    GroupBox2 = new GroupBox("GroupBox2", column_);
    const ChannelRateControls c = NewChannelRateControls(GroupBox2, "CheckBox2", 1000);
    Button1 = c.single;
    CheckBox2 = c.box;
    Label1 = c.label;
    MaskEdit1 = c.rate;
    UpDown1 = c.upDown;
    GroupBox1 = new GroupBox("GroupBox1", column_);
    LabeledEdit2 = NewAnswerEdit(GroupBox1, "LabeledEdit2");
    LabeledEdit3 = NewAnswerEdit(GroupBox1, "LabeledEdit3");
    LabeledEdit4 = NewAnswerEdit(GroupBox1, "LabeledEdit4");
    LabeledEdit5 = NewAnswerEdit(GroupBox1, "LabeledEdit5");
    LabeledEdit6 = NewAnswerEdit(GroupBox1, "LabeledEdit6");

    StringGrid1 = NewChannelGrid(*this, this, {kGroupColumns, kWidths, 17, 15, 30});
    // The second group's indexes are the first group's plus 13: 9 and 11 give 22 and 24. A change
    // of the group size has to be carried into these lists.
    StringGrid1->move(ByScale(kGridLeft), ByScale(kGridTop));
    // Estimates and Doppler right-aligned; letter and number, mode and flags centred.
    SetChannelCellDrawing(*StringGrid1, {{0, 13}, {9, 11, 22, 24}, {2, 4, 6, 10, 15, 17, 19, 23}});

    PlaceControls(*this, kPlaces);
    // A QRect's bottomRight is the last pixel inside it, so 1 is added to get a size: unscaled,
    // the lower box starts at 124, is 236 high, ends at pixel 359 and gives a height of 360.
    column_->resize(column_->childrenRect().bottomRight().x() + 1,
                    column_->childrenRect().bottomRight().y() + 1);
    // Unticking sends P(0) and clears SingleAnswerWanted; a rate in range clears it too.
    Periodic = new PeriodicRequest(
        *this, SingleAnswerWanted, {Button1, CheckBox2, MaskEdit1},
        {.clearSingleOnTick = true, .clearSingleOnUntick = true, .leadingNumberRate = true,
         .rangeMessage = &kRateRange});
}

void Packet18_4849Form::FormShow() {
    // SingleAnswerWanted and the periodic box stay as they are.
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    SetChannelGridTitles(*StringGrid1, kTitles, english);
    RowsPerGroup = LayOutChannelGrid(*StringGrid1, main_.Data.ChannelCount, kGroupColumns, false)
                       .rowsPerGroup;
    // Taken after the layout above, since the grid's width may have changed with it.
    column_->move(StringGrid1->geometry().right() + 1 + ByScale(kColumnGap), ByScale(kGridTop));
    FitToContents(*this, ByScale(kGridLeft));
}

} // namespace zc
