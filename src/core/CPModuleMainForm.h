// The main window: the operator's switchboard and the holder of the link's state.
#pragma once

#include <QCheckBox>
#include <QPainter>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <initializer_list>
#include <optional>
#include <span>

#include "core/BinrFrame.h"
#include "core/Comm.h"
#include "core/MainState.h"
#include "platform/Scheduler.h"
#include "ui/CheckList.h"
#include "ui/Form.h"
#include "ui/IntervalTimer.h"
#include "ui/LabeledEdit.h"
#include "ui/Lamp.h"
#include "ui/StringGrid.h"

namespace zc {

// What the main window needs of the dialogs, which come after it: app/ implements it.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    // The form whose class name (its objectName) is given, or null.
    virtual Form* FindForm(const QString& className) = 0;
    // The BINR mode dialog sent a mode word without the CRC bit: true once, then cleared.
    virtual bool TakeCrcOffRequest() { return false; }
    // Forgets that the port settings dialog sent new settings (its row was unticked).
    virtual void ClearPortChangeSent() {}
};

class TaskGuard;

class SettingsForm;

// Handles each accepted BINR frame (the decoder, which comes after the main window).
using BinrDecodeHook = std::function<void()>;

// Start-up parameters: what a test or the run script sets; none of them is a user feature.
struct MainWindowOptions {
    std::optional<double> pixelsPerInch;  // the screen's logical pixels per inch when unset
    QString iniPath;                      // beside the program when empty
    QString arguments;                    // the command line after the program's name
    std::function<std::unique_ptr<SerialPort>()> makePort;  // the real port when unset
    Scheduler* scheduler = nullptr;                         // the real scheduler when null
};

// The two characters at the start of the command-line arguments that turn service mode on.
inline constexpr char kServiceSwitch[3] = "-S";
// The program's version as its caption shows it.
inline constexpr char kVersionMajor[] = "04";
inline constexpr char kVersionMinor[] = "30";

class ComPortModuleForm : public Form, public BinrFrameSink {
    Q_OBJECT
public:
    explicit ComPortModuleForm(const MainWindowOptions& options = {});
    ~ComPortModuleForm() override;

    // State, grouped by owner.
    LinkSettings Settings;
    ReceiveState Rx;
    RequestTemplates Templates;
    SendState Tx;
    ConnectionState Conn;
    SharedData Data;
    ModeState Mode;

    // Frames and sends the first `length` bytes of an unstuffed request frame (10 id data 10 03,
    // length = data + 4) through the port. A length beyond the frame's size, or below 4, sends
    // nothing: before the first Start the templates are empty, so nothing goes out then.
    void SendBinrPacket(const std::vector<uint8_t>& frame, size_t length);
    // Fills a request template's data from byte 2 and the closing 10 03 behind it, and sends the
    // data + 4 bytes. A template too small for that (empty before the first Start) is left as it
    // is and nothing is sent; returns whether the request went out. Without data: Q.
    bool SendRequest(std::vector<uint8_t>& frame, std::span<const uint8_t> data);
    bool SendRequest(std::vector<uint8_t>& frame, std::initializer_list<uint8_t> data = {}) {
        return SendRequest(frame, std::span<const uint8_t>(data.begin(), data.size()));
    }
    // Writes raw bytes (NMEA sentences) and lights the Tx lamp.
    void WritePort(const uint8_t* bytes, size_t count) { comm_->WritePort(bytes, count); }

    // BinrFrameSink: the decoder's entry and the reception-error counter.
    void DecodeBinrResponse() override;
    void CountReceptionError() override;
    uint32_t ReceptionErrors() const { return receptionErrors_; }
    void SetDecodeHook(BinrDecodeHook hook) { decodeHook_ = std::move(hook); }
    // Handles each NMEA chunk (count bytes in Rx.ReceiveChunk): the sentence assembler.
    void SetNmeaHook(std::function<void(int count)> hook) { nmeaHook_ = std::move(hook); }

    void SetDialogHost(DialogHost* host) { host_ = host; }
    DialogHost* Host() const { return host_; }
    Comm& Link() { return *comm_; }
    Scheduler& Sched() { return *scheduler_; }

    // The life of a connection.
    void Button_OpenClick();
    void Button_SettingsClick();
    void StartLink();
    void StopLink();
    void DispatchReceived(const uint8_t* bytes, int count);
    void ResetReceiveState();
    void ResetFramingState();
    void ResetReceiveStateAndBuffers();
    bool LinkRunning() const { return ButtonOpenTag == 1; }

    // The automatic baud search.
    static constexpr int32_t AutoBaudRates[11] = {921600, 460800, 230400, 115200, 57600, 56000,
                                                  38400,  19200,  14400,  9600,   4800};
    void StartAutoBaud();
    void TimerAutoBaudBinrTimer();
    // Ends the search at the found rate (the first 0x54 answer, or GGA or RMC in NMEA).
    void AutoBaudFound(bool sendCancel);
    // Stops a running search and forgets the rate being tried (Baud stays automatic).
    void CancelAutoBaud();
    int AutoBaudInterval() const { return Settings.Protocol == 1 ? 500 : 1000; }

    // The connection workers, each bound to the connection it was started for.
    bool ProbeRunning() const { return probe_.running; }
    bool ConnectionCheckRunning() const { return check_.running; }
    // After the receiver confirmed new settings of our own port: stop, and start again 2 s later.
    void StopAfterPortChange();
    void RestartLinkLater();
    bool PortChangeRunning() const { return portChange_.active; }

    SettingsForm* SettingsDialog() const;
    // The LOG file of the current connection, or null.
    QFile* LogFile() const { return logFile_.get(); }

    // Reads the service-mode switch from the command-line arguments (after the program's name
    // and the blanks that follow it).
    void ApplyServiceSwitch(const QString& arguments);
    static bool HasServiceSwitch(const QString& arguments);

    // Relabels and re-lays out the window for the language, protocol and mode.
    void ApplyLayoutAndLanguage();
    void SetCaptionForLanguage();
    // The operator ticked or unticked "English".
    void cbEngClick();

    // The switchboard: what the lists, boxes and buttons open, close and send.
    void CheckListBox1ClickCheck();  // re-applies every row of the list
    void CheckListBox2ClickCheck();
    void CheckBoxClick(int n);  // CheckBox1Click .. CheckBox12Click: box n changed
    void BitBtn1Click();        // cancel every periodic output, after asking
    void BitBtn2Click();
    void BitBtn_AboutClick();
    void Timer1Timer();  // the end of an ephemeris download
    // The baud cell in red while the baud search runs; true when it drew the cell.
    bool StringGridMainFDrawCell(QPainter& p, int column, int row, const QRect& rect);
    // Caption clicks on the window's own area: the first click appends the process id, a double
    // click restores the caption.
    void FormClick();
    void FormDblClick();
    int FormTag = 0;  // 1 after the first click, 0 after a double click

    // The application's title (the link state in the taskbar).
    QString ApplicationTitle() const { return appTitle_; }
    void SetApplicationTitle(const QString& t);
    QString IniPath() const { return iniPath_; }

    // Components, by their names.
    StringGrid* StringGridMain;
    StringGrid* StringGridMainF;
    QPushButton* Button_Settings;
    QPushButton* Button_Open;
    QPushButton* BitBtn_About;
    QWidget* Panel1;
    Lamp* ShapeTx;
    Lamp* ShapeRx;
    QCheckBox* cbEng;
    LabeledEdit* LabeledEdit1;
    CheckList* CheckListBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox8;
    QGroupBox* GroupBox1;
    std::array<QCheckBox*, 13> CheckBox{};  // CheckBox[1] .. CheckBox[12]
    QLabel* Image1;
    QLabel* Image2;
    CheckList* CheckListBox2;
    IntervalTimer* Timer1;  // interval 0 as designed
    int ButtonOpenTag = 0;  // the connection flag: 1 from a completed start until Stop

protected:
    void FormShow() override;
    void FormClose() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // The link's own fixed frames (connection test, cancel of all outputs); same as above.
    void SendBinrPacket(const uint8_t* frame, size_t length);
    void BuildControls();
    // Shows (to the front), makes visible or closes a dialog by its class name; none of them
    // does anything for a name that has no form.
    Form* Dialog(const char* className) const;
    void ShowDialog(const char* className);
    void MakeVisible(const char* className, bool visible);
    void CloseDialog(const char* className);
    void SendTemplate(const std::vector<uint8_t>& frame, size_t length);
    bool clickPressed_ = false;
    void StartProbe();
    void ProbePass();
    void ConnectionCheckDone();
    void ConnectionCheckWaitForProbe(uint32_t gen, int waitedMs);
    void ConnectionCheckFail(uint32_t gen);
    void ConnectionCheckFinish(uint32_t gen);
    void PortChangeStep(uint32_t gen, int checkWaitMs, int probeWaitMs);
    // A port change belongs to the connection it was started on; the operator's Stop and the
    // loss of the port end it.
    void BeginPortChange();
    void CancelPortChange();
    bool PortChangeCurrent(uint32_t gen) const;
    bool NmeaProbeQueryWritten() const;
    void CloseLogFile();
    void PortLost(const QString& reason);
    bool MainCellsEmpty(std::initializer_list<std::pair<int, int>> cells) const;
    void CloseFormNamed(const char* className);

    struct Worker {
        bool running = false;
        uint32_t generation = 0;
        int pass = 0;
        Scheduler::TaskId task = 0;
    };
    Worker probe_;
    Worker check_;
    struct PortChange {
        bool active = false;      // between the port answer and the restart
        uint32_t generation = 0;  // the connection it belongs to
        bool stopRunning = false;
        bool restartPending = false;
        bool restartDue = false;
        Scheduler::TaskId task = 0;
    } portChange_;
    Scheduler::TaskId autoBaudTask_ = 0;
    std::unique_ptr<QFile> logFile_;
    bool logOpenFailedShown_ = false;
    bool closing_ = false;
    void RescaleForDisplay();

    std::unique_ptr<Comm> comm_;
    std::unique_ptr<Scheduler> ownScheduler_;
    // Every task of the window and its workers runs through the guard, which ends them all when
    // the window closes or goes.
    std::unique_ptr<TaskGuard> tasks_;
    Scheduler* scheduler_ = nullptr;
    DialogHost* host_ = nullptr;
    BinrDecodeHook decodeHook_;
    std::function<void(int)> nmeaHook_;
    uint32_t receptionErrors_ = 0;
    bool shownOnce_ = false;
    QString appTitle_;
    QString iniPath_;
};

}  // namespace zc
