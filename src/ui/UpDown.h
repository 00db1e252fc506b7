// An up-down control bound to an edit field: two arrow buttons beside the field that step a
// position within Min .. Max by Increment, without wrapping, and write the new position into the
// field as decimal text. A text the operator typed into the field is read back as the position
// (clamped to the range) before each step; a text that is no number leaves the last position.
// The Up and Down keys in the field step as the arrows do. Clicked runs after the field has its
// new text, so a dialog's click handler can rework it.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace zc {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(const QString& name, QLineEdit* associate, QWidget* parent);

    // Min, Max and Position at once; the field's text becomes the position.
    void SetRange(int min, int max, int position);
    void SetIncrement(int increment) { increment_ = increment; }
    // The position, clamped to the range; the field's text becomes it.
    void SetPosition(int position);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Increment() const { return increment_; }
    int Position() const { return position_; }
    QLineEdit* Associate() const { return edit_; }

    // The up arrow (+Increment) or the down arrow (-Increment).
    void Step(bool up);

signals:
    void Clicked(bool up);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ReadBack();
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int position_ = 0;
};

} // namespace zc
