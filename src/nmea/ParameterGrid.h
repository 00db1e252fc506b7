// The two-column grid of the correction-signal receiver's answer dialogs: "Параметр" and
// "Значение", one titled row per parameter.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "ui/Form.h"
#include "ui/Layout.h"
#include "ui/StringGrid.h"

namespace zc {

inline StringGrid* MakeParameterGrid(Form& form, std::initializer_list<QString> rows) {
    static const ControlPlace kPlaces[] = {{"StringGrid1", 8, 8, 304, 110}};
    auto* g = new StringGrid("StringGrid1", 2, static_cast<int>(rows.size()) + 1, &form);
    g->SetDefaultRowHeight(form.ByScale(20));
    g->SetDefaultColWidth(form.ByScale(148));
    g->SetFixed(1, 1);
    PlaceControls(form, kPlaces);
    g->SetCell(0, 0, QString::fromUtf8("Параметр"));
    g->SetCell(1, 0, QString::fromUtf8("Значение"));
    int r = 1;
    for (const QString& t : rows) g->SetCell(0, r++, t);
    return g;
}

// The status grids' own metrics at a display scale other than 1: font size trunc(10 / scale)
// points, height trunc(110 / scale), left trunc(8 x scale).
inline void RescaleStatusGrid(Form& form, StringGrid& g) {
    if (!form.Rescaled())
        return;
    QFont f = g.font();
    f.setPointSize(form.ByInverseScale(10));
    g.setFont(f);
    g.setGeometry(form.ByScale(8), g.y(), g.width(), form.ByInverseScale(110));
    // The rows share the lower height, so that every one stays in view.
    g.SetDefaultRowHeight((g.height() - 4) / std::max(g.rowCount(), 1));
}

}  // namespace zc
