// The request controls of a periodic dialog whose rate is an edit field, and the value grid such
// a dialog shows its answer in, built alike by every such dialog; the place table places them.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include "ui/LabeledEdit.h"
#include "ui/Layout.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

struct RateControls {
    QPushButton* single; // "Button1": the single request
    QCheckBox* box;      // the periodic output, unticked
    LabeledEdit* rate;   // "LabeledEdit1": the rate, "1"
    UpDown* upDown;      // "UpDown1": steps the rate, 1 .. 255
};

inline RateControls NewRateControls(QWidget* parent, const char* boxName) {
    RateControls c;
    c.single = NewControl<QPushButton>(parent, "Button1");
    c.box = NewControl<QCheckBox>(parent, boxName);
    c.rate = new LabeledEdit("LabeledEdit1", QString(), parent);
    c.rate->setText("1");
    c.upDown = new UpDown("UpDown1", c.rate, parent);
    c.upDown->SetRange(1, 255, 1);
    return c;
}

// "StringGrid1": titles in column 0 and row 0, no scroll bars.
inline StringGrid* NewValueGrid(QWidget* parent, int columns, int rows) {
    auto* g = new StringGrid("StringGrid1", columns, rows, parent);
    g->SetFixed(1, 1);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

} // namespace zc
