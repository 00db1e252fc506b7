/*
 * Lays out a grid of channel measurements beside a column holding the request controls, the time
 * box and the channel count. The constructor builds and places everything once and hands the
 * request controls to PeriodicRequest, which runs their protocol. Each showing refits the grid to
 * the current channel count, then moves the column to the grid's new right edge and fits the form
 * around both, in that order.
 */
#include "dialogs/PacketD4_E4.h"

#include "core/CPModuleMainForm.h"
#include "dialogs/ChannelDialogs.h"
#include "ui/DialogTexts.h"

namespace zc {

namespace {

// The grid on the left; right of it, 13 pixels apart, the request controls, the time box and
// the channel count (their places in that column).
const ControlPlace kPlaces[] = {
    {"Button1", 0, 0, 108, 25, "Однократ.", "Single Update"},
    {"CheckBox1", 0, 32, 108, 17, "Периодич.", "AutoUpdate"},
    {"Label1", 0, 56, 108, 15, "Темп перед.", "Update Rate"},
    {"MaskEdit1", 0, 72, 60, 21},
    {"UpDown1", 60, 72, 16, 21},
    {"GroupBox1", 0, 104, 124, 236, "Данные о врем.", "Time"},
    {"LabeledEdit2", 8, 34, 108, 21, "Инт. формир.", "Interval"},
    {"LabeledEdit3", 8, 76, 108, 21, "Тип шкалы", "Type"},
    {"LabeledEdit4", 8, 118, 108, 21, "С начала недели", "TOW"},
    {"LabeledEdit5", 8, 160, 108, 21, "№ недели GPS", "Week №"},
    {"LabeledEdit6", 8, 202, 108, 21, "Расхождение", "dT GPS/GLN"},
    {"LabeledEdit7", 8, 366, 108, 21, "Кол-во каналов", "Channels"},
};
constexpr int kGridLeft = 4, kGridTop = 4, kColumnGap = 13;

constexpr int kGroupColumns = 7;
// One width for each of the 14 columns, the left group's seven first.
constexpr int kWidths[2 * kGroupColumns] = {26, 67, 51, 31, 48, 64, 60,
                                            28, 68, 53, 35, 58, 60, 62};
constexpr GridTitle kTitles[kGroupColumns] = {
    {"Кан", "Ch"},      {"Система", "SNS"},  {"Л/Ном", "SVn/Fn"}, {"С/Ш", "SNR"},
    {"Призн.", "Flags"}, {"Псевдод.", "PR"}, {"Приращ.", "PD"},
};
constexpr LanguagePairTable kRateRange = {"Введите число от 1 до 255!", "Value range is 1 .. 255!"};

} // namespace

PacketD4_E4Form::PacketD4_E4Form(ComPortModuleForm& main) : Form("PacketD4_E4Form"), main_(main) {
    // A container of its own lets FormShow move all these controls in one step when the grid's
    // width changes.
    column_ = new QWidget(this);
    const ChannelRateControls c = NewChannelRateControls(column_, "CheckBox1", 1000);
    Button1 = c.single;
    CheckBox1 = c.box;
    Label1 = c.label;
    MaskEdit1 = c.rate;
    UpDown1 = c.upDown;
    GroupBox1 = new GroupBox("GroupBox1", column_);
    LabeledEdit2 = NewAnswerEdit(GroupBox1, "LabeledEdit2");
    LabeledEdit3 = NewAnswerEdit(GroupBox1, "LabeledEdit3");
    LabeledEdit4 = NewAnswerEdit(GroupBox1, "LabeledEdit4");
    LabeledEdit5 = NewAnswerEdit(GroupBox1, "LabeledEdit5");
    LabeledEdit6 = NewAnswerEdit(GroupBox1, "LabeledEdit6");
    LabeledEdit7 = NewAnswerEdit(column_, "LabeledEdit7");

    StringGrid1 = NewChannelGrid(*this, this, {kGroupColumns, kWidths, 16, 16});
    StringGrid1->move(ByScale(kGridLeft), ByScale(kGridTop));
    // Letter and number centred, the increment right-aligned.
    SetChannelCellDrawing(*StringGrid1, {{0, 7}, {6, 13}, {2, 9}});

    PlaceControls(*this, kPlaces);
    // A plain widget without a layout does not grow around its children, so it is sized here,
    // after PlaceControls has placed them. The rectangle's bottom right corner is inclusive: a
    // child 124 pixels wide at 0 ends at 123, hence the added 1.
    column_->resize(column_->childrenRect().bottomRight().x() + 1,
                    column_->childrenRect().bottomRight().y() + 1);
    // Neither tick nor untick touches SingleAnswerWanted.
    Periodic = new PeriodicRequest(*this, SingleAnswerWanted, {Button1, CheckBox1, MaskEdit1},
                                   {.leadingNumberRate = true, .rangeMessage = &kRateRange});
}

void PacketD4_E4Form::FormShow() {
    // SingleAnswerWanted and the periodic box stay as they are.
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    SetChannelGridTitles(*StringGrid1, kTitles, english);
    // The channel count may differ from the last showing, so the row split is computed again and
    // kept in RowsPerGroup.
    RowsPerGroup = LayOutChannelGrid(*StringGrid1, main_.Data.ChannelCount, kGroupColumns, false)
                       .rowsPerGroup;
    // The right edge is known only after the grid is laid out; it is inclusive too, so 1 is added
    // before the gap.
    column_->move(StringGrid1->geometry().right() + 1 + ByScale(kColumnGap), ByScale(kGridTop));
    FitToContents(*this, ByScale(kGridLeft));
}

} // namespace zc
