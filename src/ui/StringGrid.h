// A grid of text cells addressed as (column, row), with fixed title rows and columns drawn as
// headers, default row height and column width. Cells are drawn as the operator knows them from
// the receiver's tools: the text 2 pixels right of and below the cell's corner, clipped to the
// cell, never elided, and not greyed while the grid is disabled.
//
// A grid shows text only until a dialog turns on its current cell or its editing:
//   - SetCellSelection(true): a current cell outside the fixed rows and columns, moved by the
//     mouse and the arrow keys; SelectCell reports every selection, a click on the current cell
//     included.
//   - SetEditing(true) (with the current cell): an in-place editor on the cells outside the fixed
//     ones, opened by typing (the key replaces the text), F2, a double click or a click on the
//     current cell. Every change of the editor's text is written into the cell at once and
//     reported by EditTextSet; when the editor closes (Enter, Escape, another cell, the focus
//     elsewhere in its window; not while another window is active) its text is reported once
//     more. Editing writes only the cell; what it commits is the dialog's handler's.
#pragma once

#include <QTableWidget>

#include <functional>
#include <utility>
#include <vector>

namespace zc {

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(const QString& name, int columns, int rows, QWidget* parent);
    ~StringGrid() override;

    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    void SetDefaultRowHeight(int h);
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return rowHeight_; }
    int DefaultColWidth() const { return colWidth_; }
    void SetCellSelection(bool on);
    void SetEditing(bool on);
    bool Editing() const { return editing_; }
    // Cells of the first `columns` columns and `rows` rows are drawn as titles.
    void SetFixed(int columns, int rows);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetColCount(int n);
    void SetRowCount(int n);
    // Colour of one cell's text, used where a cell is drawn apart (red while searching).
    void SetCellColor(int column, int row, const QColor& c);
    QColor CellColor(int column, int row) const;
    // Repaints the cells written while the model's change reports were blocked, and only them.
    void RepaintChanged();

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

signals:
    // The editor's text of a cell changed, or the editor closed with that text.
    void EditTextSet(int column, int row, const QString& text);
    // A cell outside the fixed ones became the current one, or was clicked while it was.
    void SelectCell(int column, int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    friend class StringGridCellDelegate;
    bool IsFixed(int column, int row) const {
        return column < fixedCols_ || row < fixedRows_;
    }
    void Refix();
    void PlaceCurrentCell();
    void NoteChanged(int column, int row, QTableWidgetItem* it = nullptr);
    int rowHeight_ = 24;
    int colWidth_ = 64;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    bool editing_ = false;
    bool mousePress_ = false;
    bool quiet_ = false;
    DrawCellHook drawCell_;
    std::vector<std::pair<int, int>> changed_; // (column, row) written while reports were held
    uint64_t repaintRound_ = 1;                // RepaintChanged calls, for the cells' own marks
};

}  // namespace zc
