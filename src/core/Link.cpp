// The life of a connection: Start and Stop, the receive dispatcher with the LOG file, the
// automatic baud search and the connection workers. Every wait runs on the scheduler; a worker
// of an earlier connection does nothing.
#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include "core/CPModuleMainForm.h"
#include "ui/Texts.h"
#include "core/Settings.h"
#include "platform/Messages.h"

namespace zc {

namespace {

const char* const kStopTitle = "Zorvik_Ctrl  - STOP";
// What the probe writes after the head "$GPGPQ," of its NMEA query.
constexpr char kNmeaProbeQuery[] = "PORZE*2F\r\n";
// sizeof counts the terminating NUL, so 1 is taken off: five letters, "*", two checksum digits and
// CR LF make 10 characters. With the 7 of the head, the whole query is 17 bytes.
constexpr size_t kNmeaProbeQueryLength = sizeof kNmeaProbeQuery - 1;
constexpr size_t kNmeaProbeHeadLength = 7;

// The system's texts for a device that went away say no more than that the port was lost.
bool SaysMoreThanLost(const QString& reason) {
    if (reason.trimmed().isEmpty()) return false;
    // Only the text of the error arrives here, so it is matched whole against strerror's text for
    // the same codes. "Input/output error" alone adds nothing and is left out, while "Permission
    // denied", or one of these texts with a prefix, counts as saying more.
    for (int e : {ENOTTY, EIO, ENXIO, ENODEV})
        if (reason == QString::fromLocal8Bit(strerror(e))) return false;
    return true;
}

// The dialogs that Stop closes, in order (the first group before the lists are unticked).
const char* const kClosedFirst[] = {"Packet5C_5DForm", "Packet9c_9dForm",  "Packet35_93Form",
                                    "Packet30_44Form", "Packet31_61Form",
                                    "Packet1C1D_730F_55Form"};
const char* const kClosedThen[] = {
    "Packet01Form",        "Packet0b_50Form",     "Packet0d_51Form",    "Packet11_43Form",
    "Packet12_47Form",     "Packet13_41Form",     "Packet16_56Form",    "Packet17_42Form",
    "Packet18_4849Form",   "Packet19_49Form",     "Packet1b_70Form",    "Packet1E_74Form",
    "Packet1F_72Form",     "Packet20_40Form",     "Packet21_60Form",    "Packet23_46Form",
    "Packet24_52Form",     "Packet25_53Form",     "Packet26_54Form",    "Packet27_88Form",
    "Packet2A_4AForm",     "Packet2B_4BForm",     "Packet32_89Form",    "Packet37_8441Form",
    "Packet38_85Form",     "Packet39_87Form",     "Packeta0_a1TabForm", "Packeta2_a3Form",
    "PacketB1_C1Form",     "PacketB2_C2Form",     "PacketD0Form",       "PacketEA_DAForm",
    "PacketDB_EBForm",     "PacketD1B4_C4Form",   "PacketD3_E3Form",    "PacketD4_E4Form",
    "PacketD6_E6Form",     "PacketD7_E7Form",     "ProfferPKON1Form",   "ProfferPORZCForm",
    "ProfferProizvolForm", "ProfferPONAVForm",    "LOG_WndForm",        "ProfferPORZP_TForm",
    "ProfferPORZP_MForm",  "ProfferCRMSSForm",    "ProfferMSKForm",     "ProfferPORZP_SForm",
    "SettingsForm",        "UserPacketForm",      "UserPacketOtvetForm"};
// The dialogs whose StringGrid1 StartLink blanks, so that rows from the previous connection do not
// pass for fresh data.
const char* const kChannelDialogs[] = {"Packet17_42Form", "Packet18_4849Form", "Packet39_87Form",
                                       "PacketD4_E4Form"};

}  // namespace

// Null when there is no host or the host does not find the dialog, so callers test the result. The
// static_cast checks nothing: it relies on the name lookup returning a form of that class.
SettingsForm* ComPortModuleForm::SettingsDialog() const {
    return host_ ? static_cast<SettingsForm*>(host_->FindForm("SettingsForm")) : nullptr;
}

// A dialog that is missing or not visible is skipped, so its CloseForm does not run on a stop that
// finds it already hidden.
void ComPortModuleForm::CloseFormNamed(const char* className) {
    if (!host_) return;
    if (Form* f = host_->FindForm(className); f && f->isVisible()) f->CloseForm();
}

// One filled cell is enough for false; an empty list gives true.
bool ComPortModuleForm::MainCellsEmpty(std::initializer_list<std::pair<int, int>> cells) const {
    for (auto [c, r] : cells)
        if (!StringGridMain->Cell(c, r).isEmpty()) return false;
    return true;
}

// ---- Start and Stop --------------------------------------------------------------------------

void ComPortModuleForm::Button_OpenClick() {
    // One button, three cases, tested in this order: a running search is cancelled, a stopped link
    // (ButtonOpenTag 0) is opened, and a running one is stopped. The search comes first because
    // ButtonOpenTag is still 0 while it runs, so the second case would open the port again.
    const bool en = Mode.LanguageEnglish == 1;
    if (Conn.AutoBaudRunning) {
        // The button stops a running search; it never opens the port a second time behind it.
        CancelAutoBaud();
        comm_->ClosePort();
        CloseLogFile();
        ButtonOpenTag = 0;
        Button_Open->setText(Tr(en, "Вкл", "Start"));
        SetApplicationTitle(kStopTitle);
        return;
    }
    if (ButtonOpenTag == 0) {
        // Loaded afresh for the connection, since DispatchReceived may have put the mode to 0
        // during the last one.
        Rx.CrcMode = Settings.CrcSetting;
        SetApplicationTitle("Zorvik_Ctrl  - " + Settings.PortName);
        logOpenFailedShown_ = false;
        // A rate of -1 stands for automatic. A cancelled or failed search puts -1 back, so the
        // next Start searches again, while a found rate stays in Settings.BaudRate and is opened
        // directly.
        if (Settings.BaudRate == -1) {
            StartAutoBaud();
            return;
        }
        if (comm_->OpenPort(Settings.PortName, Settings.BaudRate, Settings.Parity)) {
            StartLink();
        } else {
            TheMessages().show("Error",
                               Tr(en, "COM порт занят или недоступен!",
                                  "COM port is busy or nor available!"),
                               MsgIcon::Warning);
            SetApplicationTitle(kStopTitle);
        }
        return;
    }
    SetApplicationTitle(kStopTitle);
    CancelPortChange();  // the operator's Stop holds: no restart after a port change
    // The 200 ms before the stop let the last answers in; the button is busy meanwhile.
    Button_Open->setEnabled(false);
    const uint32_t gen = Conn.Generation;
    scheduler_->after(200, [this, gen] {
        if (gen != Conn.Generation) return;  // a newer connection owns the button
        Button_Open->setEnabled(true);
        // A failed connection check can stop the link during the 200 ms without changing the
        // generation, so the generation test above does not cover that case and the tag is looked
        // at too.
        if (ButtonOpenTag == 0) return;
        StopLink();
        ButtonOpenTag = 0;
    });
}

void ComPortModuleForm::Button_SettingsClick() {
    if (SettingsForm* s = SettingsDialog()) s->ShowForm();
}

void ComPortModuleForm::StartLink() {
    // Callbacks still waiting on the scheduler compare the generation they captured with this one
    // and drop out once it has moved on. It has to change before the check and the probe below are
    // scheduled, because they capture the new value.
    ++Conn.Generation;
    Button_Open->setEnabled(false);
    // The odd columns hold the answers that ProbePass and ConnectionCheckDone look for, such as
    // cells (1,0) and (7,2). They must be empty at this point, or values from the previous
    // connection would count as a reply on this one.
    for (int c = 1; c < StringGridMain->columnCount(); c += 2)
        for (int r = 0; r < StringGridMain->rowCount(); ++r) StringGridMain->SetCell(c, r, "");
    if (host_)
        for (const char* name : kChannelDialogs)
            if (Form* f = host_->FindForm(name))
                if (auto* g = f->findChild<StringGrid*>("StringGrid1"))
                    for (int r = 1; r < g->rowCount(); ++r)
                        for (int c = 0; c < g->columnCount(); ++c) g->SetCell(c, r, " ");

    check_ = {true, Conn.Generation, 0, 0};
    const uint32_t gen = Conn.Generation;
    // The probe normally finishes well before this: its fifth and last repeat goes out after about
    // 5 x 150 = 750 ms, which leaves more than a second for a late answer.
    check_.task = scheduler_->after(2000, [this, gen] {
        // Answers that wait behind a message box are judged with the rest, once processed.
        comm_->WhenIdle([this, gen] {
            if (check_.generation == gen && gen == Conn.Generation) ConnectionCheckDone();
        });
    });

    StringGridMainF->setVisible(true);
    StringGridMainF->setEnabled(true);
    CheckListBox1->setEnabled(true);
    CheckListBox2->setEnabled(true);
    GroupBox1->setEnabled(true);
    QPalette pal = GroupBox1->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    GroupBox1->setPalette(pal);
    for (int n = 1; n <= 12; ++n) CheckBox[n]->setEnabled(true);
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
    Button_Settings->setEnabled(false);
    // A request left at 1 would end the new probe at its first look, before it had repeated any
    // query.
    Conn.StopRequested = 0;

    // Done at the first start and not repeated while TemplatesAllocated holds, so later
    // connections keep the templates as the dialogs have changed them. It must come before the
    // queries below, which are built from these templates.
    if (!Templates.TemplatesAllocated) {
        Templates.Allocate();
        Rx.ReceiveChunk.fill(0);
        Rx.PacketBuffer.fill(0);
        Tx.SendBuffer.assign(kSendBufferSize, 0);
        Rx.NmeaLine.fill(0);
        Data.AllocateScratch();
    }
    Button_Open->setText(Tr(Mode.LanguageEnglish == 1, "Выкл", "Stop"));
    ButtonOpenTag = 1;
    ResetReceiveState();
    Rx.NmeaAssembling = 0;
    Rx.NmeaCrSeen = 0;

    if (!SettingsForm::ProtocolIsNmea) {
        Conn.StartupQueriesDone = 0;
        SendRequest(Templates.Template21, {0x01});
        SendRequest(Templates.Template27, {0x01});
        SendBinrPacket(Templates.Template1B, 4);
        StartProbe();
        // Asked for once, here; the probe's passes repeat the other three queries but not this
        // one. It still goes out ahead of the probe's first look, which waits for the scheduler.
        SendRequest(Templates.TemplateD6);
    } else {
        // Overwrites characters 7 to 16 of the template, which must therefore hold at least 17.
        // Nothing is sent yet: the query first goes to the port from ProbePass, 150 ms after the
        // probe's first look.
        std::copy(kNmeaProbeQuery, kNmeaProbeQuery + kNmeaProbeQueryLength,
                  Templates.NmeaTemplateGPGPQ.begin() + kNmeaProbeHeadLength);
        StartProbe();
    }
}

// Takes the window and the port back to the stopped state, but leaves ButtonOpenTag, the title,
// the enabling of Button_Open and Conn.Generation to the caller. A caller that forgets the tag
// leaves it at 1, and the next click is then taken as a Stop.
void ComPortModuleForm::StopLink() {
    const bool en = Mode.LanguageEnglish == 1;
    Image1->hide();
    Image2->hide();
    Conn.StopRequested = 0;
    for (const char* name : kClosedFirst) CloseFormNamed(name);
    CheckListBox1->UncheckAll();
    CheckListBox2->UncheckAll();
    for (const char* name : kClosedThen) CloseFormNamed(name);

    StringGridMainF->setEnabled(false);
    CheckListBox1->setEnabled(false);
    CheckListBox2->setEnabled(false);
    GroupBox1->setEnabled(false);
    for (int n = 1; n <= 7; ++n) CheckBox[n]->setEnabled(false);
    QPalette pal = GroupBox1->palette();
    pal.setColor(QPalette::WindowText, palette().color(QPalette::Disabled, QPalette::WindowText));
    GroupBox1->setPalette(pal);
    // Box 8 is unticked as well as disabled; for the other eleven this method changes no tick.
    CheckBox8->setChecked(false);
    CheckBox8->setEnabled(false);
    for (int n = 9; n <= 12; ++n) CheckBox[n]->setEnabled(false);
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);

    comm_->ClosePort();
    Button_Open->setText(Tr(en, "Вкл", "Start"));
    Button_Settings->setEnabled(true);
    CloseLogFile();
    logOpenFailedShown_ = false;
}

void ComPortModuleForm::CloseLogFile() {
    if (!logFile_) return;
    logFile_->close();
    // With the pointer empty, the next logged chunk opens the file anew in DispatchReceived.
    logFile_.reset();
}

// ---- Receiving -------------------------------------------------------------------------------

void ComPortModuleForm::DispatchReceived(const uint8_t* bytes, int count) {
    // Chunks that are still delivered after the port was closed are dropped here, before they
    // reach the log or the framer.
    if (!comm_->IsOpen() || count <= 0) return;
    count = std::min(count, kReceiveChunkSize);
    std::copy(bytes, bytes + count, Rx.ReceiveChunk.begin());

    SettingsForm* s = SettingsDialog();
    // The box is read for each chunk, so logging can begin in the middle of a connection.
    // Unticking it stops the writing but leaves the file open, and ticking it again continues the
    // same file.
    if (s && s->CheckBoxLOG->isChecked()) {
        if (!logFile_) {
            auto f = std::make_unique<QFile>(s->SaveDialog1FileName);
            // Truncate empties an existing file, so a later connection that logs under the same
            // name replaces the earlier log.
            if (f->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                logFile_ = std::move(f);
            } else if (!logOpenFailedShown_) {
                // Said once per connection; the chunks are still processed.
                logOpenFailedShown_ = true;
                // The flag is already set when the message opens, so a chunk dispatched while it
                // is on the screen finds it set and does not raise a second one.
                TheMessages().show(ApplicationTitle(),
                                   Tr(Mode.LanguageEnglish == 1, "Невозможно открыть файл",
                                      "Can't open file"),
                                   MsgIcon::None);
            }
        }
        if (logFile_) {
            logFile_->write(reinterpret_cast<const char*>(Rx.ReceiveChunk.data()), count);
            logFile_->flush();
        }
    }
    // Taken before the framer runs, so the request already holds for this chunk. The mode then
    // stays at 0 for the following chunks, until Button_OpenClick loads the setting again.
    if (host_ && host_->TakeCrcOffRequest()) Rx.CrcMode = 0;

    if (!SettingsForm::ProtocolIsNmea) {
        BinrFramer(Rx, *this, count);
    } else if (nmeaHook_) {
        // The hook receives only the count; the bytes themselves are in Rx.ReceiveChunk, copied
        // there above.
        nmeaHook_(count);
    }
}

void ComPortModuleForm::ResetFramingState() { zc::ResetFramingState(Rx); }

void ComPortModuleForm::ResetReceiveState() {
    ResetFramingState();
    Data.ChannelCount = 0;
}

void ComPortModuleForm::ResetReceiveStateAndBuffers() {
    ResetFramingState();
    Rx.ReceiveChunk.fill(0);
    Rx.PacketBuffer.fill(0);
    // Keeps the size of the buffer. A search can run before the first StartLink has sized it, and
    // filling an empty buffer does nothing.
    std::fill(Tx.SendBuffer.begin(), Tx.SendBuffer.end(), 0);
    Rx.NmeaLine.fill(0);
}

void ComPortModuleForm::PortLost(const QString& reason) {
    const bool en = Mode.LanguageEnglish == 1;
    const bool wasSearching = Conn.AutoBaudRunning;
    if (wasSearching) CancelAutoBaud();
    CancelPortChange();  // a lost port is not reopened by a port change
    // During a search the tag is still 0 although the port is open, so the port is asked as well;
    // otherwise a loss in the middle of a search would leave it open.
    if (ButtonOpenTag == 1 || comm_->IsOpen()) StopLink();
    ++Conn.Generation;  // the workers of the lost connection end
    ButtonOpenTag = 0;
    // The check and the probe would have enabled the button, but the new generation has just ended
    // them, so it is done here.
    Button_Open->setEnabled(true);
    SetApplicationTitle(kStopTitle);
    QString text = Tr(en, "Связь с портом потеряна: ", "The port was lost: ") + comm_->PortPath();
    if (SaysMoreThanLost(reason)) text += " (" + reason + ")";
    TheMessages().show("Error", text, MsgIcon::Warning);
}

// ---- The automatic baud search ---------------------------------------------------------------

void ComPortModuleForm::StartAutoBaud() {
    // 38400 only gets the port open; the timer sets the rates to try, from AutoBaudRates,
    // beginning one interval later.
    if (comm_->OpenPort(Settings.PortName, 38400, Settings.Parity)) {
        Conn.AutoBaudStep = 0;
        ResetReceiveStateAndBuffers();
        Conn.AutoBaudRunning = 1;
        StringGridMainF->SetCellColor(0, 2, Qt::red);
        Button_Open->setText(Tr(Mode.LanguageEnglish == 1, "Выкл", "Stop"));
        const uint32_t gen = Conn.Generation;
        autoBaudTask_ = scheduler_->after(AutoBaudInterval(), [this, gen] {
            if (gen == Conn.Generation && Conn.AutoBaudRunning) TimerAutoBaudBinrTimer();
        });
        return;
    }
    comm_->ClosePort();
    Conn.AutoBaudRunning = 0;
    Conn.AutoBaudStep = 0;
    ButtonOpenTag = 0;
    TheMessages().show("Error",
                       Tr(Mode.LanguageEnglish == 1, "COM порт занят или недоступен!",
                          "COM port is busy or nor available!"),
                       MsgIcon::Warning);
}

void ComPortModuleForm::TimerAutoBaudBinrTimer() {
    autoBaudTask_ = 0;
    const bool en = Mode.LanguageEnglish == 1;
    // Steps 0 to 10 try eleven rates, so the table needs at least that many entries. The failure
    // is reported on the twelfth call, which gives the last rate a full interval to answer in.
    if (Conn.AutoBaudStep >= 11) {
        // Templates are allocated in StartLink, which a search precedes, so on a first start
        // Template0E may still be empty and the same kind of frame is spelled out in bytes.
        if (!SettingsForm::ProtocolIsNmea) SendBinrPacket(Templates.Template0E.empty()
                                                              ? std::vector<uint8_t>{0x10, 0x0E,
                                                                                     0x10, 0x03}
                                                              : Templates.Template0E,
                                                          4);
        comm_->ClosePort();
        CloseLogFile();  // the next connection starts a file of its own
        Conn.AutoBaudRunning = 0;
        StringGridMainF->SetCellColor(0, 2, palette().color(QPalette::Text));
        ButtonOpenTag = 0;
        Button_Open->setText(Tr(en, "Вкл", "Start"));
        Conn.AutoBaudStep = 0;
        TheMessages().show("Error", Tr(en, "Нет ответа от устройства!", "No reply from the device!"),
                           MsgIcon::Warning);
        SetApplicationTitle(kStopTitle);
        ResetFramingState();
        Settings.BaudRate = -1;
        StringGridMainF->SetCell(0, 2, Tr(en, "Авто", "Auto"));
        return;
    }
    const int32_t rate = AutoBaudRates[Conn.AutoBaudStep];
    comm_->SetPortBaud(rate);
    // Stored with every try, so whichever rate is current when AutoBaudFound is called is the one
    // that is kept and shown.
    Settings.BaudRate = rate;
    StringGridMainF->SetCell(0, 2, QString::number(rate));
    // In NMEA nothing is written to the port and the search just listens at each rate.
    if (!SettingsForm::ProtocolIsNmea) {
        static const uint8_t kConnectionTest[] = {0x10, 0x26, 0x10, 0x03};
        SendBinrPacket(kConnectionTest, 4);
    }
    ++Conn.AutoBaudStep;
    const uint32_t gen = Conn.Generation;
    autoBaudTask_ = scheduler_->after(AutoBaudInterval(), [this, gen] {
        if (gen == Conn.Generation && Conn.AutoBaudRunning) TimerAutoBaudBinrTimer();
    });
}

void ComPortModuleForm::AutoBaudFound(bool sendCancel) {
    if (!Conn.AutoBaudRunning) return;
    // Cancelled before the message below opens; a timer running behind it would move the port and
    // Settings.BaudRate on to the next rate.
    scheduler_->cancel(autoBaudTask_);
    autoBaudTask_ = 0;
    Conn.AutoBaudRunning = 0;
    StringGridMainF->SetCellColor(0, 2, palette().color(QPalette::Text));
    if (sendCancel) {
        static const uint8_t kCancelAll[] = {0x10, 0x0E, 0x10, 0x03};
        SendBinrPacket(kCancelAll, 4);
    }
    ResetFramingState();
    TheMessages().show("Information",
                       Tr(Mode.LanguageEnglish == 1, "Настройки порта установлены!",
                          "Port settings has been set!"),
                       MsgIcon::Information);
    StringGridMainF->SetCell(0, 2, QString::number(Settings.BaudRate));
    // The operator may have stopped the search while the message was open.
    if (comm_->IsOpen()) StartLink();
}

// Ends the search but leaves the port open; both callers here close it afterwards. The new
// generation also stops a timer callback that is already due.
void ComPortModuleForm::CancelAutoBaud() {
    if (!Conn.AutoBaudRunning) return;
    scheduler_->cancel(autoBaudTask_);
    autoBaudTask_ = 0;
    Conn.AutoBaudRunning = 0;
    Conn.AutoBaudStep = 0;
    ++Conn.Generation;
    Settings.BaudRate = -1;
    StringGridMainF->SetCellColor(0, 2, palette().color(QPalette::Text));
    StringGridMainF->SetCell(0, 2, Tr(Mode.LanguageEnglish == 1, "Авто", "Auto"));
    ResetFramingState();
}

// ---- The connection workers ------------------------------------------------------------------

void ComPortModuleForm::StartProbe() {
    // The probe takes its first look once the start has finished, as a worker would.
    probe_ = {true, Conn.Generation, 0, 0};
    const uint32_t gen = Conn.Generation;
    probe_.task = scheduler_->after(0, [this, gen] {
        if (probe_.generation == gen) ProbePass();
    });
}

void ComPortModuleForm::ProbePass() {
    if (!probe_.running || probe_.generation != Conn.Generation) return;
    // All three cells must be filled for the probe to end early, whereas the connection check is
    // content with one of its five.
    const bool answered = !StringGridMain->Cell(1, 0).isEmpty() &&
                          !StringGridMain->Cell(7, 0).isEmpty() &&
                          !StringGridMain->Cell(7, 2).isEmpty();
    if (answered || Conn.StopRequested) {
        Button_Open->setEnabled(true);
        probe_.running = false;
        return;
    }
    const uint32_t gen = probe_.generation;
    probe_.task = scheduler_->after(150, [this, gen] {
        if (!probe_.running || probe_.generation != gen || gen != Conn.Generation) return;
        if (!SettingsForm::ProtocolIsNmea) {
            // P(1) as at the start, whatever a dialog wrote into the templates since.
            SendRequest(Templates.Template21, {0x01});
            SendRequest(Templates.Template27, {0x01});
            SendBinrPacket(Templates.Template1B, 4);
        } else if (NmeaProbeQueryWritten()) {
            comm_->WritePort(reinterpret_cast<const uint8_t*>(Templates.NmeaTemplateGPGPQ.data()),
                             kNmeaProbeHeadLength + kNmeaProbeQueryLength);
        }
        // Looks fall at about 0, 150, 300, 450 and 600 ms, each followed 150 ms later by a repeat.
        // The fifth repeat, near 750 ms, ends the probe without another look.
        if (++probe_.pass >= 5) {
            probe_.running = false;  // the connection check enables the button
            return;
        }
        ProbePass();
    });
}

bool ComPortModuleForm::NmeaProbeQueryWritten() const {
    // A connection started in BINR never wrote it; a switch to NMEA does not either.
    const std::vector<char>& t = Templates.NmeaTemplateGPGPQ;
    // The size is tested first, so that the comparison does not read past the end of a template
    // shorter than 17 characters.
    return t.size() >= kNmeaProbeHeadLength + kNmeaProbeQueryLength &&
           std::equal(kNmeaProbeQuery, kNmeaProbeQuery + kNmeaProbeQueryLength,
                      t.begin() + kNmeaProbeHeadLength);
}

void ComPortModuleForm::ConnectionCheckDone() {
    const uint32_t gen = check_.generation;
    SettingsForm* s = SettingsDialog();
    // It fails only when the box is ticked and all five cells are still empty. One answer is
    // enough to pass, and without a settings dialog the check passes too.
    const bool failed = s && s->cbCheckConnect->isChecked() &&
                        MainCellsEmpty({{1, 1}, {3, 0}, {3, 1}, {3, 2}, {7, 0}});
    if (!failed) {
        ConnectionCheckFinish(gen);
        return;
    }
    if (!SettingsForm::ProtocolIsNmea && probe_.running && probe_.generation == gen) {
        Conn.StopRequested = 1;  // the probe ends at its next pass
        ConnectionCheckWaitForProbe(gen, 0);
        return;
    }
    ConnectionCheckFail(gen);
}

// Polls every 10 ms and carries the time waited in its argument, giving up after 1000 ms. The
// probe may send one more round before it sees StopRequested, since its 150 ms step was already
// scheduled.
void ComPortModuleForm::ConnectionCheckWaitForProbe(uint32_t gen, int waitedMs) {
    if (check_.generation != gen) return;
    if (probe_.running && probe_.generation == gen && waitedMs < 1000) {
        scheduler_->after(10, [this, gen, waitedMs] { ConnectionCheckWaitForProbe(gen, waitedMs + 10); });
        return;
    }
    ConnectionCheckFail(gen);
}

void ComPortModuleForm::ConnectionCheckFail(uint32_t gen) {
    if (check_.generation != gen) return;
    StopLink();
    TheMessages().show("Error",
                       Tr(Mode.LanguageEnglish == 1, "Нет связи с прибором!",
                          "No connection to receiver!"),
                       MsgIcon::Warning);
    ButtonOpenTag = 0;
    SetApplicationTitle("Zorvik_Ctrl - STOP");
    ConnectionCheckFinish(gen);
}

void ComPortModuleForm::ConnectionCheckFinish(uint32_t gen) {
    // A message may have been open before this call; if a newer connection has replaced the check
    // meanwhile, its button and its check are left alone.
    if (check_.generation != gen) return;
    check_.running = false;
    Conn.StartupQueriesDone = 1;
    Button_Open->setEnabled(true);
}

bool ComPortModuleForm::PortChangeCurrent(uint32_t gen) const {
    return portChange_.active && portChange_.generation == gen && gen == Conn.Generation &&
           !closing_;
}

void ComPortModuleForm::CancelPortChange() {
    scheduler_->cancel(portChange_.task);
    // Only the restart timer has its task number stored. The delayed steps of PortChangeStep are
    // not cancelled, but find active cleared in PortChangeCurrent and return.
    portChange_ = {};
}

void ComPortModuleForm::BeginPortChange() {
    // The stop and the restart both call this, so whichever comes second joins the change in
    // progress and keeps its flags and generation.
    if (portChange_.active) return;
    portChange_ = {};
    portChange_.active = true;
    portChange_.generation = Conn.Generation;
}

void ComPortModuleForm::StopAfterPortChange() {
    // Its first look comes once the answer that started it has been handled, as a worker's would,
    // so it sees the protocol and rate the answer has set.
    BeginPortChange();
    // Set before the first step is scheduled, so a restart that falls due during the stop waits
    // for it to finish.
    portChange_.stopRunning = true;
    const uint32_t gen = portChange_.generation;
    scheduler_->after(0, [this, gen] { PortChangeStep(gen, 0, 0); });
}

void ComPortModuleForm::PortChangeStep(uint32_t gen, int checkWaitMs, int probeWaitMs) {
    if (!PortChangeCurrent(gen)) return;
    // Wait for the connection check, then for the probe, at most 2 s each.
    if (check_.running && check_.generation == gen && checkWaitMs < 2000) {
        scheduler_->after(10, [this, gen, checkWaitMs, probeWaitMs] {
            PortChangeStep(gen, checkWaitMs + 10, probeWaitMs);
        });
        return;
    }
    if (probe_.running && probe_.generation == gen && probeWaitMs < 2000) {
        // Ends the probe at its next pass, so that it does not go on sending while the port is
        // being closed.
        Conn.StopRequested = 1;
        scheduler_->after(10, [this, gen, checkWaitMs, probeWaitMs] {
            PortChangeStep(gen, checkWaitMs, probeWaitMs + 10);
        });
        return;
    }
    auto stop = [this, gen] {
        if (!PortChangeCurrent(gen)) return;
        StopLink();
        scheduler_->after(200, [this, gen] {
            if (!PortChangeCurrent(gen)) return;
            portChange_.stopRunning = false;
            // If the 2 s of the restart ran out while the stop was still busy, the timer has left
            // the restart to this call.
            if (portChange_.restartDue) RestartLinkLater();
        });
    };
    if (!SettingsForm::ProtocolIsNmea) {
        static const uint8_t kCancelAll[] = {0x10, 0x0E, 0x10, 0x03};
        SendBinrPacket(kCancelAll, 4);
        // The 200 ms let the cancel frame go out before StopLink closes the port. The lambda is
        // copied into the scheduler and holds its captures by value, so it outlives this call.
        scheduler_->after(200, stop);
    } else {
        stop();
    }
}

void ComPortModuleForm::RestartLinkLater() {
    BeginPortChange();
    const uint32_t gen = portChange_.generation;
    // The first call arms the 2 s timer and returns; a later one restarts the link, once the time
    // is up and the stop has ended. With a stop ending at 0.6 s the timer restarts at 2 s; with
    // one ending at 2.6 s the stop's last step does.
    if (!portChange_.restartPending) {
        portChange_.restartPending = true;
        portChange_.restartDue = false;
        portChange_.task = scheduler_->after(2000, [this, gen] {
            if (!PortChangeCurrent(gen)) return;
            portChange_.restartDue = true;
            if (!portChange_.stopRunning) RestartLinkLater();
        });
        return;
    }
    if (!PortChangeCurrent(gen) || !portChange_.restartDue || portChange_.stopRunning) return;
    portChange_ = {};
    // StopLink left the tag at 1, and with that Button_OpenClick would stop the link instead of
    // opening it.
    ButtonOpenTag = 0;
    Button_OpenClick();
}

}  // namespace zc
