// A grid of text cells addressed as (column, row), with fixed title rows and columns drawn as
// headers, default row height and column width. Cells are drawn as the operator knows them from
// the receiver's tools: the text 2 pixels right of and below the cell's corner, clipped to the
// cell, never elided, and not greyed while the grid is disabled.
#pragma once

#include <QTableWidget>

#include <functional>

namespace zc {

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(const QString& name, int columns, int rows, QWidget* parent);

    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    void SetDefaultRowHeight(int h);
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return rowHeight_; }
    int DefaultColWidth() const { return colWidth_; }
    // Cells of the first `columns` columns and `rows` rows are drawn as titles.
    void SetFixed(int columns, int rows);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetColCount(int n);
    void SetRowCount(int n);
    // Colour of one cell's text, used where a cell is drawn apart (red while searching).
    void SetCellColor(int column, int row, const QColor& c);
    QColor CellColor(int column, int row) const;

    // A form's own drawing of some cells: returns true when it drew the cell, false to leave it
    // to the grid.
    using DrawCellHook =
        std::function<bool(QPainter& p, int column, int row, const QRect& rect)>;
    void SetDrawCellHook(DrawCellHook hook) { drawCell_ = std::move(hook); }
    // The grid's own drawing of one cell.
    void DrawCellDefault(QPainter& p, int column, int row, const QRect& rect, bool selected) const;
    // Draws a cell's text the grid's way (2 pixels in from the corner, clipped), in `color`.
    void DrawCellText(QPainter& p, const QRect& rect, const QString& text, const QColor& color,
                      int alignment = 0) const;

private:
    friend class StringGridCellDelegate;
    bool IsFixed(int column, int row) const {
        return column < fixedCols_ || row < fixedRows_;
    }
    void Refix();
    int rowHeight_ = 24;
    int colWidth_ = 64;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    DrawCellHook drawCell_;
};

}  // namespace zc
