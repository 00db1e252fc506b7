#include "dialogs/Packet21_60.h"

#include "ui/Layout.h"

namespace zc {

namespace {

// The grid is as large as its cells: columns of 82 and 96 and six rows of 20 pixels, with their
// lines and border.
const ControlPlace kPlaces[] = {
    {"StringGrid1", 8, 8, 184, 130},
};

} // namespace

Packet21_60Form::Packet21_60Form(ComPortModuleForm& main) : Form("Packet21_60Form"), main_(main) {
    StringGrid1 = new StringGrid("StringGrid1", 2, 6, this);
    StringGrid1->SetDefaultRowHeight(ByScale(20));
    StringGrid1->setColumnWidth(0, ByScale(82));
    StringGrid1->setColumnWidth(1, ByScale(96));
    StringGrid1->SetFixed(1, 1);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlaceControls(*this, kPlaces);
}

} // namespace zc
