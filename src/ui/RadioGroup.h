// A group box of radio buttons, one per item, of which at most one is chosen: ItemIndex is the
// chosen item's index, -1 for none. The items are arranged one under the other in the box's area
// below its caption, each as high as an equal share of it. Clicked runs when the operator chooses
// another item, by the mouse or the arrow keys (not for SetItemIndex from code). The buttons are
// named `<box name>_<index>`.
#pragma once

#include <QButtonGroup>
#include <QRadioButton>
#include <QStringList>

#include <vector>

#include "ui/GroupBox.h"

namespace zc {

class RadioGroup : public GroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& name, QWidget* parent);

    // Replaces the items' texts; the item chosen stays chosen when it still exists.
    void SetItems(const QStringList& items);
    int Count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* Item(int i) const { return buttons_.at(static_cast<size_t>(i)); }
    int ItemIndex() const;
    void SetItemIndex(int index);

signals:
    void Clicked();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Arrange();
    QButtonGroup group_;
    std::vector<QRadioButton*> buttons_;
    bool settingIndex_ = false;
};

} // namespace zc
