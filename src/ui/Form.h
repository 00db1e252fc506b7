// The base of every window of the program: a top-level widget whose objectName is its class
// name, hidden until shown, with show and close hooks that run only on a real show and close.
//
// A dialog of the catalogue (ui/DialogCatalogue.h) gets the pattern that every dialog shares from
// this base, by its class name alone:
//   - Rescale at construction: with a display scale other than exactly 1.0 the window becomes
//     trunc(W x scale) + 15 (+ 20 in width for the channel measurements) by
//     trunc(H x scale) + 15, W x H being the catalogue's design outer size; at 1.0 it is W x H.
//     A dialog sets no size of its own for that; it scales its further metrics (grid fonts,
//     row heights, positions) in its constructor with Rescaled(), ByScale() and
//     ByInverseScale(). Dialogs without a design size keep the size they give themselves.
//   - Texts by language: the catalogue's caption for the language and protocol at every real
//     showing, before FormShow (a Russian-only dialog keeps its Russian caption); FormShow sets
//     the texts of the components the dialog manages, choosing by English().
//   - Opening and closing: CloseForm (the main window's untick) and the close box both run the
//     close hook, also for a form that is already hidden: first the opener's tick in the main
//     window is cleared (the list row, or the box of the current protocol), then Closing() is
//     emitted (the periodic helper stops its output there), then FormClose runs.
//   - Caption clicks: a click on the free area of the form (not on a control) runs FormClick,
//     which by default applies the catalogue's variant: A appends " ID = " and the process id in
//     upper-case hex, R rebuilds the caption of the language first, F the fixed Russian one.
//   - Bad input: BadInput(pair) shows the message of the form's language with the caption
//     "Error" and the warning icon (ui/DialogTexts.h holds the shared pairs).
// Every form starts with the dialogs' form font (FormFont: a sans serif of 11 pixels at 96 pixels
// per inch, scaled with the form); a window drawn in another font (the main window, the settings
// dialog and the LOG window use Times New Roman of 13 pixels) sets its own after the base.
// The periodic protocol is ui/PeriodicRequest.h.
#pragma once

#include <QFont>
#include <QWidget>

#include <array>

namespace zc {

struct DialogEntry;
class FormContext;
class Scheduler;

// The families the forms were drawn in and the metric-compatible families that stand in for them
// here (installed by scripts/deps), so that a text is as wide on every machine.
inline constexpr char kFormFontFamily[] = "MS Sans Serif";
inline constexpr char kSerifFontFamily[] = "Times New Roman";
// Makes the stand-ins the substitutes of the design families; every Form runs it first.
void InstallFontSubstitutes();
// The dialogs' form font: kFormFontFamily of trunc(11 x scale) pixels.
QFont FormFont(double scale);

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& className, QWidget* parent = nullptr);

    // The form's close operation: runs FormClose (also when the form is already hidden) and
    // hides the form.
    void CloseForm();
    // Makes the form visible and brings it to the front.
    void ShowForm();

    // The catalogue's entry of this form, or null (the main window and its own windows).
    const DialogEntry* Entry() const { return entry_; }
    // The catalogue's caption for the current language and protocol; empty when there is none.
    QString CatalogueCaption() const;

    // The program around the form, as it was when the form was built: the main window's
    // context for every form built after it (null before, as for the main window itself).
    FormContext* Context() const { return context_; }
    bool English() const;
    bool ProtocolIsNmea() const;
    Scheduler* Sched() const;
    // The bad-input message box in the current language.
    void BadInput(const std::array<const char*, 2>& pair) const;

    // The display scale the form was built with, and the rescale arithmetic of its metrics.
    double Scale() const { return scale_; }
    bool Rescaled() const { return scale_ != 1.0; }
    int ByScale(double v) const;        // trunc(v x scale)
    int ByInverseScale(double v) const; // trunc(v / scale)

signals:
    // The show hook ran (after FormShow).
    void Shown();
    // The close hook is running: the opener was unticked, FormClose comes next.
    void Closing();
    // The close hook ran (a close by the operator or by CloseForm, visible or not).
    void Closed();

protected:
    // Runs when the form becomes visible by the program's own show (not on restore from
    // minimised) and when it closes; subclasses override them.
    virtual void FormShow() {}
    virtual void FormClose() {}
    // A click on the form's free area (catalogue dialogs only); by default the caption variant.
    virtual void FormClick();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void RunCloseHook();
    void UntickOpeners();
    bool closing_ = false;
    bool clickArmed_ = false;
    const DialogEntry* entry_ = nullptr;
    FormContext* context_ = nullptr;
    double scale_ = 1.0;
};

} // namespace zc
