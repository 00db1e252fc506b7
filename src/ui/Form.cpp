/*
 * Carries the behaviour that the windows share, driven by the catalogue entry and the context that
 * the constructor looks up once and keeps. Showing a form sets its caption before the subclass's
 * FormShow, and both ways of closing meet in RunCloseHook, which unticks the opener before
 * FormClose. Mouse presses and releases are paired through clickArmed_ to recognise a click on the
 * free area. A form without an entry skips the captions, the unticking and the clicks.
 */
#include "ui/Form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QShowEvent>

#include <cmath>

#include "ui/DialogCatalogue.h"
#include "ui/DialogTexts.h"
#include "ui/FormContext.h"

namespace zc {

void InstallFontSubstitutes() {
    // The initialiser of the static runs once per process, so building further forms does not
    // insert the substitutes again.
    static const bool installed = [] {
        QFont::insertSubstitution(QString::fromLatin1(kFormFontFamily),
                                  QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QString::fromLatin1(kSerifFontFamily),
                                  QStringLiteral("Liberation Serif"));
        return true;
    }();
    (void)installed;
}

QFont FormFont(double scale) {
    QFont f(QString::fromLatin1(kFormFontFamily));
    f.setStyleHint(QFont::SansSerif);
    // At scale 1.25 this is trunc(13.75), so 13 pixels.
    f.setPixelSize(static_cast<int>(std::trunc(11 * scale)));
    return f;
}

Form::Form(const QString& className, QWidget* parent) : QWidget(parent, Qt::Window) {
    InstallFontSubstitutes();
    setObjectName(className);
    // Closing only hides the form, so the object can be shown again, and closing it does not count
    // towards ending the application.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    context_ = TheFormContext();
    scale_ = context_ ? context_->DisplayScale() : 1.0;
    setFont(FormFont(scale_));
    entry_ = FindDialogEntry(className);
    if (!entry_)
        return;
    // The design texts are the Russian ones.
    if (entry_->russian)
        setWindowTitle(QString::fromUtf8(entry_->russian));
    if (entry_->Rescales())
        resize(entry_->ScaledWidth(scale_), entry_->ScaledHeight(scale_));
}

QString Form::CatalogueCaption() const {
    return entry_ ? entry_->Caption(English(), ProtocolIsNmea()) : QString();
}

bool Form::English() const {
    return context_ && context_->English();
}

bool Form::ProtocolIsNmea() const {
    return context_ && context_->ProtocolIsNmea();
}

Scheduler* Form::Sched() const {
    return context_ ? context_->Sched() : nullptr;
}

void Form::BadInput(const std::array<const char*, 2>& pair) const {
    ShowBadInput(pair, English() ? 1 : 0);
}

int Form::ByScale(double v) const {
    return static_cast<int>(std::trunc(v * scale_));
}

int Form::ByInverseScale(double v) const {
    return static_cast<int>(std::trunc(v / scale_));
}

void Form::CloseForm() {
    if (isVisible()) {
        close(); // closeEvent runs FormClose
    } else {
        RunCloseHook();
    }
}

void Form::ShowForm() {
    show();
    raise();
    activateWindow();
}

void Form::UntickOpeners() {
    if (!entry_ || !context_)
        return;
    const bool nmea = context_->ProtocolIsNmea();
    for (const DialogOpener& o : entry_->openers) {
        if (!o.IsMainWindowTick())
            continue;
        if ((o.mode == OpenerMode::Binr && nmea) || (o.mode == OpenerMode::Nmea && !nmea))
            continue; // the row or box belongs to another dialog in this protocol
        context_->UntickOpener(o);
    }
}

void Form::RunCloseHook() {
    // A close that the hook itself starts (it unticks its opener, whose handler closes the form
    // once more) finds the hook running and ends there.
    if (closing_)
        return;
    // Set before the unticking, which can come back here through the opener's handler. It is
    // cleared before Closed() is emitted, so a slot of that signal that closes the form again runs
    // the whole hook.
    closing_ = true;
    UntickOpeners();
    emit Closing();
    FormClose();
    closing_ = false;
    emit Closed();
}

void Form::FormClick() {
    if (!entry_)
        return;
    // Process id 48879 gives " ID = BEEF".
    const QString suffix = QStringLiteral(" ID = ") +
                           QString::number(QCoreApplication::applicationPid(), 16).toUpper();
    // Append builds on the title as it stands, so each further click adds another suffix; Rebuild
    // and Fixed start from a fresh caption and carry only one.
    switch (entry_->click) {
    case ClickVariant::Append:
        setWindowTitle(windowTitle() + suffix);
        break;
    case ClickVariant::Rebuild:
        setWindowTitle(CatalogueCaption() + suffix);
        break;
    case ClickVariant::Fixed:
        setWindowTitle(QString::fromUtf8(entry_->russian ? entry_->russian : "") + suffix);
        break;
    case ClickVariant::None:
        break;
    }
}

void Form::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A spontaneous event comes from the window system, such as a restore from minimised; going on
    // would reset the caption and run FormShow over what the operator has entered.
    if (e->spontaneous())
        return;
    if (entry_ && entry_->Bilingual())
        setWindowTitle(CatalogueCaption());
    FormShow();
    emit Shown();
}

void Form::closeEvent(QCloseEvent* e) {
    RunCloseHook();
    e->accept();
}

void Form::mousePressEvent(QMouseEvent* e) {
    // Only a press on the form itself, not on one of its controls, starts a click.
    if (entry_ && e->button() == Qt::LeftButton)
        clickArmed_ = childAt(e->position().toPoint()) == nullptr;
    QWidget::mousePressEvent(e);
}

void Form::mouseReleaseEvent(QMouseEvent* e) {
    // The press must have armed the click and the release must fall inside the form, so dragging
    // off the window before letting go cancels it.
    const bool click =
        clickArmed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    clickArmed_ = false;
    QWidget::mouseReleaseEvent(e);
    // FormClick comes last, when the flag is already cleared and the base class has handled the
    // release.
    if (click)
        FormClick();
}

void Form::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click is no click of its own.
    clickArmed_ = false;
    e->accept();
}

} // namespace zc
