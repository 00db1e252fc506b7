/*
 * Builds the beacon status grid once, in the constructor, as five columns by six rows with the
 * titles filled in and the value cells left blank. The window sends nothing itself.
 */
#include "nmea/ProfferCRMSS.h"

#include "nmea/ParameterGrid.h"
#include "ui/Layout.h"

namespace zc {

namespace {

const ControlPlace kPlaces[] = {
    {"StringGrid1", 8, 8, 332, 171},
};

} // namespace

ProfferCRMSSForm::ProfferCRMSSForm(ComPortModuleForm& main)
    : Form("ProfferCRMSSForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Состояние канала ПКИ (MSS)"));
    StringGrid1 = new StringGrid("StringGrid1", 5, 6, this);
    StringGrid1->SetDefaultRowHeight(ByScale(18));
    // The titles' column is wider than the channels' so that "Номер канала" fits.
    StringGrid1->SetDefaultColWidth(ByScale(60));
    StringGrid1->setColumnWidth(0, ByScale(80));
    StringGrid1->SetFixed(1, 1);
    PlaceControls(*this, kPlaces);
    // Comes after PlaceControls because it reads the grid's placed top and width, then replaces
    // the 18-unit rows. At scale 1 it changes nothing.
    RescaleStatusGrid(*this, *StringGrid1);
    StringGrid1->SetCell(0, 0, QString::fromUtf8("Параметр"));
    for (int c = 1; c <= 4; ++c)
        StringGrid1->SetCell(c, 0, QString::fromUtf8("Значение"));
    const char* const titles[] = {"Мощность", "С/Ш", "Частота", "Скорость", "Номер канала"};
    // Row 0 is the heading, so row r takes titles[r - 1]: row 5 gets "Номер канала".
    for (int r = 1; r <= 5; ++r)
        StringGrid1->SetCell(0, r, QString::fromUtf8(titles[r - 1]));
}

} // namespace zc
