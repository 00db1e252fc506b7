#include "ui/StringGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace zc {

// A cell of the grid: its text is a string of its own rather than one of the item's role values,
// so that a grid whose change reports are held takes a new text with an assignment. Every other
// role stays with the item.
class StringGridItem : public QTableWidgetItem {
public:
    static constexpr int kType = QTableWidgetItem::UserType + 1;

    StringGridItem() : QTableWidgetItem(kType) {}
    explicit StringGridItem(const QString& text) : QTableWidgetItem(kType), text_(text) {}

    QTableWidgetItem* clone() const override { return new StringGridItem(*this); }

    QVariant data(int role) const override {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return text_;
        return QTableWidgetItem::data(role);
    }
    void setData(int role, const QVariant& value) override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) {
            QTableWidgetItem::setData(role, value);
            return;
        }
        const QString text = value.toString();
        if (text == text_)
            return;
        text_ = text;
        Report();
    }

    const QString& Text() const { return text_; }
    // Whether the cell is on its grid's list of cells to repaint: the grid and its round.
    const void* notedBy = nullptr;
    uint64_t notedIn = 0;
    // A new text for a grid whose model reports nothing meanwhile.
    void TakeQuietly(const QString& text) { text_ = text; }

private:
    // Tells the view that the text changed, as the item's own role values do.
    void Report() {
        QTableWidget* t = tableWidget();
        if (!t)
            return;
        QAbstractItemModel* m = t->model();
        const QModelIndex i = m->index(t->row(this), t->column(this));
        if (i.isValid())
            emit m->dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }

    QString text_;
};

namespace {

StringGridItem* OwnItem(QTableWidgetItem* it) {
    return it && it->type() == StringGridItem::kType ? static_cast<StringGridItem*>(it) : nullptr;
}

// A cell's text, of our own items without going through the item's role values.
QString ItemText(const QTableWidgetItem* it) {
    if (!it) return {};
    if (it->type() == StringGridItem::kType) return static_cast<const StringGridItem*>(it)->Text();
    return it->text();
}

}  // namespace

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

    // The in-place editor of a cell outside the fixed ones; it writes the cell as it changes.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& idx) const override {
        const int column = idx.column();
        const int row = idx.row();
        if (!grid_->editing_ || grid_->IsFixed(column, row)) return nullptr;
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        StringGrid* g = grid_;
        QObject::connect(e, &QLineEdit::textEdited, g, [g, column, row](const QString& t) {
            g->SetCell(column, row, t);
            emit g->EditTextSet(column, row, t);
        });
        return e;
    }
    // The editor stays open while its window is inactive (another window has the focus, or the
    // window is going); it closes on a focus change inside its window, as on Enter or Escape.
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        return QStyledItemDelegate::eventFilter(editor, event);
    }
    void destroyEditor(QWidget* editor, const QModelIndex& idx) const override {
        if (auto* e = qobject_cast<QLineEdit*>(editor))
            emit grid_->EditTextSet(idx.column(), idx.row(), e->text());
        QStyledItemDelegate::destroyEditor(editor, idx);
    }
    void setEditorData(QWidget* editor, const QModelIndex& idx) const override {
        // The cell's own change while it is edited comes back here: the editor keeps its cursor.
        auto* e = qobject_cast<QLineEdit*>(editor);
        const QString text = grid_->Cell(idx.column(), idx.row());
        if (e && e->text() != text) e->setText(text);
    }
    // The cell has the editor's text already.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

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
    setItemPrototype(new StringGridItem);
    SetDefaultRowHeight(rowHeight_);
    SetDefaultColWidth(colWidth_);
}

StringGrid::~StringGrid() {
    // An editor still open closes without reporting to a dialog that is going too.
    blockSignals(true);
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void StringGrid::SetCellSelection(bool on) {
    setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    if (!on) SetEditing(false);
    PlaceCurrentCell();
}

void StringGrid::PlaceCurrentCell() {
    // The current cell starts at the first cell outside the fixed ones, selected by no one.
    if (selectionMode() == QAbstractItemView::NoSelection) return;
    const QModelIndex c = currentIndex();
    if (c.isValid() && !IsFixed(c.column(), c.row())) return;
    if (fixedRows_ >= rowCount() || fixedCols_ >= columnCount()) return;
    quiet_ = true;
    setCurrentCell(fixedRows_, fixedCols_);
    quiet_ = false;
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // The keys move among the cells outside the fixed rows and columns.
    const QModelIndex i = QTableWidget::moveCursor(action, modifiers);
    if (!i.isValid()) return i;
    const int column = std::max(i.column(), fixedCols_);
    const int row = std::max(i.row(), fixedRows_);
    if (column >= columnCount() || row >= rowCount()) return currentIndex();
    return model()->index(row, column);
}

void StringGrid::SetEditing(bool on) {
    editing_ = on;
    if (on) SetCellSelection(true);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    // A click reports its cell itself, also when the cell was current already.
    if (!mousePress_ && !quiet_ && current.isValid() && !IsFixed(current.column(), current.row()))
        emit SelectCell(current.column(), current.row());
}

void StringGrid::mousePressEvent(QMouseEvent* e) {
    if (selectionMode() == QAbstractItemView::NoSelection) {
        QTableWidget::mousePressEvent(e);
        return;
    }
    // A fixed cell is never selected.
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (!idx.isValid() || IsFixed(idx.column(), idx.row())) return;
    mousePress_ = true;
    QTableWidget::mousePressEvent(e);
    mousePress_ = false;
    emit SelectCell(idx.column(), idx.row());
}

QString StringGrid::Cell(int column, int row) const {
    return ItemText(item(row, column));
}

void StringGrid::SetCell(int column, int row, const QString& text) {
    if (column < 0 || row < 0 || column >= columnCount() || row >= rowCount()) return;
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        setItem(row, column, new StringGridItem(text));
    } else if (StringGridItem* own = OwnItem(it)) {
        if (own->Text() == text) return;
        // Held, the model would report nothing anyway; the repaint comes from RepaintChanged.
        if (model()->signalsBlocked())
            own->TakeQuietly(text);
        else
            own->setText(text);
    } else if (it->text() != text) {
        it->setText(text);
    } else {
        return;
    }
    NoteChanged(column, row, it);
}

void StringGrid::NoteChanged(int column, int row, QTableWidgetItem* it) {
    // While the model's reports are held back, the view learns of nothing; the cell is kept so
    // that RepaintChanged repaints it alone.
    if (!model()->signalsBlocked()) return;
    if (!it) it = item(row, column);
    if (StringGridItem* own = OwnItem(it)) {
        // A cell written many times before the repaint is listed once.
        if (own->notedBy == this && own->notedIn == repaintRound_) return;
        own->notedBy = this;
        own->notedIn = repaintRound_;
    }
    changed_.emplace_back(column, row);
    // A grid held by someone who never asks for the repaint keeps at most each cell once.
    if (changed_.size() > 2 * static_cast<size_t>(rowCount()) * columnCount() + 16) {
        std::sort(changed_.begin(), changed_.end());
        changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
    }
}

void StringGrid::RepaintChanged() {
    std::vector<std::pair<int, int>> changed;
    changed.swap(changed_);
    ++repaintRound_; // every cell may be listed again
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    // One report per cell: the view repaints that cell's rect, not the span between cells.
    QAbstractItemModel* m = model();
    for (const auto& [column, row] : changed) {
        if (column >= columnCount() || row >= rowCount()) continue;
        const QModelIndex i = m->index(row, column);
        emit m->dataChanged(i, i);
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
    if (QTableWidgetItem* it = item(row, column)) {
        it->setForeground(c);
        NoteChanged(column, row);
    }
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
    if (it) DrawCellText(p, rect, ItemText(it), fg, it->data(Qt::TextAlignmentRole).toInt());
}

void StringGrid::Refix() {
    PlaceCurrentCell();
    viewport()->update();
}

}  // namespace zc
