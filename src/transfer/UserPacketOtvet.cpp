/*
 * Lays a two-column grid and a hidden label over the same area, and on showing lets the packet
 * dialog's AnswerLineCount decide between them: a non-zero count sizes the grid, while zero hides
 * it in favour of the label.
 */
#include "transfer/UserPacketOtvet.h"

#include "transfer/UserPacket.h"
#include "ui/Layout.h"
#include "ui/StringGrid.h"
#include "ui/ValueGrid.h"

namespace zc {

namespace {

const ControlPlace kPlaces[] = {
    {"StringGrid1", 8, 30, 223, 46},
    {"StaticText1", 8, 8, 230, 17, "Пакет данных не содержит"},
};

} // namespace

UserPacketOtvetForm::UserPacketOtvetForm(ComPortModuleForm&) : Form("UserPacketOtvetForm") {
    StringGrid1 = new StringGrid("StringGrid1", 2, 2, this);
    StringGrid1->SetFixed(1, 1);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setColumnWidth(0, 89);
    StringGrid1->setColumnWidth(1, 130);
    StringGrid1->SetDefaultRowHeight(ByScale(20));
    StaticText1 = NewControl<QLabel>(this, "StaticText1");
    PlaceControls(*this, kPlaces);
    if (Rescaled()) {
        // The grid's width is divided by the scale, not multiplied.
        SetGridFontForScale(*this, *StringGrid1, 10);
        StringGrid1->resize(ByInverseScale(285), StringGrid1->height());
    }
    // SetCell takes the column first, so both titles go into row 0, the fixed header.
    StringGrid1->SetCell(0, 0, QString::fromUtf8("№ Тип"));
    StringGrid1->SetCell(1, 0, QString::fromUtf8("Значение"));
    StaticText1->hide();
}

void UserPacketOtvetForm::FormShow() {
    // A missing dialog counts as zero lines, which leads to the label.
    const int lines = packets_ ? packets_->AnswerLineCount : 0;
    if (lines != 0) {
        // One row more for the header: 3 answer lines give 4 rows.
        StringGrid1->SetRowCount(lines + 1);
    } else {
        StringGrid1->hide();
        StaticText1->show();
    }
}

} // namespace zc
