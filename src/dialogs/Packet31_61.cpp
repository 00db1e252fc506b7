/*
 * Asks for the error estimates as soon as it is shown: FormShow ticks the periodic box, and the
 * PeriodicRequest made in the constructor reacts by sending. It gets the rate from
 * CheckBox31_61Rate, where none means that nothing is sent, and sends through the form's own
 * RequestFrame. Each showing starts with an empty value column.
 */
#include "dialogs/Packet31_61.h"

#include "core/CPModuleMainForm.h"
#include "core/OwnRequest.h"
#include "core/PlainMessage.h"
#include "ui/FitToControls.h"
#include "ui/GridTitles.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 294 x 222: the grid on the left, the request controls beside it.
// Rows 0 to 8 are 20 pixels high, row 9 24.
const ControlPlace kPlaces[] = {
    {"StringGrid31_61", 4, 6, 185, 208},
    {"BitBtn31_61", 196, 8, 92, 25, "Однократ.", "Single Update"},
    {"CheckBox31_61", 196, 42, 92, 17, "Периодич.", "AutoUpdate"},
    {"LabeledEdit31_61", 196, 86, 48, 21, "Темп перед.", "Update Rate"},
    {"UpDown_SV93", 244, 86, 16, 21},
};

const GridTitle kRowTitles[10] = {
    {"Параметр", "Parametr"},
    {"HDOP", "HDOP"},
    {"VDOP", "VDOP"},
    {"TDOP", "TDOP"},
    {"СКО по широте", "Latitude RMS"},
    {"СКО по долготе", "Longitude RMS"},
    {"СКО по высоте", "Altitude RMS"},
    {"СКО скор.по шир.", "Velocity lat. RMS"},
    {"СКО скор.по долг.", "Velocity lon. RMS"},
    {"СКО скор.по выс.", "Velocity alt. RMS"},
};
const GridTitle kValueTitle = {"Значение", "Value"};

} // namespace

// The frame is built in the initializer list with one data byte, so it is ready when the
// PeriodicRequest is given its sender.
Packet31_61Form::Packet31_61Form(ComPortModuleForm& main)
    : Form("Packet31_61Form"), RequestFrame(NewRequestFrame(0x31, 1)), main_(main) {
    BitBtn31_61 = NewControl<QPushButton>(this, "BitBtn31_61");
    CheckBox31_61 = NewControl<QCheckBox>(this, "CheckBox31_61");
    LabeledEdit31_61 = new LabeledEdit("LabeledEdit31_61", QString(), this);
    LabeledEdit31_61->setText("1");
    UpDown_SV93 = new UpDown("UpDown_SV93", LabeledEdit31_61, this);
    UpDown_SV93->SetRange(1, 255, 1);
    StringGrid31_61 = new StringGrid("StringGrid31_61", 2, 10, this);
    StringGrid31_61->SetFixed(1, 1);
    // The default height is set first and rows 0 to 8 are then lowered, which leaves 24 to row 9.
    // At the design scale this makes 9 x 20 + 24 = 204 of the grid's 208 pixels, so no scroll bar
    // is needed.
    StringGrid31_61->SetDefaultRowHeight(ByScale(24));
    for (int row = 0; row <= 8; ++row)
        StringGrid31_61->setRowHeight(row, ByScale(20));
    StringGrid31_61->setColumnWidth(0, ByScale(101));
    StringGrid31_61->setColumnWidth(1, ByScale(80));
    StringGrid31_61->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid31_61->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColumnTitles(*StringGrid31_61, 0, 0, kRowTitles, false);
    StringGrid31_61->SetCell(1, 0, TitleText(kValueTitle, false));
    PlaceControls(*this, kPlaces);
    resize(294, 222);
    // Must come after the three controls, whose pointers it takes. The rate rule captures this
    // form and reads the edit field at the time of each call.
    Periodic = new PeriodicRequest(
        *this, SingleAnswerWanted, {BitBtn31_61, CheckBox31_61, LabeledEdit31_61},
        SendThroughFrame(main_, RequestFrame),
        {.answerTicksBox = false, .rateRule = [this] { return CheckBox31_61Rate(); }});
}

std::optional<uint8_t> Packet31_61Form::CheckBox31_61Rate() {
    // Every failure sends nothing and leaves the box ticked and the text as typed.
    const RateText r = CheckRateText(LabeledEdit31_61->text());
    if (r.check == RateTextCheck::Ok)
        return r.value;
    // Text that is not a number and a number out of range share one message; only an empty field
    // has its own.
    PlainMessage(main_, r.check == RateTextCheck::Empty ? kRateEmpty : kRateRequired);
    return std::nullopt;
}

void Packet31_61Form::FormShow() {
    const bool english = English();
    // Wipes the values of an earlier showing, so that old figures are not taken for a new answer.
    for (int row = 1; row <= 9; ++row)
        StringGrid31_61->SetCell(1, row, " ");
    SetColumnTitles(*StringGrid31_61, 0, 0, kRowTitles, english);
    StringGrid31_61->SetCell(1, 0, TitleText(kValueTitle, english));
    SetControlTexts(*this, kPlaces, english);
    CheckBox31_61->setChecked(true); // from unticked, its handler sends the period in the field
    LabeledEdit31_61->setText("1");
    StringGrid31_61->show();
    // At the design scale the size set in the constructor stays.
    if (Rescaled()) // the controls grew with the form font
        resize(SizeForControls(*this, {294, 222}, 2));
}

} // namespace zc
