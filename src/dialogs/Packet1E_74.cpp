/*
 * Shows a grid of time-scale shifts and asks the receiver for them. The constructor builds and
 * places the controls once, while FormShow hides the grid, rewrites the texts in the current
 * language and sends the query. The button sends the same template again but leaves the grid as it
 * is, so earlier values stay visible meanwhile.
 */
#include "dialogs/Packet1E_74.h"

#include "core/CPModuleMainForm.h"
#include "ui/GridTitles.h"
#include "ui/Layout.h"
#include "ui/ValueGrid.h"

namespace zc {

namespace {

// The design client area is 388 x 236: the grid, and the button 7 pixels right of it.
constexpr int kGridLeft = 4, kGridWidth = 304, kButtonGap = 7;
const ControlPlace kPlaces[] = {
    {"StringGrid1", kGridLeft, 4, kGridWidth, 213},
    {"Button1", kGridLeft + kGridWidth + kButtonGap, 8, 68, 25, "Запрос", "Request"},
};

// One title per grid row, in row order: entry 0 heads the column, so entry 1 labels row 1.
// Reordering them would mislabel the values.
const GridTitle kRowTitles[] = {
    {"Параметр", "Parametr"},
    {"Отклон. шк. GPS от шк. приб, мс", "GPS time <-> device time shift, ms"},
    {"Отклон. шк. GLN от шк. приб, мс", "GLN time <-> device time shift, ms"},
    {"Отклон. шк. GPS от UTC, мс", "GPS time <-> UTC time shift, ms"},
    {"Откл. шк. GLN от шк. UTC(SU), мс", "GLN time <-> UTC(SU) time shift, ms"},
    {"Отклон. шк. GPS от шк. GLN, мс", "GPS time <-> GLN time shift, ms"},
    {"Время GPS", "GPS time"},
    {"Время GLN", "GLN time"},
    {"Время UTC", "UTC time"},
    {"Время UTC(SU)", "UTC(SU) time"},
};
const GridTitle kValueTitle[] = {{"Значение", "Value"}};

} // namespace

Packet1E_74Form::Packet1E_74Form(ComPortModuleForm& main) : Form("Packet1E_74Form"), main_(main) {
    Button1 = NewControl<QPushButton>(this, "Button1");
    StringGrid1 = NewValueGrid(*this, 10, 21, 190, 109);
    SetGridFontForScale(*this, *StringGrid1, 10);
    // Must precede the move below, which reads the placed grid: QRect::right() is left + width -
    // 1, so unscaled 4 + 304 - 1 = 307, and 307 + 1 + 7 gives x = 315.
    PlaceControls(*this, kPlaces);
    // The button keeps its gap to the grid's right edge at every scale.
    Button1->move(StringGrid1->geometry().right() + 1 + ByScale(kButtonGap), Button1->y());
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void Packet1E_74Form::FormShow() {
    const bool english = English();
    StringGrid1->hide();
    SetControlTexts(*this, kPlaces, english);
    SetColumnTitles(*StringGrid1, 0, 0, kRowTitles, english);
    SetColumnTitles(*StringGrid1, 1, 0, kValueTitle, english);
    main_.SendRequest(main_.Templates.Template1E);
}

void Packet1E_74Form::Button1Click() {
    main_.SendRequest(main_.Templates.Template1E);
}

} // namespace zc
