/*
 * Decodes the heading and speed answer and the two position solution answers, formats them and
 * writes the texts to their dialogs. Each handler parses, then formats, then shows; a value that
 * has no text leaves its cell or field unchanged. One heading and speed answer can fill three
 * dialogs, while a solution answer goes to the one bound to its code.
 */
#include "decoder/Solution.h"

#include "core/CPModuleMainForm.h"
#include "decoder/AnswerText.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/Packet13_41.h"
#include "dialogs/Packet37_8441.h"
#include "dialogs/Packet38_85.h"

namespace zc {

namespace {

void SetTextIf(QLineEdit& edit, const std::optional<QString>& text) {
    if (text)
        edit.setText(*text);
}

void ShowHeadingSpeed(const SolutionForms& forms, const HeadingSpeedAnswer& a) {
    const HeadingSpeedTexts t = FormatHeadingSpeed(a);
    Packet13_41Form& h = forms.headingSpeed;
    // A hidden dialog is neither written nor told that its answer arrived.
    if (h.isVisible()) {
        SetTextIf(*h.LabeledEdit1, t.heading);
        SetTextIf(*h.LabeledEdit2, t.speed);
        h.LabeledEdit3->setText(t.time);
        h.Periodic->AnswerAccepted();
    }
    // The casts give both dialogs their common base type, which the braced list needs to hold them
    // together.
    for (PositionSolutionForm* twin : {static_cast<PositionSolutionForm*>(&forms.lastSolution),
                                       static_cast<PositionSolutionForm*>(&forms.extrapolated)}) {
        if (!twin->isVisible())
            continue;
        StringGrid& g = *twin->StringGrid2;
        SetCellIf(g, 1, 0, t.heading);
        SetCellIf(g, 1, 1, t.speed);
        g.SetCell(1, 2, t.time);
    }
}

void ShowSolution(ComPortModuleForm& main, PositionSolutionForm& dialog, RepaintCoalescer& display,
                  const SolutionAnswer& a) {
    // The language is read for each answer, so a switch shows with the next one.
    const SolutionTexts t = FormatSolution(a, main.Mode.LanguageEnglish == 1, main.Data);
    StringGrid& g = *dialog.StringGrid1;
    // Must precede the writes, so that they are gathered into one repaint.
    display.Hold(g);
    for (int i = 0; i < 3; ++i)
        g.SetCell(0, 1 + i, t.position.titles[i]);
    SetCellIf(g, 1, 1, t.position.position[0]);
    SetCellIf(g, 1, 2, t.position.position[1]);
    SetCellIf(g, 1, 3, t.position.third);
    SetCellIf(g, 1, 4, t.time);
    SetCellIf(g, 1, 5, t.rms);
    dialog.Periodic->AnswerAccepted();
}

} // namespace

HeadingSpeedAnswer ParseHeadingSpeed(const FrameView& d) {
    return {d.F32(0), d.F32(4), d.I32(8)};
}

HeadingSpeedTexts FormatHeadingSpeed(const HeadingSpeedAnswer& a) {
    return {FixedText(a.heading, 5), FixedText(a.speed, 3), QString::number(a.time)};
}

SolutionAnswer ParseSolution(const FrameView& d) {
    // The 80-bit time takes 10 bytes, 24 to 33, which puts the RMS error at 34 and the end at 38.
    return {d.F64(0), d.F64(8), d.F64(16), d.F80(24), d.F32(34)};
}

SolutionTexts FormatSolution(const SolutionAnswer& a, bool english, SharedData& scratch) {
    SolutionTexts t;
    t.position = FormatPositionRows(a.first, a.second, a.third, english, scratch);
    t.time = FixedTextL(a.time.Value(), 3);
    t.rms = FixedText(a.rms, 2);
    return t;
}

void InstallSolutionAnswers(BinrDecoder& decoder, ComPortModuleForm& main,
                            const SolutionForms& forms) {
    ComPortModuleForm* m = &main;
    RepaintCoalescer* display = &decoder.Display();
    // `forms` is captured by value: the copy holds references to the same dialogs, so the caller's
    // structure may go but the dialogs may not.
    decoder.OnAnswer(
        0x41, [forms](const Answer& a) { ShowHeadingSpeed(forms, ParseHeadingSpeed(a.data)); });
    PositionSolutionForm* last = &forms.lastSolution;
    PositionSolutionForm* extrapolated = &forms.extrapolated;
    decoder.OnAnswer(0x84, [m, last, display](const Answer& a) {
        ShowSolution(*m, *last, *display, ParseSolution(a.data));
    });
    decoder.OnAnswer(0x85, [m, extrapolated, display](const Answer& a) {
        ShowSolution(*m, *extrapolated, *display, ParseSolution(a.data));
    });
}

} // namespace zc
