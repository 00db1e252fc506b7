#include "ui/Form.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace zc {

Form::Form(const QString& className, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(className);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
}

void Form::CloseForm() {
    if (isVisible()) {
        close();  // closeEvent runs FormClose
    } else {
        RunCloseHook();
    }
}

void Form::ShowForm() {
    show();
    raise();
    activateWindow();
}

void Form::RunCloseHook() {
    // A close that the hook itself starts (it unticks its opener, whose handler closes the form
    // once more) finds the hook running and ends there.
    if (closing_) return;
    closing_ = true;
    FormClose();
    closing_ = false;
    emit Closed();
}

void Form::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

void Form::closeEvent(QCloseEvent* e) {
    RunCloseHook();
    e->accept();
}

}  // namespace zc
