// The two-column grid of the correction-signal receiver's answer dialogs: "Параметр" and
// "Значение", one titled row per parameter.
#pragma once

#include <initializer_list>

#include "ui/StringGrid.h"

namespace zc {

inline StringGrid* MakeParameterGrid(QWidget* parent, std::initializer_list<QString> rows) {
    auto* g = new StringGrid("StringGrid1", 2, static_cast<int>(rows.size()) + 1, parent);
    g->SetDefaultRowHeight(20);
    g->SetDefaultColWidth(148);
    g->SetFixed(1, 1);
    g->setGeometry(8, 8, 304, 110);
    g->SetCell(0, 0, QString::fromUtf8("Параметр"));
    g->SetCell(1, 0, QString::fromUtf8("Значение"));
    int r = 1;
    for (const QString& t : rows) g->SetCell(0, r++, t);
    return g;
}

}  // namespace zc
