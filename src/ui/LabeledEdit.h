// An edit field with its label above it; the label is the edit's buddy, so the field carries the
// label's text as its accessible name.
#pragma once

#include <QLabel>
#include <QLineEdit>

namespace zc {

class LabeledEdit : public QLineEdit {
    Q_OBJECT
public:
    LabeledEdit(const QString& name, const QString& label, QWidget* parent);
    QLabel* Label() const { return label_; }
    void SetLabel(const QString& text);
    // Places the edit and its label (the label just above the edit's left edge).
    void Place(int left, int top, int width, int height);

protected:
    void changeEvent(QEvent* e) override;

private:
    QLabel* label_;
};

}  // namespace zc
