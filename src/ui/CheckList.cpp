#include "ui/CheckList.h"

#include <QEvent>
#include <QStyle>

namespace zc {

CheckList::CheckList(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    setUniformItemSizes(true);
    setSpacing(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!fromCode_) emit ClickCheck(row(it));
    });
}

int CheckList::RowHeight() const {
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return std::max(fontMetrics().height(), indicator + 1);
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
        it->setFlags(on ? (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable) : Qt::NoItemFlags);
        fromCode_ = false;
    }
}

bool CheckList::RowEnabled(int r) const {
    const QListWidgetItem* it = item(r);
    return it && (it->flags() & Qt::ItemIsUserCheckable);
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
