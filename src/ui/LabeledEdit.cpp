/*
 * Keeps an edit and its label together. The label is a sibling of the edit, since it lies outside
 * the edit's rectangle, so geometry and enabled state are passed on by hand; moving the edit other
 * than through Place leaves the label behind.
 */
#include "ui/LabeledEdit.h"

#include <QEvent>

namespace zc {

LabeledEdit::LabeledEdit(const QString& name, const QString& label, QWidget* parent)
    : QLineEdit(parent), label_(new QLabel(label, parent)) {
    setObjectName(name);
    label_->setObjectName(name + "_Label");
    label_->setBuddy(this);
    setAccessibleName(label);
}

void LabeledEdit::SetLabel(const QString& text) {
    label_->setText(text);
    setAccessibleName(text);
    PlaceLabel();
}

void LabeledEdit::Place(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    PlaceLabel();
}

void LabeledEdit::PlaceLabel() {
    label_->adjustSize();
    // For an edit at y = 40 and a label 13 high this gives y = 26, with one free pixel between
    // them.
    label_->move(x(), y() - label_->height() - 1);
}

void LabeledEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) label_->setEnabled(isEnabled());
}

LabeledEdit* NewAnswerEdit(QWidget* parent, const char* name) {
    auto* e = new LabeledEdit(QString::fromLatin1(name), {}, parent);
    e->setReadOnly(true);
    return e;
}

}  // namespace zc
