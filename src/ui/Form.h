// The base of every window of the program: a top-level widget whose objectName is its class
// name, hidden until shown, with show and close hooks that run only on a real show and close.
#pragma once

#include <QWidget>

namespace zc {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& className, QWidget* parent = nullptr);

    // The form's close operation: runs FormClose (also when the form is already hidden) and
    // hides the form.
    void CloseForm();
    // Makes the form visible and brings it to the front.
    void ShowForm();

signals:
    // The close hook ran (a close by the operator or by CloseForm, visible or not).
    void Closed();

protected:
    // Runs when the form becomes visible by the program's own show (not on restore from
    // minimised) and when it closes; subclasses override them.
    virtual void FormShow() {}
    virtual void FormClose() {}

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void RunCloseHook();
    bool closing_ = false;
};

}  // namespace zc
