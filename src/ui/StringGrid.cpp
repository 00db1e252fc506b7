#include "ui/StringGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zc {

class StringGridCellDelegate : public QStyledItemDelegate {
public:
    explicit StringGridCellDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opt,
               const QModelIndex& idx) const override {
        const int column = idx.column();
        const int row = idx.row();
        p->save();
        if (!(grid_->drawCell_ && grid_->drawCell_(*p, column, row, opt.rect)))
            grid_->DrawCellDefault(*p, column, row, opt.rect,
                                   (opt.state & QStyle::State_Selected) != 0);
        p->restore();
    }

private:
    StringGrid* grid_;
};

StringGrid::StringGrid(const QString& name, int columns, int rows, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new StringGridCellDelegate(this));
    SetDefaultRowHeight(rowHeight_);
    SetDefaultColWidth(colWidth_);
}

QString StringGrid::Cell(int column, int row) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void StringGrid::SetCell(int column, int row, const QString& text) {
    if (column < 0 || row < 0 || column >= columnCount() || row >= rowCount()) return;
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem(text);
        setItem(row, column, it);
    } else if (it->text() != text) {
        it->setText(text);
    }
}

void StringGrid::SetDefaultRowHeight(int h) {
    rowHeight_ = h;
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(h);
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, h);
}

void StringGrid::SetDefaultColWidth(int w) {
    colWidth_ = w;
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(w);
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, w);
}

void StringGrid::SetFixed(int columns, int rows) {
    fixedCols_ = columns;
    fixedRows_ = rows;
    Refix();
}

void StringGrid::SetColCount(int n) {
    setColumnCount(n);
    SetDefaultColWidth(colWidth_);
    Refix();
}

void StringGrid::SetRowCount(int n) {
    setRowCount(n);
    SetDefaultRowHeight(rowHeight_);
    Refix();
}

void StringGrid::SetCellColor(int column, int row, const QColor& c) {
    if (QTableWidgetItem* it = item(row, column)) it->setForeground(c);
}

QColor StringGrid::CellColor(int column, int row) const {
    const QTableWidgetItem* it = item(row, column);
    const QBrush b = it ? it->foreground() : QBrush();
    return b.style() == Qt::NoBrush ? palette().color(QPalette::Active, QPalette::Text)
                                    : b.color();
}

void StringGrid::DrawCellText(QPainter& p, const QRect& rect, const QString& text,
                              const QColor& color, int alignment) const {
    if (text.isEmpty()) return;
    p.setClipRect(rect, Qt::IntersectClip);
    QFont f = font();
    const QRect inner = rect.adjusted(2, 2, -2, 0);
    // A title a little wider than its cell (the fonts here are not quite those the grids were
    // designed with) is drawn condensed rather than cut; a much wider one is cut at the edge.
    const int need = QFontMetrics(f).horizontalAdvance(text);
    if (need > inner.width() && inner.width() > 0) {
        const int stretch = std::max(75, 100 * inner.width() / need);
        f.setStretch(stretch);
    }
    p.setFont(f);
    p.setPen(color);
    const int h = alignment & Qt::AlignHorizontal_Mask;
    if (h == Qt::AlignRight || h == Qt::AlignHCenter)
        p.drawText(inner, h | Qt::AlignTop | Qt::TextSingleLine, text);
    else
        p.drawText(inner.left(), inner.top() + p.fontMetrics().ascent(), text);
}

void StringGrid::DrawCellDefault(QPainter& p, int column, int row, const QRect& rect,
                                 bool selected) const {
    const QPalette& pal = palette();
    const QTableWidgetItem* it = item(row, column);
    const bool fixed = IsFixed(column, row);
    QBrush bg = fixed ? pal.brush(QPalette::Active, QPalette::Button)
                      : pal.brush(QPalette::Active, QPalette::Base);
    QColor fg = pal.color(QPalette::Active, fixed ? QPalette::ButtonText : QPalette::Text);
    if (it) {
        if (it->background().style() != Qt::NoBrush) bg = it->background();
        if (it->foreground().style() != Qt::NoBrush) fg = it->foreground().color();
    }
    if (selected && !fixed) {
        bg = pal.brush(QPalette::Active, QPalette::Highlight);
        fg = pal.color(QPalette::Active, QPalette::HighlightedText);
    }
    p.fillRect(rect, bg);
    if (fixed) {
        // The raised edge of a title cell.
        p.setPen(pal.color(QPalette::Active, QPalette::Light));
        p.drawLine(rect.topLeft(), rect.topRight());
        p.drawLine(rect.topLeft(), rect.bottomLeft());
    }
    if (it) DrawCellText(p, rect, it->text(), fg, it->data(Qt::TextAlignmentRole).toInt());
}

void StringGrid::Refix() { viewport()->update(); }

}  // namespace zc
