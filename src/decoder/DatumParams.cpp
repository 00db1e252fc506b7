/*
 * A 0xA3 answer passes through three steps: bytes become DatumParams, those become texts, and the
 * texts go to the dialog. The full flag, set from the length while parsing, is carried through
 * both structures and decides whether values and name are handled at all.
 */
#include "decoder/DatumParams.h"

#include "decoder/AnswerText.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/Packeta2_a3.h"
#include "platform/Cp1251.h"

namespace zc {

namespace {

void ShowDatumParams(Packeta2_a3Form& dialog, const DatumTexts& t) {
    dialog.LabeledEdit3->setText(t.number);
    StringGrid& g = *dialog.StringGrid3;
    if (!t.full) {
        // The number alone: the values go, the name and the group stay as they are.
        for (size_t k = 0; k < kDatumValueCount; ++k)
            g.SetCell(1, static_cast<int>(k) + 1, QString());
        return;
    }
    // Frame order is row order, with values[0] in row 1 because row 0 is left alone.
    for (size_t k = 0; k < kDatumValueCount; ++k)
        SetCellIf(g, 1, static_cast<int>(k) + 1, t.values[k]);
    dialog.LabeledEdit1->setText(t.name);
    dialog.GroupBox2->setVisible(true);
}

} // namespace

DatumParams ParseDatumParams(const FrameView& d) {
    DatumParams p;
    p.number = d.U8(0);
    // This test must come before the reads below, which would otherwise run past a one-byte
    // answer.
    p.full = d.size() >= kDatumFullBytes;
    if (!p.full)
        return p;
    // The floats are packed without gaps, so values[2] starts 8 bytes after kDatumValuesAt.
    for (size_t k = 0; k < kDatumValueCount; ++k)
        p.values[k] = d.F32(kDatumValuesAt + 4 * k);
    p.name = FromCp1251(d.Text(kDatumNameAt, kDatumNameBytes));
    return p;
}

DatumTexts FormatDatumParams(const DatumParams& p) {
    DatumTexts t;
    t.number = QString::number(p.number);
    t.full = p.full;
    if (!p.full)
        return t;
    for (size_t k = 0; k < kDatumValueCount; ++k)
        t.values[k] = FixedText(p.values[k], 6);
    t.name = p.name;
    return t;
}

void InstallDatumAnswer(BinrDecoder& decoder, Packeta2_a3Form& dialog) {
    Packeta2_a3Form* d = &dialog;
    decoder.OnAnswer(0xA3, [d](const Answer& a) {
        ShowDatumParams(*d, FormatDatumParams(ParseDatumParams(a.data)));
    });
}

} // namespace zc
