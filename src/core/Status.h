// The status window: a read-only text in which the satellites-in-use dialog explains the
// receiver's solution status word. It sits against that dialog's right edge, and moving either
// window moves the other.
#pragma once

#include <QTextEdit>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class StatusForm : public Form {
    Q_OBJECT
public:
    explicit StatusForm(ComPortModuleForm& main);

    QTextEdit* RichEdit_Stat;

protected:
    void FormShow() override;
    void moveEvent(QMoveEvent* e) override;
    // The satellites-in-use dialog's moves.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* Dialog() const;
    // Each window follows the other; a move that finds the other window already in its place
    // does nothing, which ends the exchange.
    void FollowDialog();
    void MoveDialog();
    ComPortModuleForm& main_;
    QWidget* dialog_ = nullptr;
};

}  // namespace zc
