/*
 * Fills the controls of the extended preferences dialog from an 0xE7 answer. The installed handler
 * passes the data view to one switch on the first data byte, and the chosen case reads its value
 * at fixed offsets behind that byte. Nothing is kept here between answers: the dialog's controls
 * hold the result. Reads go through the bounds-checked view, so a short answer gives zeros for the
 * missing fields.
 */
#include "decoder/ExtraParameters.h"

#include <QTextCursor>

#include <cmath>

#include "core/CPModuleMainForm.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/PacketD7_E7.h"
#include "ui/Texts.h"

namespace zc {

namespace {

// Index k names bit k of the mask, here and in the two lists below, so inserting or reordering a
// name moves the captions to other bits. For example, the GPS mask 0x05 has bits 0 and 2 set and
// blackens "GPS L1" and "GPS L2C-L".
const char* const kGpsSignals[] = {"GPS L1", "GPS L2C-M", "GPS L2C-L", "GPS L5 I", "GPS L5 Q"};
const char* const kGlonassSignals[] = {"GLN L1",    "GLN L1 PC", "GLN L2",
                                       "GLN L2 PC", "GLN L3 D",  "GLN L3 P"};
const char* const kGalileoSignals[] = {"GAL E1 D",  "GAL E1 P",  "GAL E5a D",
                                       "GAL E5a P", "GAL E5b D", "GAL E5b P"};

// One line per signal in bit order, black when its bit is set; the first line in view.
template <size_t N> void WriteSignalLines(QTextEdit& edit, const char* const (&names)[N], uint8_t mask) {
    // A cleared document still has one empty block. The first name goes into it, so a block is
    // inserted only from the second name on; otherwise the list would begin with a blank line.
    edit.clear();
    QTextCursor c(edit.document());
    for (size_t k = 0; k < N; ++k) {
        QTextCharFormat f;
        f.setForeground((mask >> k) & 1 ? QColor(Qt::black) : kInactiveCaption);
        if (k > 0)
            c.insertBlock();
        c.setBlockCharFormat(f);
        c.insertText(QString::fromLatin1(names[k]), f);
    }
    // The writing cursor ends behind the last name, so a new one, which starts at position 0, is
    // used to bring the top back into view.
    QTextCursor start(edit.document());
    edit.setTextCursor(start);
    edit.ensureCursorVisible();
}

QString Num(int64_t v) {
    return QString::number(v);
}

// The nanoseconds of a cable delay in milliseconds, rounded half away from zero; none for a
// product that is no finite number.
std::optional<QString> CableDelayText(double ms) {
    const double ns = ms * 1000000.0;
    // The product is tested, not the argument, because a huge finite delay can overflow to
    // infinity in the multiplication.
    if (!std::isfinite(ns))
        return std::nullopt;
    // Adding or subtracting one half before cutting keeps both signs symmetric: 12.5 gives
    // floor(13.0) = 13 and -12.5 gives ceil(-13.0) = -13.
    return QString::number(ns > 0 ? std::floor(ns + 0.5) : std::ceil(ns - 0.5), 'f', 0);
}

// Fields follow the id without padding: id 5, for example, has single bytes at 1 and 2 and a
// 32-bit number at 3. An id without a case changes no control.
void ShowExtraParameters(ComPortModuleForm& main, PacketD7_E7Form& f, const FrameView& d) {
    const bool english = main.Mode.LanguageEnglish == 1;
    switch (d.U8(0)) {
    case 1:
        f.LabeledEdit7->setText(QString::asprintf("%.1f", double(d.F32(1))));
        f.LabeledEdit7->show();
        break;
    case 2:
        f.LabeledEdit8->setText(Num(d.U8(1)));
        break;
    case 3:
        f.LabeledEdit9->setText(Num(d.U16(1)));
        break;
    case 4:
        f.Panel3->show();
        f.LabeledEdit10->setText(Num(d.U8(1)));
        f.LabeledEdit11->setText(Num(d.U8(2)));
        break;
    case 5:
        f.Panel4->show();
        // Hexadecimal without prefix or leading zero: 171 is shown as "AB" and 10 as "A".
        f.LabeledEdit12->setText(QString::number(d.U8(1), 16).toUpper());
        f.LabeledEdit13->setText(Num(d.U8(2)));
        f.LabeledEdit14->setText(Num(d.U32(3)));
        break;
    case 6:
        if (const std::optional<QString> t = CableDelayText(d.F64(1)))
            f.Edit2->setText(*t);
        break;
    case 7: {
        const uint16_t w = d.U16(1);
        f.Panel9->show();
        // Bits 2 and 3 work the other way round from bit 0: set means disabled. The word 0x0005
        // therefore reads on, Robust, dis, en.
        f.Edit3->setText(w & 1 ? Tr(english, "Вкл", "on") : Tr(english, "Выкл", "off"));
        f.Edit4->setText(w & 2 ? "FDE" : "Robust");
        f.Edit5->setText(w & 4 ? Tr(english, "Зап", "dis") : Tr(english, "Раз", "en"));
        f.Edit6->setText(w & 8 ? Tr(english, "Запр", "dis") : Tr(english, "Разр", "en"));
        break;
    }
    case 8: {
        const uint16_t w = d.U16(1);
        f.GroupBox11->show();
        // The box numbers do not follow the bit order, and bits 3, 6 to 8 and 10 to 15 are
        // ignored. The word 0x0201 ticks CheckBox6 and CheckBox12 and clears the other four.
        f.CheckBox6->setChecked(w & 0x001);
        f.CheckBox5->setChecked(w & 0x002);
        f.CheckBox4->setChecked(w & 0x004);
        f.CheckBox10->setChecked(w & 0x010);
        f.CheckBox11->setChecked(w & 0x020);
        f.CheckBox12->setChecked(w & 0x200);
        break;
    }
    case 9:
        f.Panel11->show();
        f.LabeledEdit23->setText(Num(d.U8(1)));
        f.LabeledEdit24->setText(Num(d.U8(2)));
        f.LabeledEdit25->setText(Num(d.U8(3)));
        break;
    case 10:
        f.Edit7->show();
        f.Edit7->setText(d.U8(1) != 0 ? Tr(english, "узкостробовый", "Narrow")
                                      : Tr(english, "уровневый", "Wide"));
        break;
    case 11:
        f.eSBAS0out->show();
        f.eSBAS0out->setText(Num(d.U8(1)));
        break;
    case 14:
        // Bit b goes to first index b + 1, so 0x81 writes "1" at 1 and 8 and "0" between them.
        for (int b = 0; b < 8; ++b)
            f.StringGrid2->SetCell(b + 1, 1, (d.U8(1) >> b) & 1 ? "1" : "0");
        f.LabeledEdit15->setText(Num(d.U8(2)));
        break;
    case 15: {
        f.LabeledEdit16->setText(d.U8(1) == 1 ? Tr(english, "Разрешить", "Enable")
                                              : Tr(english, "Запретить", "Disable"));
        const uint32_t mask = d.U32(2);
        // Number k is bit k - 1. Numbers 1 to 16 use second index 1, and 17 to 32 start again at
        // first index 1 with second index 3: number 20 is bit 19 and lands in cell (4, 3).
        for (int k = 1; k <= 32; ++k)
            f.StringGrid4->SetCell(k <= 16 ? k : k - 16, k <= 16 ? 1 : 3,
                                   (mask >> (k - 1)) & 1 ? "1" : "0");
        break;
    }
    case 16:
        f.LabeledEdit6->setText(QString::asprintf("%.8f", d.F64(1)));
        break;
    case 17:
        WriteSignalLines(*f.RichEdit1, kGpsSignals, d.U8(1));
        break;
    case 18:
        WriteSignalLines(*f.RichEdit2, kGlonassSignals, d.U8(1));
        break;
    case 19:
        WriteSignalLines(*f.RichEdit3, kGalileoSignals, d.U8(1));
        break;
    case 100:
        f.ShowPanel12();
        f.LabeledEdit26->setText(Num(d.U16(1)));
        f.LabeledEdit27->setText(Num(d.U8(3)));
        f.LabeledEdit28->setText(Num(d.U8(4)));
        f.LabeledEdit29->setText(Num(d.U8(5)));
        f.LabeledEdit30->setText(Num(d.U8(6)));
        break;
    default:
        break;
    }
}

} // namespace

void InstallExtraParametersAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                                  PacketD7_E7Form& dialog) {
    // The handlers keep these addresses, so both forms must exist for as long as the decoder can
    // call them.
    ComPortModuleForm* m = &main;
    PacketD7_E7Form* d = &dialog;
    decoder.OnAnswer(0xE7, [m, d](const Answer& a) {
        ShowExtraParameters(*m, *d, a.data);
        // Set after the controls are written, so whoever sees the flag finds the new values in
        // place.
        d->AnswerReceived = 1;
    });
    decoder.OnRejected(0xE7, [d](const ReceivedFrame&) { d->AnswerReceived = 1; });
    decoder.OnIgnored(0xE7, [d](const ReceivedFrame&) { d->AnswerReceived = 1; });
}

} // namespace zc
