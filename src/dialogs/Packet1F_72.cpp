/*
 * Switches a periodic time report on or off and labels the grid that displays it. Showing the
 * dialog is itself a command: FormShow hides the grid, sets the texts and then enables the output
 * through SendOutput.
 */
#include "dialogs/Packet1F_72.h"

#include "core/CPModuleMainForm.h"
#include "ui/GridTitles.h"
#include "ui/Layout.h"
#include "ui/ValueGrid.h"

namespace zc {

namespace {

// The design client area is 436 x 211: the grid of nine 22-pixel rows, the buttons beside it.
const ControlPlace kPlaces[] = {
    {"StringGrid1", 4, 2, 288, 201},
    {"Button1", 298, 8, 134, 25, "Включить выдачу", "Enable output"},
    {"Button2", 298, 40, 134, 25, "Отмена выдачи", "Disable output"},
};

// The nine entries match the nine rows requested from NewValueGrid, heading included. The two
// reserve rows keep their places in the numbering.
const GridTitle kRowTitles[] = {
    {"Параметр", "Parameter"},
    {"Текущ. время с нач. нед., мс", "Time of week, ms"},
    {"Номер нед. GPS", "GPS week number"},
    {"Тип шкалы времени", "PPS time scale"},
    {"Откл. пер. О. Г., мкс", "Shift of ref. clock freq.,ppm"},
    {"Текущ. откл. метки врем., нс", "PPS time scale, ns"},
    {"Откл. шкалы GPS от UTC, сек", "Leap seconds, s"},
    {"Резерв", "Reserve"},
    {"Резерв", "Reserve"},
};
const GridTitle kValueTitle[] = {{"Значение", "Value"}};

} // namespace

Packet1F_72Form::Packet1F_72Form(ComPortModuleForm& main) : Form("Packet1F_72Form"), main_(main) {
    Button1 = NewControl<QPushButton>(this, "Button1");
    Button2 = NewControl<QPushButton>(this, "Button2");
    StringGrid1 = NewValueGrid(*this, 9, 22, 179, 104);
    PlaceControls(*this, kPlaces);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void Packet1F_72Form::FormShow() {
    const bool english = English();
    // Values from an earlier showing stay out of sight while the titles are rewritten and the
    // output is requested.
    StringGrid1->hide();
    SetControlTexts(*this, kPlaces, english);
    SetColumnTitles(*StringGrid1, 0, 0, kRowTitles, english);
    SetColumnTitles(*StringGrid1, 1, 0, kValueTitle, english);
    SendOutput(true);
}

// Both states share one template and differ in a single data byte: true sends 0x01, false sends
// 0x00. Nothing here records the state, so repeating a call simply sends the request again.
void Packet1F_72Form::SendOutput(bool on) {
    main_.SendRequest(main_.Templates.Template1F, {static_cast<uint8_t>(on ? 0x01 : 0x00)});
}

} // namespace zc
