// The grid of a dialog that shows one answer as a column of values: column 0 the titles, column
// 1 the values, row 0 the header; both fixed, no scroll bars, metrics by the form's display scale.
#pragma once

#include <QFont>

#include <algorithm>

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

// `rows` rows of trunc(rowHeight x scale) and columns of trunc(width x scale), named StringGrid1
// and hidden until an answer shows it. The layout table places it.
inline StringGrid* NewValueGrid(Form& form, int rows, int rowHeight, int titleWidth,
                                int valueWidth) {
    auto* g = new StringGrid("StringGrid1", 2, rows, &form);
    g->SetFixed(1, 1);
    g->SetDefaultRowHeight(form.ByScale(rowHeight));
    g->setColumnWidth(0, form.ByScale(titleWidth));
    g->setColumnWidth(1, form.ByScale(valueWidth));
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->hide();
    return g;
}

// A grid whose font is trunc(points / scale) points on a rescaled form (at 1.0 it keeps the form
// font).
inline void SetGridFontForScale(Form& form, StringGrid& grid, int points) {
    if (!form.Rescaled())
        return;
    QFont f = grid.font();
    f.setPointSize(std::max(1, form.ByInverseScale(points)));
    grid.setFont(f);
}

} // namespace zc
