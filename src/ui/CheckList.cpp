#include "ui/CheckList.h"

#include <QEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace zc {

namespace {

// Draws a row whose text is a little wider than the list (the fonts here are not quite those the
// lists were designed with) condensed rather than cut.
class CheckListRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(o, index);
        const QWidget* w = o->widget;
        const QStyle* st = w ? w->style() : nullptr;
        if (!st || o->text.isEmpty()) return;
        const int avail = st->subElementRect(QStyle::SE_ItemViewItemText, o, w).width() - 4;
        const int need = o->fontMetrics.horizontalAdvance(o->text);
        if (avail > 0 && need > avail) {
            o->font.setStretch(std::max(80, 100 * avail / need));
            o->fontMetrics = QFontMetrics(o->font);
        }
    }
};

}  // namespace

CheckList::CheckList(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    setUniformItemSizes(true);
    setSpacing(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new CheckListRowDelegate(this));
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!fromCode_) emit ClickCheck(row(it));
    });
}

int CheckList::RowHeight() const {
    // A font given in pixels takes its size and two pixels of spacing, as the lists were designed;
    // the tick box needs its own height and one pixel.
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    const int px = font().pixelSize();
    const int text = px > 0 ? px + 2 : fontMetrics().height();
    return std::max(text, indicator + 1);
}

void CheckList::SetRows(const QStringList& texts) {
    fromCode_ = true;
    clear();
    const int h = RowHeight();
    for (const QString& t : texts) {
        auto* it = new QListWidgetItem(t, this);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        it->setSizeHint(QSize(0, h));
    }
    fromCode_ = false;
}

bool CheckList::Checked(int r) const {
    const QListWidgetItem* it = item(r);
    return it && it->checkState() == Qt::Checked;
}

void CheckList::SetChecked(int r, bool on) {
    if (QListWidgetItem* it = item(r)) {
        fromCode_ = true;
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        fromCode_ = false;
    }
}

void CheckList::SetRowEnabled(int r, bool on) {
    if (QListWidgetItem* it = item(r)) {
        fromCode_ = true;
        // A disabled row keeps its (greyed) tick box but takes no tick.
        it->setFlags(on ? (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable) : Qt::ItemIsUserCheckable);
        fromCode_ = false;
    }
}

bool CheckList::RowEnabled(int r) const {
    const QListWidgetItem* it = item(r);
    return it && (it->flags() & Qt::ItemIsEnabled);
}

void CheckList::UncheckAll() {
    for (int r = 0; r < count(); ++r) SetChecked(r, false);
}

void CheckList::changeEvent(QEvent* e) {
    QListWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        const int h = RowHeight();
        for (int r = 0; r < count(); ++r) item(r)->setSizeHint(QSize(0, h));
    }
}

}  // namespace zc
