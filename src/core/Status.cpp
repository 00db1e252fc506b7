/*
 * Builds the status window and keeps it against the right edge of the satellites-in-use dialog.
 * Moves of the dialog arrive through the event filter and lead to FollowDialog; moves of this
 * window arrive in moveEvent and lead to MoveDialog.
 */
#include "core/Status.h"

#include <QEvent>
#include <QMoveEvent>

#include "core/CPModuleMainForm.h"

namespace zc {

StatusForm::StatusForm(ComPortModuleForm& main) : Form("StatusForm"), main_(main) {
    setWindowTitle("StatusForm");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(209, 290);
    RichEdit_Stat = new QTextEdit(this);
    RichEdit_Stat->setObjectName("RichEdit_Stat");
    RichEdit_Stat->setGeometry(0, 0, 209, 290);
    RichEdit_Stat->setReadOnly(true);
    QFont f("Times New Roman");
    f.setPixelSize(12);
    RichEdit_Stat->setFont(f);
    RichEdit_Stat->setPlainText("RichEdit_Stat");
    // The satellites-in-use dialog is created before this window.
    if (DialogHost* host = main_.Host()) dialog_ = host->FindForm("Packet35_93Form");
    if (dialog_) dialog_->installEventFilter(this);
}

// Gives null until the forms are created, so moves made during start-up do not couple the two
// windows.
QWidget* StatusForm::Dialog() const { return main_.Mode.FormsCreated ? dialog_ : nullptr; }

void StatusForm::FormShow() {
    if (QWidget* d = Dialog()) {
        const QRect g = d->frameGeometry();
        move(g.x() + g.width(), g.y());
    }
    const bool en = main_.Mode.LanguageEnglish == 1;
    // The Russian caption begins with a Latin C.
    setWindowTitle(en ? QStringLiteral("State") : QString::fromUtf8("Cтатус решения"));
}

void StatusForm::FollowDialog() {
    QWidget* d = Dialog();
    if (!d) return;
    const QRect g = d->frameGeometry();
    // A dialog frame at x = 100 and 300 wide puts this window at x = 400.
    const QPoint target(g.x() + g.width(), g.y());
    if (pos() != target) move(target);
}

void StatusForm::MoveDialog() {
    QWidget* d = Dialog();
    if (!d) return;
    // The inverse of FollowDialog: 400 - 300 gives 100 again. Both sides must use the frame's
    // width, or the positions would never agree and the windows would keep pushing each other.
    const QPoint target(x() - d->frameGeometry().width(), y());
    if (d->pos() != target) d->move(target);
}

void StatusForm::moveEvent(QMoveEvent* e) {
    Form::moveEvent(e);
    MoveDialog();
}

bool StatusForm::eventFilter(QObject* o, QEvent* e) {
    // Only watches the dialog; the event still goes on to its normal handling.
    if (o == dialog_ && e->type() == QEvent::Move) FollowDialog();
    return Form::eventFilter(o, e);
}

}  // namespace zc
