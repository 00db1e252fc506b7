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
    // Places the edit and its label (the label just above the edit's left edge, where it stays
    // when its text changes).
    void Place(int left, int top, int width, int height);

protected:
    void changeEvent(QEvent* e) override;

private:
    void PlaceLabel(); // sized to its text, just above the edit's left edge
    QLabel* label_;
};

// A read-only labelled edit that shows a value of the receiver's answer; the form's place table
// gives its place and its label.
LabeledEdit* NewAnswerEdit(QWidget* parent, const char* name);

}  // namespace zc
