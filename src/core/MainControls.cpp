// The main window as the operator's switchboard: the two request lists, the twelve boxes, the
// buttons, the end of an ephemeris download and the caption clicks.
#include <QCoreApplication>

#include "core/CPModuleMainForm.h"
#include "ui/Texts.h"
#include "core/MainLayout.h"
#include "core/Settings.h"
#include "platform/Messages.h"

namespace zc {

namespace {

// The dialogs of CheckListBox2, by item index.
const char* const kDialogRows[28] = {
    "Packet0b_50Form",   "Packet0d_51Form",     "Packet12_47Form",     "Packet13_41Form",
    "Packet17_42Form",   "Packet18_4849Form",   "Packet19_49Form",     "Packet1E_74Form",
    "Packet1F_72Form",   "Packet20_40Form",     "Packet21_60Form",     "Packet23_46Form",
    "Packet24_52Form",   "Packet25_53Form",     "Packet27_88Form",     "Packet32_89Form",
    "Packet37_8441Form", "Packet38_85Form",     "Packet39_87Form",     "PacketD4_E4Form",
    "Packet2A_4AForm",   "Packet2B_4BForm",     "Packet5C_5DForm",     "Packet35_93Form",
    "Packet30_44Form",   "Packet31_61Form",     "Packet1C1D_730F_55Form", "PacketDB_EBForm"};
constexpr int kShownToFrontRow = 22;

// The dialogs of CheckListBox1 in NMEA mode, by row of its table.
const char* const kNmeaRows[4] = {"Packet0b_50Form", "ProfferPKON1Form", "ProfferProizvolForm",
                                  "ProfferPORZCForm"};

// The dialogs of the boxes: BINR and NMEA (null where the box opens no dialog).
const char* const kBoxDialogs[13][2] = {
    {nullptr, nullptr},
    {"PacketD0Form", "ProfferPORZP_TForm"},
    {"PacketD1B4_C4Form", "ProfferMSKForm"},
    {"PacketD3_E3Form", "ProfferCRMSSForm"},
    {"Packet16_56Form", "ProfferPORZP_MForm"},
    {"PacketD6_E6Form", "ProfferPORZP_SForm"},
    {"Packeta0_a1TabForm", "Packeta0_a1TabForm"},
    {"UserPacketForm", "LOG_WndForm"},
    {nullptr, nullptr},
    {"Packet9c_9dForm", "Packet9c_9dForm"},
    {"PacketEA_DAForm", "PacketEA_DAForm"},
    {"PacketB1_C1Form", "PacketB1_C1Form"},
    {"PacketDD_EDForm", "PacketDD_EDForm"}};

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
            switch (r) {
            case 0:
                ticked ? ShowDialog("Packet11_43Form") : CloseDialog("Packet11_43Form");
                break;
            case 1:
                if (ticked) {
                    SendTemplate(Templates.Template1B, 4);
                    ShowDialog("Packet1b_70Form");
                } else {
                    CloseDialog("Packet1b_70Form");
                }
                break;
            case 2:
                // The connection test's dialog is shown by its answer.
                ticked ? SendTemplate(Templates.Template26, 4) : CloseDialog("Packet26_54Form");
                break;
            case 3:
                ticked ? ShowDialog("Packeta2_a3Form") : CloseDialog("Packeta2_a3Form");
                break;
            case 4:
                ticked ? ShowDialog("PacketB2_C2Form") : CloseDialog("PacketB2_C2Form");
                break;
            case 5:
                ticked ? ShowDialog("PacketD7_E7Form") : CloseDialog("PacketD7_E7Form");
                break;
            }
        }
        return;
    }
    for (int r = 0; r < 4; ++r) {
        const RequestListEntry& row = NmeaRequestRows[r];
        if (!row.Present) continue;
        CheckListBox1->Checked(row.ListIndex) ? ShowDialog(kNmeaRows[r])
                                              : CloseDialog(kNmeaRows[r]);
    }
}

void ComPortModuleForm::CheckListBox2ClickCheck() {
    for (int r = 0; r < 28; ++r) {
        if (CheckListBox2->Checked(r)) {
            if (r == kShownToFrontRow)
                ShowDialog(kDialogRows[r]);
            else
                MakeVisible(kDialogRows[r], true);
            continue;
        }
        if (r == 0 && host_) host_->ClearPortChangeSent();
        CloseDialog(kDialogRows[r]);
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
    const char* dialog = kBoxDialogs[n][SettingsForm::ProtocolIsNmea ? 1 : 0];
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
