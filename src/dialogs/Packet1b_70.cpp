/*
 * Lays out a grid of two columns and seven rows that fills its form, and writes the titles of
 * column 0 in the current language at every showing.
 */
#include "dialogs/Packet1b_70.h"

#include <QVBoxLayout>

namespace zc {

namespace {

// The titles of column 0, rows 0 to 6: {Russian, English}.
const char* const kTitles[7][2] = {
    {"Количество каналов РПУ", "Receiver channels"},
    {"Идентиф. аппаратуры", "Receiver ID"},
    {"Шифр", "Code"},
    {"Резерв", "Software revision"},
    {"Резерв", "reserved"},
    {"Резерв", "reserved"},
    {"Резерв", "reserved"},
};

} // namespace

Packet1b_70Form::Packet1b_70Form(ComPortModuleForm& main) : Form("Packet1b_70Form"), main_(main) {
    StringGrid1 = new StringGrid("StringGrid1", 2, 7, this);
    StringGrid1->SetDefaultColWidth(ByScale(142));
    StringGrid1->SetDefaultRowHeight(ByScale(24));
    // The title column is fixed and no row is, so the values start at row 0.
    StringGrid1->SetFixed(1, 0);
    auto* layout = new QVBoxLayout(this); // the grid fills the form
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGrid1);
}

void Packet1b_70Form::FormShow() {
    const int lang = English() ? 1 : 0;
    // Column 1 is not touched, so its values stay when the titles change language.
    for (int row = 0; row < 7; ++row)
        StringGrid1->SetCell(0, row, QString::fromUtf8(kTitles[row][lang]));
}

} // namespace zc
