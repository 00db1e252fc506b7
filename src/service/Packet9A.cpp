#include "service/Packet9A.h"

#include "ui/Layout.h"

namespace zc {

namespace {

constexpr int kColumnWidths[] = {32, 65, 65, 64, 64, 64, 64};
const char* const kHeadings[] = {"№", "SNS", "PRN", "PRC, m", "RRC, m/s", "IOD", "UDRE, m"};

// The design client area is 442 x 620: the two times above the grid of 33 rows of 16 pixels.
const ControlPlace kPlaces[] = {
    {"LabeledEdit1", 8, 22, 110, 21, "Время  ГЛОНАСС"},
    {"LabeledEdit2", 140, 22, 110, 21, "Время  GPS"},
    {"StringGrid1", 8, 52, 426, 564},
};

} // namespace

Packet9AForm::Packet9AForm(ComPortModuleForm&) : Form("Packet9AForm") {
    LabeledEdit1 = NewAnswerEdit(this, "LabeledEdit1");
    LabeledEdit2 = NewAnswerEdit(this, "LabeledEdit2");
    StringGrid1 = new StringGrid("StringGrid1", 7, kRecordRows + 1, this);
    StringGrid1->SetFixed(0, 1);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->SetDefaultRowHeight(ByScale(16));
    for (int c = 0; c < 7; ++c) {
        StringGrid1->setColumnWidth(c, ByScale(kColumnWidths[c]));
        StringGrid1->SetCell(c, 0, QString::fromUtf8(kHeadings[c]));
    }
    PlaceControls(*this, kPlaces);
    // The window does not rescale: one size at every display scale, the size that holds the
    // controls at 120 pixels per inch.
    resize(554, 776);
}

void Packet9AForm::FormClose() {
    if (opener_)
        opener_->setChecked(false);
}

} // namespace zc
