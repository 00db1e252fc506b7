/*
 * Collects an output rate, an observation period and the statistics switches, checks them and
 * sends them as request 0x30. RequestFrame lives as long as the form, and each button changes only
 * the bytes it needs before sending the whole frame, so the other bytes carry over from the last
 * request. The grid's values are blanked at showing and on cancel. RadiansToDegMin stands apart
 * from the form and formats an angle as text.
 */
#include "dialogs/Packet30_44.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "core/CPModuleMainForm.h"
#include "core/OwnRequest.h"
#include "core/PlainMessage.h"
#include "ui/FitToControls.h"
#include "ui/GridTitles.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 449 x 231: the request in its group box on the left, the answer's
// grid on the right. The group box's controls are placed in the box.
const ControlPlace kPlaces[] = {
    {"GroupBox_Zapros", 8, 4, 228, 220, "Запрос", "Inquiry"},
    {"LabeledEdit_vid44", 10, 36, 50, 21, "Темп выдачи", "Delivery rate"},
    {"UpDown1", 60, 36, 16, 21},
    {"LabeledEdit_obs", 10, 80, 50, 21, "Период обсерв.,с", "Period of observ.,s"},
    {"UpDown2", 60, 80, 16, 21},
    {"CheckBox_stat", 10, 110, 210, 17, "Включить статистику", "Switch on statistics"},
    {"RadioButton_st_pr", 20, 132, 200, 17, "Продолжить набор стат.", "Continue take a statistic"},
    {"RadioButton_st_zan", 20, 152, 200, 17, "Начать набор заново", "Start again"},
    {"BitBtn_Zapros", 10, 182, 100, 25, "Запрос", "Send inquiry"},
    {"BitBtn_Otmena", 118, 182, 100, 25, "Отмена выдачи", "Cancel"},
    {"StringGrid30_44", 242, 8, 204, 194},
};

const GridTitle kRowTitles[10] = {
    {"Параметр", "Parametr"},
    {"Режим набора стат.", "Stat.set mode"},
    {"Период обсерв.", "Period of observ."},
    {"Кол-во обраб.обсерв.", "Quant.of fin.observ."},
    {"МО широты", "ME lat."},
    {"МО долготы", "ME long."},
    {"МО выс.,м", "ME alt.,m"},
    {"СКО координат,м", "Coord. RMS,m"},
    {"СКО высоты,м", "Altit. RMS,m"},
    {"СКП скорости,м/с", "Veloc. RMS,m/s"},
};
const GridTitle kValueTitle = {"Значение", "Value"};

// Offsets in RequestFrame, counted from its first byte: 0x10 and the request number 0x30 come
// before the rate.
constexpr size_t kRateByte = 2, kStatisticsByte = 3, kModeByte = 4, kPeriodByte = 5;

} // namespace

std::optional<QString> RadiansToDegMin(double radians) {
    // For example, 0.5 radians is 28.64789 degrees: whole becomes 28 and the fraction gives
    // 38.87339 minutes.
    const double a = radians * 180.0 * (1.0 / std::numbers::pi);
    // The range test below would let a NaN through, because every comparison with it is false.
    if (!std::isfinite(a))
        return std::nullopt;
    const double whole = std::floor(a);
    // Converting a double outside the range of int32_t is undefined behaviour, so this test has to
    // come before the cast.
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    // Rounding down keeps the fraction from being negative, so the minutes need no sign even for a
    // negative angle.
    const long double minutes = static_cast<long double>(a - whole) * 60.0L;
    char text[32];
    std::snprintf(text, sizeof text, "%.5Lf", minutes);
    return QString::number(static_cast<int32_t>(whole)) + QChar(0x00B0) + QString::fromLatin1(text);
}

// The two texts of one input field: one for an empty field, the other for any other bad input.
struct Packet30_44Form::FieldMessages {
    LanguagePairTable empty, invalid;
};

Packet30_44Form::Packet30_44Form(ComPortModuleForm& main)
    : Form("Packet30_44Form"), RequestFrame(NewRequestFrame(0x30, 4)), main_(main) {
    GroupBox_Zapros = new GroupBox("GroupBox_Zapros", this);
    QWidget* box = GroupBox_Zapros;
    LabeledEdit_vid44 = new LabeledEdit("LabeledEdit_vid44", QString(), box);
    LabeledEdit_vid44->setText("1");
    UpDown1 = new UpDown("UpDown1", LabeledEdit_vid44, box);
    UpDown1->SetRange(1, 255, 1);
    LabeledEdit_obs = new LabeledEdit("LabeledEdit_obs", QString(), box);
    LabeledEdit_obs->setText("1");
    UpDown2 = new UpDown("UpDown2", LabeledEdit_obs, box);
    UpDown2->SetRange(1, 255, 1);
    CheckBox_stat = NewControl<QCheckBox>(box, "CheckBox_stat");
    RadioButton_st_pr = NewControl<QRadioButton>(box, "RadioButton_st_pr");
    RadioButton_st_zan = NewControl<QRadioButton>(box, "RadioButton_st_zan");
    // Both can be unticked together (statistics off): the pair is kept exclusive here.
    for (QRadioButton* r : {RadioButton_st_pr, RadioButton_st_zan})
        r->setAutoExclusive(false);
    // With auto-exclusion off, a click on a ticked button would untick it; setting it again keeps
    // it ticked. setChecked does not emit clicked, so the two handlers cannot call each other.
    connect(RadioButton_st_pr, &QRadioButton::clicked, this,
            [this] { RadioButton_st_pr->setChecked(true), RadioButton_st_zan->setChecked(false); });
    connect(RadioButton_st_zan, &QRadioButton::clicked, this,
            [this] { RadioButton_st_zan->setChecked(true), RadioButton_st_pr->setChecked(false); });
    BitBtn_Zapros = NewControl<QPushButton>(box, "BitBtn_Zapros");
    BitBtn_Otmena = NewControl<QPushButton>(box, "BitBtn_Otmena");

    StringGrid30_44 = new StringGrid("StringGrid30_44", 2, 10, this);
    StringGrid30_44->SetFixed(1, 1);
    StringGrid30_44->SetDefaultRowHeight(ByScale(19));
    StringGrid30_44->setColumnWidth(0, ByScale(120));
    StringGrid30_44->setColumnWidth(1, ByScale(80));
    StringGrid30_44->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid30_44->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColumnTitles(*StringGrid30_44, 0, 0, kRowTitles, false);
    StringGrid30_44->SetCell(1, 0, TitleText(kValueTitle, false));
    PlaceControls(*this, kPlaces);
    resize(449, 231);

    // toggled also fires when code changes the tick, so FormShow's unticking runs this handler
    // too, but only if the box was ticked.
    connect(CheckBox_stat, &QCheckBox::toggled, this, [this] { CheckBox_statClick(); });
    connect(BitBtn_Zapros, &QPushButton::clicked, this, [this] { BitBtn_ZaprosClick(); });
    connect(BitBtn_Otmena, &QPushButton::clicked, this, [this] { BitBtn_OtmenaClick(); });
}

// Clears the answer column and leaves its title in row 0.
void Packet30_44Form::BlankValues() {
    for (int row = 1; row <= 9; ++row)
        StringGrid30_44->SetCell(1, row, " ");
}

void Packet30_44Form::FormShow() {
    const bool english = English();
    BlankValues();
    SetControlTexts(*this, kPlaces, english);
    SetColumnTitles(*StringGrid30_44, 0, 0, kRowTitles, english);
    StringGrid30_44->SetCell(1, 0, TitleText(kValueTitle, english));
    CheckBox_stat->setChecked(false);
    // Needed besides the unticking above: at the first showing the box is already unticked, no
    // signal comes and the handler does not disable the buttons.
    RadioButton_st_pr->setEnabled(false);
    RadioButton_st_zan->setEnabled(false);
    if (Rescaled()) // the controls grew with the form font
        resize(SizeForControls(*this, {449, 231}, 2));
}

// Ticking the box always preselects "continue", so starting again takes a deliberate choice.
// Unticking clears both buttons.
void Packet30_44Form::CheckBox_statClick() {
    const bool on = CheckBox_stat->isChecked();
    RadioButton_st_pr->setEnabled(on);
    RadioButton_st_zan->setEnabled(on);
    RadioButton_st_pr->setChecked(on);
    RadioButton_st_zan->setChecked(false);
}

// Returns the field's number, or shows the matching message and returns none. A number out of
// range is also selected, so that typing replaces it.
std::optional<uint8_t> Packet30_44Form::CheckField(LabeledEdit* field, const FieldMessages& m) {
    const RateText r = CheckRateText(field->text());
    switch (r.check) {
    case RateTextCheck::Ok:
        return r.value;
    case RateTextCheck::Empty:
        PlainMessage(main_, m.empty);
        break;
    case RateTextCheck::NotANumber:
        PlainMessage(main_, m.invalid);
        break;
    case RateTextCheck::OutOfRange:
        PlainMessage(main_, m.invalid);
        field->selectAll();
        break;
    }
    return std::nullopt;
}

void Packet30_44Form::BitBtn_ZaprosClick() {
    static const FieldMessages rateMessages{kRateEmpty, kRateRequired};
    static const FieldMessages periodMessages{
        {"Введите период обсерваций (целое число от 1 до 255)!",
         "Interger value of period is required! Value range is 1 .. 255!"},
        {"Недопустимое значение в поле период обсерваций! Введите целое число от 1 до 255.",
         "Interger value of period is required! Value range is 1 .. 255!"}};
    // Both fields are checked, so both messages can appear.
    const std::optional<uint8_t> rate = CheckField(LabeledEdit_vid44, rateMessages);
    const std::optional<uint8_t> period = CheckField(LabeledEdit_obs, periodMessages);
    // The frame is not touched until both values are good, so a refused input leaves the last
    // request's bytes in place.
    if (!rate || !period)
        return;
    // Rate 5, period 10 and statistics on with "continue" give 10 30 05 01 00 0A 10 03; "start
    // again" changes the fifth byte to 01.
    RequestFrame[kRateByte] = *rate;
    RequestFrame[kPeriodByte] = *period;
    if (CheckBox_stat->isChecked()) {
        RequestFrame[kStatisticsByte] = 1;
        RequestFrame[kModeByte] = RadioButton_st_pr->isChecked() ? 0 : 1;
    } else {
        RequestFrame[kStatisticsByte] = 0; // the mode byte stays as it was
    }
    // Eight bytes: two at the start, four of data and two at the end.
    main_.SendBinrPacket(RequestFrame, 8);
}

// Cancelling is the same request with rate 0. The statistics, mode and period bytes go out as the
// last inquiry left them, and the input fields are not read.
void Packet30_44Form::BitBtn_OtmenaClick() {
    RequestFrame[kRateByte] = 0;
    main_.SendBinrPacket(RequestFrame, 8);
    BlankValues();
}

} // namespace zc
