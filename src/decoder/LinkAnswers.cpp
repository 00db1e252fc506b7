/*
 * Handles four answers that concern the link and the receiver's identity. Their handlers parse the
 * data into a plain struct where the content matters, and a Show function then writes the dialog
 * and the main window. Two answers can reach beyond display: port settings may move our own link
 * to a new rate and protocol, and a connection test answer may end a running rate search. The
 * version answer takes one of two paths, depending on whether the startup queries are done.
 */
#include "decoder/LinkAnswers.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/CPModuleMainForm.h"
#include "core/Settings.h"
#include "decoder/AnswerText.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/Packet0b_50.h"
#include "dialogs/Packet1b_70.h"
#include "dialogs/Packet21_60.h"
#include "dialogs/Packet26_54.h"
#include "platform/Cp1251.h"
#include "platform/Messages.h"
#include "ui/Texts.h"

namespace zc {

namespace {

constexpr size_t kTextField = 21;
// The port dialog's protocol list in BINR mode has seven items; these two switch our link.
constexpr int kBinrProtocolItems = 7;
constexpr int kProtocolItemNmea = 2;
constexpr int kProtocolItemBinr = 4;

// Copies a text into a scratch buffer of its own size: at most its size, zero-filled after the
// text, so a text that fills the buffer has no terminator and never runs past it.
void CopyToScratch(std::vector<char>& buffer, const std::string& text) {
    // The buffer grows to the field size when it is smaller and never shrinks, so a longer one
    // keeps its length.
    if (buffer.size() < kTextField)
        buffer.resize(kTextField);
    // Clearing the whole buffer first removes the tail of a longer earlier text.
    std::fill(buffer.begin(), buffer.end(), '\0');
    std::copy_n(text.begin(), std::min(text.size(), buffer.size()), buffer.begin());
}

void ShowPortSettings(ComPortModuleForm& main, Packet0b_50Form& dialog,
                      const PortSettingsAnswer& a) {
    dialog.Panel1->setVisible(true);
    dialog.LabeledEdit1->setText(QString::number(a.port));
    dialog.LabeledEdit2->setText(QString::number(a.baud));
    dialog.LabeledEdit3->setText(QString::number(a.protocol));
    // Unless ChangeSent is 1, the answer is only displayed and the link stays untouched.
    if (dialog.ChangeSent != 1)
        return;

    const bool english = main.Mode.LanguageEnglish == 1;
    const QString port = dialog.LabeledEdit1->text();
    TheMessages().show("OK",
                       english ? "COM" + port + " settings have been changed!"
                               : QString::fromUtf8("Настройки порта ") + "COM" + port +
                                     QString::fromUtf8(" изменены!"),
                       MsgIcon::None);
    // The selections of what was sent decide, not the port and protocol of the answer.
    if (dialog.ComboBoxPort->currentIndex() != 0)
        return;
    // Checked before the link is stopped, so an unusable rate leaves it running with its old
    // settings.
    const std::optional<int32_t> baud = RetargetBaud(a.baud);
    if (!baud)
        return;

    // From here on the function must run through to RestartLinkLater: a return in between would
    // leave the link stopped with its settings half changed.
    main.StopAfterPortChange();
    main.Settings.BaudRate = *baud;
    main.StringGridMainF->SetCell(0, 2, dialog.LabeledEdit2->text());
    // The item indexes below hold only for the seven-item list. With another list, or another item
    // selected, the rate alone changes and the protocol stays.
    if (auto* protocol = dialog.findChild<QComboBox*>("ComboBoxProtocol");
        protocol && protocol->count() == kBinrProtocolItems) {
        if (protocol->currentIndex() == kProtocolItemNmea) {
            main.Settings.Protocol = 0;
            main.Settings.Parity = 0;
            main.Settings.ParityOff = 0;
            SettingsForm::ProtocolIsNmea = 1;
            main.StringGridMainF->SetCell(0, 3, "NMEA");
        } else if (protocol->currentIndex() == kProtocolItemBinr) {
            main.Settings.Protocol = 1;
            // ParityOff at 1 keeps Parity at 0; with any other value BINR sets it to 1. Unlike the
            // NMEA branch, this one leaves ParityOff as it is.
            main.Settings.Parity = main.Settings.ParityOff == 1 ? 0 : 1;
            SettingsForm::ProtocolIsNmea = 0;
            main.StringGridMainF->SetCell(0, 3, "BINR");
        }
    }
    main.ApplyLayoutAndLanguage();
    main.RestartLinkLater();
}

void ShowVersion(ComPortModuleForm& main, Packet1b_70Form& dialog, const VersionAnswer& v) {
    // Once the startup queries are done, the answer opens the dialog and fills it completely.
    // Before that, only the receiver id and the channel count are taken, and EquipmentNumber and
    // VersionText2 keep their values.
    if (main.Conn.StartupQueriesDone == 1) {
        dialog.ShowForm();
        main.Data.ChannelCount = v.channels;
        StringGrid& g = *dialog.StringGrid1;
        g.SetCell(1, 0, QString::number(v.channels));
        g.SetCell(1, 1, FromCp1251(v.receiverId));
        g.SetCell(1, 2, QString::number(v.code));
        main.Data.EquipmentNumber = v.code;
        g.SetCell(1, 3, FromCp1251(v.softwareRevision));
        g.SetCell(1, 4, QString::number(v.reserved1));
        g.SetCell(1, 5, FromCp1251(v.reservedText));
        g.SetCell(1, 6, QString::number(v.reserved2));
        // The scratch buffers receive the raw code page 1251 bytes; only the grid texts are
        // converted.
        CopyToScratch(main.Data.VersionText1, v.receiverId);
        CopyToScratch(main.Data.VersionText2, v.reservedText);
        return;
    }
    CopyToScratch(main.Data.VersionText1, v.receiverId);
    main.StringGridMain->SetCell(7, 0, FromCp1251(v.receiverId));
    main.StringGridMain->SetCell(7, 1, QString::number(v.channels));
    main.Data.ChannelCount = v.channels;
}

void ShowSatCountAndDops(ComPortModuleForm& main, Packet21_60Form& dialog,
                         RepaintCoalescer& display, const DopsAnswer& a) {
    const DopsTexts t = FormatDops(a, main.Mode.LanguageEnglish == 1);
    StringGrid& g = *dialog.StringGrid1;
    // Both grids are held before the first cell is written, because a change made earlier would be
    // reported to the view at once. The cells take their values immediately; only the repaint
    // waits for the flush.
    display.Hold(g);
    display.Hold(*main.StringGridMain);
    g.SetCell(1, 1, t.gpsUsed);
    g.SetCell(1, 2, t.glonassUsed);
    SetCellIf(g, 1, 3, t.hdop);
    SetCellIf(g, 1, 4, t.vdop);
    SetCellIf(g, 1, 5, t.pdop);
    // This dialog's box is never ticked by an answer: the flag is cleared only.
    dialog.Periodic->AnswerAccepted();
    main.StringGridMain->SetCell(7, 2, t.satellites);
}

} // namespace

PortSettingsAnswer ParsePortSettings(const FrameView& d) {
    // Six bytes without padding: the port at 0, the rate at 1 to 4, the protocol at 5.
    return {d.U8(0), d.U32(1), d.U8(5)};
}

std::optional<int32_t> RetargetBaud(uint32_t baud) {
    // The comparison is made unsigned and before the cast: 2147483648 is refused here, where a
    // cast would turn it negative.
    if (baud == 0 || baud > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(baud);
}

VersionAnswer ParseVersion(const FrameView& d) {
    VersionAnswer v;
    v.channels = d.U8(0);
    // Each 21-byte text ends where the next number begins: 1 + 21 = 22, 26 + 21 = 47 and 51 + 21 =
    // 72. Changing the field width would break these offsets.
    v.receiverId = d.Text(1, kTextField);
    v.code = d.U32(22);
    v.softwareRevision = d.Text(26, kTextField);
    v.reserved1 = d.U32(47);
    v.reservedText = d.Text(51, kTextField);
    v.reserved2 = d.U32(72);
    return v;
}

DopsAnswer ParseDops(const FrameView& d) {
    return {d.U8(0), d.U8(1), d.F32(2), d.F32(6)};
}

DopsTexts FormatDops(const DopsAnswer& a, bool english) {
    DopsTexts t;
    t.gpsUsed = QString::number(a.gpsUsed);
    t.glonassUsed = QString::number(a.glonassUsed);
    t.hdop = FixedText(a.hdop, 2);
    t.vdop = FixedText(a.vdop, 2);
    // Squaring in double keeps large single-precision values from overflowing. HDOP 1.2 and VDOP
    // 0.9 give sqrt(1.44 + 0.81) = 1.5; a NaN in either one makes PDOP a NaN too.
    const double h = a.hdop, v = a.vdop;
    t.pdop = FixedText(static_cast<float>(std::sqrt(h * h + v * v)), 2);
    t.satellites = QString::number(a.gpsUsed) + " GPS + " + QString::number(a.glonassUsed) +
                   Tr(english, " ГЛН", " GLN");
    return t;
}

void InstallLinkAnswers(BinrDecoder& decoder, ComPortModuleForm& main,
                        const LinkAnswerForms& forms) {
    // The handlers keep pointers to the forms themselves, not to the struct of references, so the
    // struct may be a temporary while the forms must outlive the handlers' use.
    ComPortModuleForm* m = &main;
    Packet0b_50Form* port = &forms.portSettings;
    Packet26_54Form* test = &forms.connectionTest;
    Packet1b_70Form* version = &forms.version;
    Packet21_60Form* dops = &forms.dops;

    decoder.OnAnswer(0x50, [m, port](const Answer& a) {
        ShowPortSettings(*m, *port, ParsePortSettings(a.data));
    });
    decoder.OnAnswer(0x54, [m, test](const Answer&) {
        // The arrival alone counts, the data is not read. A running rate search takes the answer
        // for itself, so the test dialog opens only when no search is active.
        if (m->Conn.AutoBaudRunning == 1)
            m->AutoBaudFound(true); // ends the framer's pass over this chunk
        else
            test->ShowForm();
    });
    RepaintCoalescer* display = &decoder.Display();
    decoder.OnAnswer(0x60, [m, dops, display](const Answer& a) {
        ShowSatCountAndDops(*m, *dops, *display, ParseDops(a.data));
    });
    decoder.OnAnswer(
        0x70, [m, version](const Answer& a) { ShowVersion(*m, *version, ParseVersion(a.data)); });
}

} // namespace zc
