#include "dialogs/Packet32_89.h"

#include "ui/Layout.h"

namespace zc {

namespace {

// The grid is as large as its cells: columns of 82 and 97 and ten rows of 18 pixels, with their
// lines and border.
const ControlPlace kPlaces[] = {
    {"StringGrid1", 8, 150, 185, 194},
};

} // namespace

Packet32_89Form::Packet32_89Form(ComPortModuleForm& main) : Form("Packet32_89Form"), main_(main) {
    StringGrid1 = new StringGrid("StringGrid1", 2, 10, this);
    StringGrid1->SetDefaultRowHeight(ByScale(18));
    StringGrid1->setColumnWidth(0, ByScale(82));
    StringGrid1->setColumnWidth(1, ByScale(97));
    StringGrid1->SetFixed(1, 0);
    PlaceControls(*this, kPlaces);
    StringGrid1->hide();
}

} // namespace zc
