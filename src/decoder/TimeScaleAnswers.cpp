/*
 * Handles three timing answers in the same three stages: bytes at fixed offsets become a plain
 * struct, the struct becomes texts, and the texts go into column 1 of the dialog's grid. Parsing
 * and formatting touch no dialog; the Show functions do the writing and make the grid visible.
 * Texts that may be absent go through SetCellIf and the others through SetCell, so one value
 * without a text does not disturb the remaining rows.
 */
#include "decoder/TimeScaleAnswers.h"

#include <QRadioButton>

#include "core/CPModuleMainForm.h"
#include "decoder/AnswerText.h"
#include "decoder/BinrDecoder.h"
#include "decoder/tables/TimeScaleCodes.h"
#include "dialogs/Packet1E_74.h"
#include "dialogs/Packet1F_72.h"
#include "dialogs/Packet25_53.h"
#include "ui/StringGrid.h"
#include "ui/Texts.h"

namespace zc {

TimeMarkAnswer ParseTimeMark(const FrameView& d) {
    // The initialisers follow the member order of TimeMarkAnswer, so reordering that struct would
    // misassign them. The 10-byte extended value comes first, and the flags byte at 16 makes 17
    // bytes in total.
    return {d.F80(0), d.I16(10), d.F32(12), d.U8(16)};
}

TimeMarkTexts FormatTimeMark(const TimeMarkAnswer& a) {
    TimeMarkTexts t;
    t.time = FixedTextL(a.time.Value(), 6);
    t.week = QString::number(a.week);
    t.deviation = FixedText(a.oscillatorDeviation, 6);
    // Other flag bits have no effect: 0x03 gives the first text, 0x02 the second.
    t.solution = QString::fromUtf8((a.flags & 0x01) ? "есть" : "нет");
    return t;
}

TimeScaleShiftAnswer ParseTimeScaleShift(const FrameView& d) {
    TimeScaleShiftAnswer a;
    // The extended values take 10 bytes each, at offsets 0, 10, 20, 30 and 40, so the validity
    // byte follows at 50.
    for (size_t i = 0; i < a.shifts.size(); ++i)
        a.shifts[i] = d.F80(10 * i);
    a.validity = d.U8(50);
    return a;
}

TimeScaleShiftTexts FormatTimeScaleShift(const TimeScaleShiftAnswer& a, bool english) {
    TimeScaleShiftTexts t;
    for (size_t i = 0; i < a.shifts.size(); ++i)
        t.shifts[i] = FixedTextL(a.shifts[i].Value(), 6);
    // Bit i decides text i. A validity of 0x05 marks texts 0 and 2 valid and texts 1 and 3 not
    // valid; bits 4 to 7 are ignored.
    for (size_t i = 0; i < t.validity.size(); ++i)
        t.validity[i] = (a.validity >> i) & 1 ? Tr(english, "достоверно", "valid")
                                              : Tr(english, "не достоверно", "no valid");
    return t;
}

TimeFrequencyAnswer ParseTimeFrequency(const FrameView& d) {
    // The one-byte scale code at 12 puts the two doubles at the odd offsets 13 and 21, and the
    // last field ends at byte 30. The order must match the members of TimeFrequencyAnswer.
    return {d.F80(0), d.I16(10), d.U8(12), d.F64(13), d.F64(21), d.U16(29)};
}

TimeFrequencyTexts FormatTimeFrequency(const TimeFrequencyAnswer& a) {
    TimeFrequencyTexts t;
    t.timeOfWeek = FixedTextL(a.timeOfWeek.Value(), 6);
    t.week = QString::number(a.week);
    // A null name leaves the optional empty, so the grid keeps the scale it showed before.
    if (const char* name = TimeScaleName(a.ppsTimeScale))
        t.scale = QString::fromLatin1(name);
    // The factor is applied before the text is formed: a received 0.002 is shown as 2 with its
    // decimals.
    t.frequencyShift = FixedText(a.frequencyShift * 1000.0, 12);
    t.ppsOffset = FixedText(a.ppsOffset, 3);
    t.leapSeconds = QString::number(a.leapSeconds);
    return t;
}

namespace {

void ShowTimeMark(Packet25_53Form& dialog, const TimeMarkAnswer& a) {
    const TimeMarkTexts t = FormatTimeMark(a);
    StringGrid& g = *dialog.StringGrid1;
    SetCellIf(g, 1, 1, t.time);
    g.SetCell(1, 2, t.week);
    SetCellIf(g, 1, 3, t.deviation);
    g.SetCell(1, 4, t.solution);
    g.setVisible(true);
    // The output is on; ticking the button from here sends nothing.
    dialog.RadioButton1->setChecked(true);
}

void ShowTimeScaleShift(Packet1E_74Form& dialog, const TimeScaleShiftAnswer& a, bool english) {
    const TimeScaleShiftTexts t = FormatTimeScaleShift(a, english);
    StringGrid& g = *dialog.StringGrid1;
    for (size_t i = 0; i < t.shifts.size(); ++i)
        SetCellIf(g, 1, 1 + static_cast<int>(i), t.shifts[i]);
    // The validity rows start at 6 because the five shifts occupy rows 1 to 5. The two numbers
    // must change together if the count of shifts does.
    for (size_t i = 0; i < t.validity.size(); ++i)
        g.SetCell(1, 6 + static_cast<int>(i), t.validity[i]);
    g.setVisible(true);
}

void ShowTimeFreqLink(Packet1F_72Form& dialog, const TimeFrequencyAnswer& a) {
    const TimeFrequencyTexts t = FormatTimeFrequency(a);
    StringGrid& g = *dialog.StringGrid1;
    SetCellIf(g, 1, 1, t.timeOfWeek);
    g.SetCell(1, 2, t.week);
    SetCellIf(g, 1, 3, t.scale);
    SetCellIf(g, 1, 4, t.frequencyShift);
    SetCellIf(g, 1, 5, t.ppsOffset);
    g.SetCell(1, 6, t.leapSeconds);
    g.setVisible(true);
}

} // namespace

void InstallTimeScaleAnswers(BinrDecoder& decoder, const TimeScaleDialogs& dialogs) {
    // The addresses are those of the forms, not of the struct that refers to them. The caller's
    // TimeScaleDialogs may therefore be temporary, while the forms must outlive the handlers.
    Packet25_53Form* mark = &dialogs.timeMark;
    Packet1E_74Form* shifts = &dialogs.shifts;
    Packet1F_72Form* tf = &dialogs.timeFrequency;
    decoder.OnAnswer(0x53, [mark](const Answer& a) { ShowTimeMark(*mark, ParseTimeMark(a.data)); });
    // The language is read when an answer arrives, so a change of language shows from the next
    // answer on.
    decoder.OnAnswer(0x74, [shifts](const Answer& a) {
        ShowTimeScaleShift(*shifts, ParseTimeScaleShift(a.data), a.main.Mode.LanguageEnglish == 1);
    });
    decoder.OnAnswer(0x72,
                     [tf](const Answer& a) { ShowTimeFreqLink(*tf, ParseTimeFrequency(a.data)); });
}

} // namespace zc
