// The main window as the operator's switchboard: the two request lists, the twelve boxes, the
// buttons, the end of an ephemeris download and the caption clicks.
#include <QCoreApplication>

#include "core/CPModuleMainForm.h"
#include "ui/Texts.h"
#include "core/MainLayout.h"
#include "core/Settings.h"
#include "platform/Messages.h"
#include "ui/DialogOpeners.h"

namespace zc {

namespace {

// The rows of CheckListBox2.
constexpr int kDialogListRows = 28;
// The row of CheckListBox2 whose dialog is shown (brought to the front), not just made visible.
constexpr int kShownToFrontRow = 22;
// The LOG window, the main window's own, which CheckBox7 opens in NMEA.
const char* const kLogWindow = "LOG_WndForm";

// The dialog that a row or box opens in the link's protocol, as the catalogue says.
const char* OpenedBy(OpenerKind kind, int index) {
    return DialogOpenedBy(kind, index, SettingsForm::ProtocolIsNmea != 0);
}

// The buttons of the ephemeris dialog that the end of a download enables again.
const char* const kEphemerisButtons[] = {"Button_Zapr", "BitBtn_Zapis", "BitBtnZagrFromFile",
                                         "BitBtn_Zagr"};

}  // namespace

// ---- Dialogs by name -------------------------------------------------------------------------

Form* ComPortModuleForm::Dialog(const char* className) const {
    return host_ && className ? host_->FindForm(QString::fromLatin1(className)) : nullptr;
}

void ComPortModuleForm::ShowDialog(const char* className) {
    if (Form* f = Dialog(className)) f->ShowForm();
}

void ComPortModuleForm::MakeVisible(const char* className, bool visible) {
    if (Form* f = Dialog(className)) f->setVisible(visible);
}

void ComPortModuleForm::CloseDialog(const char* className) {
    if (Form* f = Dialog(className)) f->CloseForm();
}

void ComPortModuleForm::SendTemplate(const std::vector<uint8_t>& frame, size_t length) {
    // The templates exist from the first Start on; before it there is no link to send on.
    SendBinrPacket(frame, length);
}

// ---- The request lists -----------------------------------------------------------------------

void ComPortModuleForm::CheckListBox1ClickCheck() {
    if (!SettingsForm::ProtocolIsNmea) {
        for (int r = 0; r < 6; ++r) {
            const RequestListEntry& row = BinrRequestRows[r];
            if (!row.Present) continue;
            const bool ticked = CheckListBox1->Checked(row.ListIndex);
            const char* dialog = OpenedBy(OpenerKind::List1, r);
            switch (r) {
            case 1:
                if (ticked) {
                    SendTemplate(Templates.Template1B, 4);
                    ShowDialog(dialog);
                } else {
                    CloseDialog(dialog);
                }
                break;
            case 2:
                // The connection test's dialog is shown by its answer.
                ticked ? SendTemplate(Templates.Template26, 4) : CloseDialog(dialog);
                break;
            default:
                ticked ? ShowDialog(dialog) : CloseDialog(dialog);
                break;
            }
        }
        return;
    }
    for (int r = 0; r < 4; ++r) {
        const RequestListEntry& row = NmeaRequestRows[r];
        if (!row.Present) continue;
        const char* dialog = OpenedBy(OpenerKind::List1, r);
        CheckListBox1->Checked(row.ListIndex) ? ShowDialog(dialog) : CloseDialog(dialog);
    }
}

void ComPortModuleForm::CheckListBox2ClickCheck() {
    for (int r = 0; r < kDialogListRows; ++r) {
        const char* dialog = DialogOpenedBy(OpenerKind::List2, r, false);
        if (CheckListBox2->Checked(r)) {
            if (r == kShownToFrontRow)
                ShowDialog(dialog);
            else
                MakeVisible(dialog, true);
            continue;
        }
        if (r == 0 && host_) host_->ClearPortChangeSent();
        CloseDialog(dialog);
    }
}

// ---- The boxes -------------------------------------------------------------------------------

void ComPortModuleForm::CheckBoxClick(int n) {
    if (n < 1 || n > 12) return;
    const bool ticked = CheckBox[n]->isChecked();
    if (n == 8) {
        GroupBox1->setVisible(ticked);
        GroupBox1->setEnabled(ticked);
        return;
    }
    const char* dialog = n == 7 && SettingsForm::ProtocolIsNmea ? kLogWindow
                                                                : OpenedBy(OpenerKind::Box, n);
    if (ticked) {
        if (n == 12)
            ShowDialog(dialog);
        else
            MakeVisible(dialog, true);
        return;
    }
    if (n == 11) {
        MakeVisible(dialog, false);  // hidden without its close handler
        return;
    }
    CloseDialog(dialog);
    if (n == 7 && !SettingsForm::ProtocolIsNmea) MakeVisible("UserPacketOtvetForm", false);
}

// ---- The buttons -----------------------------------------------------------------------------

void ComPortModuleForm::BitBtn1Click() {
    const bool en = Mode.LanguageEnglish == 1;
    const MsgAnswer a = TheMessages().show(
        "Warning!",
        Tr(en, "Отменить все запросы на передачу?", "Cancel all response packets?"),
        MsgIcon::Question, MsgButtons::YesNo);
    if (a == MsgAnswer::Yes) SendTemplate(Templates.Template0E, 4);
}

void ComPortModuleForm::BitBtn2Click() { MakeVisible("Packet01Form", true); }

void ComPortModuleForm::BitBtn_AboutClick() { ShowDialog("Form_About"); }

// ---- The end of an ephemeris download --------------------------------------------------------

void ComPortModuleForm::Timer1Timer() {
    Timer1->setInterval(0);
    Form* ephemeris = Dialog("Packet19_49Form");
    if (!ephemeris || !ephemeris->isVisible()) return;
    SendRequest(Templates.Template19, {0xFF, 0x00});
    const bool en = Mode.LanguageEnglish == 1;
    TheMessages().show(
        "OK", Tr(en, "Прием эфемеридной информации закончен", "Ephemeris download completed"),
        MsgIcon::None, MsgButtons::Ok);
    for (const char* name : kEphemerisButtons)
        if (auto* b = ephemeris->findChild<QWidget*>(QString::fromLatin1(name)))
            b->setEnabled(true);
}

// ---- The baud cell during the search ---------------------------------------------------------

bool ComPortModuleForm::StringGridMainFDrawCell(QPainter& p, int column, int row,
                                                const QRect& rect) {
    if (column != 0 || row != 2 || !Conn.AutoBaudRunning) return false;
    p.fillRect(rect, StringGridMainF->palette().brush(QPalette::Active, QPalette::Base));
    StringGridMainF->DrawCellText(p, rect, StringGridMainF->Cell(0, 2), Qt::red);
    return true;
}

// ---- Caption clicks --------------------------------------------------------------------------

void ComPortModuleForm::FormClick() {
    if (FormTag != 0) return;
    FormTag = 1;
    setWindowTitle(windowTitle() +
                   QString(" ID = %1").arg(QCoreApplication::applicationPid(), 0, 16).toUpper());
}

void ComPortModuleForm::FormDblClick() {
    setWindowTitle(QStringLiteral("Zorvik Control_T - ver. ") + kVersionMajor + "." +
                   kVersionMinor + (Mode.RestrictedMode == 1 ? " (demo)" : ""));
    FormTag = 0;
}

}  // namespace zc
