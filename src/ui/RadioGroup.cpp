#include "ui/RadioGroup.h"

namespace zc {

RadioGroup::RadioGroup(const QString& name, QWidget* parent) : GroupBox(name, parent) {
    group_.setExclusive(true);
    // A change of the chosen item by the mouse or the arrow keys; not one made by SetItemIndex.
    connect(&group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && !settingIndex_)
            emit Clicked();
    });
}

void RadioGroup::SetItems(const QStringList& items) {
    while (Count() > items.size()) {
        QRadioButton* b = buttons_.back();
        buttons_.pop_back();
        group_.removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        if (i == Count()) {
            auto* b = new QRadioButton(this);
            b->setObjectName(objectName() + "_" + QString::number(i));
            group_.addButton(b, i);
            buttons_.push_back(b);
            b->show();
        }
        Item(i)->setText(items[i]);
    }
    Arrange();
}

int RadioGroup::ItemIndex() const {
    return group_.checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    settingIndex_ = true;
    if (index >= 0 && index < Count()) {
        Item(index)->setChecked(true);
        settingIndex_ = false;
        return;
    }
    // An exclusive group keeps one button checked; none is chosen only with the rule lifted.
    group_.setExclusive(false);
    for (QRadioButton* b : buttons_)
        b->setChecked(false);
    group_.setExclusive(true);
    settingIndex_ = false;
}

void RadioGroup::resizeEvent(QResizeEvent* e) {
    GroupBox::resizeEvent(e);
    Arrange();
}

void RadioGroup::Arrange() {
    if (buttons_.empty())
        return;
    // The area below the caption's text height, shared equally; what the division leaves goes
    // half above the first item.
    const int n = Count();
    const int text = fontMetrics().height();
    const int area = height() - text - 5;
    const int itemHeight = area / n;
    const int top = text + 1 + (area % n) / 2;
    for (int i = 0; i < n; ++i)
        Item(i)->setGeometry(4, top + i * itemHeight, width() - 10, itemHeight);
}

} // namespace zc
