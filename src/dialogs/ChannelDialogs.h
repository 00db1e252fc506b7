// What the three channel measurement dialogs (0x18/0x48, 0x39/0x87, 0xD4/0xE4) share: the
// request controls with their rate field, the channel grid of two column groups with its
// titles, the cells it draws itself and its layout for the receiver's channel count, and the
// window that takes the size of its contents.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <span>
#include <vector>

#include "core/KeyFilter.h"
#include "decoder/tables/ChannelGrid.h"
#include "ui/Form.h"
#include "ui/GridTitles.h"
#include "ui/Layout.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"
#include "ui/ValueGrid.h"

namespace zc {

// Button1 (single request), the periodic box, Label1 and MaskEdit1 (the rate, "1", digits only)
// with UpDown1, whose steps keep the rate within 1 .. 255.
struct ChannelRateControls {
    QPushButton* single;
    QCheckBox* box;
    QLabel* label;
    QLineEdit* rate;
    UpDown* upDown;
};

inline ChannelRateControls NewChannelRateControls(QWidget* parent, const char* boxName,
                                                  int upDownRange) {
    ChannelRateControls c;
    c.single = NewControl<QPushButton>(parent, "Button1");
    c.box = NewControl<QCheckBox>(parent, boxName);
    c.label = NewControl<QLabel>(parent, "Label1");
    c.rate = NewControl<QLineEdit>(parent, "MaskEdit1");
    FilterKeys(c.rate, 1);
    c.upDown = new UpDown("UpDown1", c.rate, parent);
    c.upDown->SetRange(-upDownRange, upDownRange, 1);
    QLineEdit* e = c.rate;
    QObject::connect(c.upDown, &UpDown::Clicked, e, [e] {
        bool ok = false;
        const int v = e->text().toInt(&ok);
        e->setText(QString::number(ok ? std::clamp(v, 1, 255) : 1));
    });
    return c;
}

// The grid's design: the columns of one group, every column's width at 96 ppi and the row
// heights. Its rows start as the design's 33.
struct ChannelGridDesign {
    int groupColumns;
    std::span<const int> widths; // both groups
    int titleRowHeight;
    int rowHeight;
    int defaultColWidth = 64;
};

inline StringGrid* NewChannelGrid(Form& form, QWidget* parent, const ChannelGridDesign& d) {
    auto* g = new StringGrid("StringGrid1", 2 * d.groupColumns, 33, parent);
    g->SetFixed(0, 1);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetGridFontForScale(form, *g, 10);
    g->SetDefaultColWidth(form.ByScale(d.defaultColWidth));
    g->SetDefaultRowHeight(form.ByScale(d.rowHeight));
    g->setRowHeight(0, form.ByScale(d.titleRowHeight));
    for (int c = 0; c < int(d.widths.size()); ++c)
        g->setColumnWidth(c, form.ByScale(d.widths[c]));
    return g;
}

// The titles of one group, written into both.
inline void SetChannelGridTitles(StringGrid& g, std::span<const GridTitle> titles, bool english) {
    const int n = int(titles.size());
    for (int c = 0; c < n; ++c) {
        g.SetCell(c, 0, TitleText(titles[c], english));
        g.SetCell(c + n, 0, TitleText(titles[c], english));
    }
}

// The columns a dialog draws itself: the channel numbers in every row (the title row included)
// on the button face, centred; below the title row the right-aligned and the centred columns on
// white. Each on one line, cut with an ellipsis when it does not fit.
struct ChannelCellDrawing {
    std::vector<int> numbers;
    std::vector<int> right;
    std::vector<int> centred;
};

inline void SetChannelCellDrawing(StringGrid& grid, ChannelCellDrawing d) {
    StringGrid* g = &grid;
    grid.SetDrawCellHook([g, d = std::move(d)](QPainter& p, int column, int row, const QRect& r) {
        auto has = [column](const std::vector<int>& v) {
            return std::find(v.begin(), v.end(), column) != v.end();
        };
        const bool number = has(d.numbers);
        int align = 0;
        if (number)
            align = Qt::AlignCenter;
        else if (row > 0 && has(d.right))
            align = Qt::AlignRight | Qt::AlignVCenter;
        else if (row > 0 && has(d.centred))
            align = Qt::AlignCenter;
        if (!align)
            return false;
        p.fillRect(r, number ? g->palette().color(QPalette::Button) : QColor(Qt::white));
        const QString text =
            p.fontMetrics().elidedText(g->Cell(column, row), Qt::ElideRight, r.width() - 2);
        p.setPen(g->palette().color(QPalette::Text));
        p.drawText(r.adjusted(1, 0, -1, 0), align | Qt::TextSingleLine, text);
        return true;
    });
}

// Lays the grid out for `channelCount` channels and returns its shape (RowsPerGroup is the
// shape's). Up to 32 channels the first group shows, and the rows are the channels' (or the
// design's 33 where the dialog keeps them); above, both groups show and the rows are half the
// channels, rounded up, so that an odd count keeps its last channel. The grid is as wide as its
// shown columns and shownRows x h + rowCount + 4 pixels high (h the default row height).
inline ChannelGridShape LayOutChannelGrid(StringGrid& g, int channelCount, int groupColumns,
                                          bool keepDesignRows) {
    const ChannelGridShape shape = ChannelGridShapeFor(channelCount);
    const int rowCount = !shape.bothGroups && keepDesignRows ? 33 : shape.rows;
    g.SetRowCount(rowCount);
    const int shown = shape.bothGroups ? 2 * groupColumns : groupColumns;
    int width = 2 * g.frameWidth();
    for (int c = 0; c < shown; ++c)
        width += g.columnWidth(c);
    g.resize(width, shape.rows * g.DefaultRowHeight() + rowCount + 4);
    return shape;
}

// The window takes the size of its contents, with the margin of its left and top edges.
inline void FitToContents(Form& form, int margin) {
    const QRect content = form.childrenRect();
    form.resize(content.right() + 1 + margin, content.bottom() + 1 + margin);
}

} // namespace zc
