/*
 * Shows the main preferences answer in its dialog. The handler runs three steps in a row: the data
 * bytes become a struct, the struct becomes texts, and the texts go into the fields. Whether a
 * value can be shown is decided while formatting, so the last step only writes a text or skips the
 * field.
 */
#include "decoder/MainPreferences.h"

#include <cmath>

#include "core/CPModuleMainForm.h"
#include "decoder/AnswerText.h"
#include "decoder/BinrDecoder.h"
#include "decoder/tables/MainPreferenceNames.h"
#include "dialogs/Packet0d_51.h"

namespace zc {

namespace {

void SetTextIf(QLineEdit& edit, const std::optional<QString>& text) {
    // A skipped field keeps its earlier text, which can stem from a previous answer.
    if (text)
        edit.setText(*text);
}

void ShowMainPreferences(ComPortModuleForm& main, Packet0d_51Form& dialog,
                         const MainPreferencesAnswer& a) {
    const MainPreferencesTexts t = FormatMainPreferences(a, main.Mode.LanguageEnglish != 0);
    dialog.Panel1->setVisible(true);
    SetTextIf(*dialog.LabeledEdit1, t.navSystems);
    dialog.LabeledEdit2->setText(t.reserved);
    SetTextIf(*dialog.LabeledEdit3, t.datum);
    // The control numbers do not follow the answer's field order, so match them by field and not
    // by number.
    dialog.LabeledEdit7->setText(t.elevationMask);
    dialog.LabeledEdit5->setText(t.minSnr);
    dialog.LabeledEdit4->setText(t.rmsMask);
    SetTextIf(*dialog.LabeledEdit6, t.filtration);
}

} // namespace

MainPreferencesAnswer ParseMainPreferences(const FrameView& d) {
    MainPreferencesAnswer a;
    a.navSystems = d.U8(0);
    a.reserved = d.U8(1);
    a.datum = d.U8(2);
    a.elevationMask = d.U8(3);
    a.minSnr = d.U8(4);
    // The 16-bit mask fills bytes 5 and 6, which puts the factor at 7 to 10 and makes 11 bytes in
    // all.
    a.rmsMask = d.U16(5);
    a.filtration = d.F32(7);
    return a;
}

MainPreferencesTexts FormatMainPreferences(const MainPreferencesAnswer& a, bool english) {
    MainPreferencesTexts t;
    t.navSystems = CodeNameOf(NavSystemNames, a.navSystems, english);
    t.reserved = QString::number(a.reserved);
    t.datum = CodeNameOf(DatumNames, a.datum, english);
    t.elevationMask = QString::number(a.elevationMask);
    t.minSnr = QString::number(a.minSnr);
    t.rmsMask = QString::number(a.rmsMask);
    // The single-precision value is widened to double, so 15 digits can expose its rounding: a
    // factor of 0.1 reads 0.100000001490116.
    t.filtration = GeneralFloatText(a.filtration);
    return t;
}

std::optional<QString> GeneralFloatText(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    // %g drops trailing zeros and takes an exponent below 1e-4 and from 1e15 on.
    return FormatText("%.15g", v);
}

void InstallMainPreferencesAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                                  Packet0d_51Form& dialog) {
    ComPortModuleForm* m = &main;
    Packet0d_51Form* d = &dialog;
    decoder.OnAnswer(0x51, [m, d](const Answer& a) {
        ShowMainPreferences(*m, *d, ParseMainPreferences(a.data));
    });
}

} // namespace zc
