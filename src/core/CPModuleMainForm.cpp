#include "core/CPModuleMainForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/MainLayout.h"
#include "core/Settings.h"
#include "core/SettingsIni.h"
#include "platform/QtSerialPort.h"

namespace zc {

// Forwards to the program's scheduler and remembers what is pending, so that the window can end
// every timer and worker of its own at once; once closed it takes no new task.
class TaskGuard : public Scheduler {
public:
    explicit TaskGuard(Scheduler& inner) : inner_(inner) {}
    ~TaskGuard() override { CancelAll(); }

    TaskId after(int ms, std::function<void()> task) override {
        if (closed_) return 0;
        auto id = std::make_shared<TaskId>(0);
        const TaskId real = inner_.after(ms, [this, id, task = std::move(task)] {
            pending_.erase(*id);
            task();
        });
        *id = real;
        pending_.insert(real);
        return real;
    }
    void cancel(TaskId id) override {
        if (pending_.erase(id)) inner_.cancel(id);
    }
    int64_t nowMs() const override { return inner_.nowMs(); }

    void CancelAll() {
        for (TaskId id : pending_) inner_.cancel(id);
        pending_.clear();
    }
    void Close() {
        closed_ = true;
        CancelAll();
    }
    size_t Pending() const { return pending_.size(); }

private:
    Scheduler& inner_;
    std::unordered_set<TaskId> pending_;
    bool closed_ = false;
};

namespace {

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

ComPortModuleForm::ComPortModuleForm(const MainWindowOptions& options)
    : Form("ComPortModuleForm") {
    comm_ = std::make_unique<Comm>(options.makePort ? options.makePort()
                                                    : std::make_unique<QtSerialPort>());
    Scheduler* inner = options.scheduler;
    if (!inner) {
        ownScheduler_ = MakeRealScheduler();
        inner = ownScheduler_.get();
    }
    tasks_ = std::make_unique<TaskGuard>(*inner);
    scheduler_ = tasks_.get();
    iniPath_ = options.iniPath.isEmpty() ? DefaultIniPath() : options.iniPath;
    SettingsForm::ProtocolIsNmea = 0;

    // The display scale from the screen's logical pixels per inch; the controls are built at
    // their designed places and sizes times the scale, as the form designer's scaling does.
    double ppi = 96.0;
    if (options.pixelsPerInch) {
        ppi = *options.pixelsPerInch;
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        ppi = s->logicalDotsPerInch();
    }
    Mode.DisplayScale = ppi != 96.0 && ppi > 0 ? ppi / 96.0 : 1.0;

    BuildControls();

    // The start directory, base of every default file name.
    Mode.StartDirectory = QDir::currentPath();
    Mode.RestrictedMode = 0;

    if (Mode.DisplayScale != 1.0) RescaleForDisplay();

    // The settings file, then the caption with the version and the language mark.
    LoadSettingsIni(*this);
    SetCaptionForLanguage();

    Rx.CrcMode = 0;
    Image1->hide();
    Image2->hide();
    Mode.RequestIds = StandardRequestIds();
    Mode.ResponseIds = StandardResponseIds();
    Mode.LogPauseBuffer.clear();
    Conn.StopRequested = 0;
    Data.CalibrationCycle = 0;
    Templates.TemplatesAllocated = 0;
    Mode.LogPaused = 0;

    ApplyServiceSwitch(options.arguments);

    comm_->onTx = [this] { ShapeTx->Light(); };
    comm_->onRx = [this] { ShapeRx->Light(); };
    comm_->onChunk = [this](const uint8_t* bytes, int count) { DispatchReceived(bytes, count); };
    comm_->onPortLost = [this](const QString& reason) { PortLost(reason); };
    connect(Button_Open, &QPushButton::clicked, this, [this] { Button_OpenClick(); });
    connect(Button_Settings, &QPushButton::clicked, this, [this] { Button_SettingsClick(); });
    connect(BitBtn_About, &QPushButton::clicked, this, [this] { BitBtn_AboutClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(cbEng, &QCheckBox::toggled, this, [this] { cbEngClick(); });
    connect(CheckListBox1, &CheckList::ClickCheck, this, [this] { CheckListBox1ClickCheck(); });
    connect(CheckListBox2, &CheckList::ClickCheck, this, [this] { CheckListBox2ClickCheck(); });
    for (int n = 1; n <= 12; ++n)
        connect(CheckBox[n], &QCheckBox::toggled, this, [this, n] { CheckBoxClick(n); });
    connect(Timer1, &IntervalTimer::timeout, this, [this] { Timer1Timer(); });
    StringGridMainF->SetDrawCellHook([this](QPainter& p, int c, int r, const QRect& rect) {
        return StringGridMainFDrawCell(p, c, r, rect);
    });
}

ComPortModuleForm::~ComPortModuleForm() {
    // The timers go before the scheduler they run on.
    delete Timer1;
    Timer1 = nullptr;
    ShapeTx->Stop();
    ShapeRx->Stop();
    tasks_->Close();
}

void ComPortModuleForm::RescaleForDisplay() {
    const double k = Mode.DisplayScale;
    resize(Trunc(605 * k) + 15, Trunc(459 * k) + 15);
    StringGridMain->SetDefaultRowHeight(Trunc(21 * k));
    StringGridMain->SetDefaultColWidth(Trunc(70 * k));
    QFont f = StringGridMain->font();
    f.setPointSize(std::max(1, Trunc(10 / k)));
    StringGridMain->setFont(f);
    const int cols = Trunc(9 * k);
    StringGridMain->SetColCount(cols);
    StringGridMain->SetFixed(cols - 1, 0);
    StringGridMainF->SetDefaultColWidth(Trunc(69 * k) + 3);
    StringGridMainF->SetDefaultRowHeight(Trunc(24 * k) + 1);
    CheckListBox1->resize(CheckListBox1->width(), Trunc(104 * k));
    // The window is shorter than its scaled content; the long list ends at the window's edge
    // and scrolls rather than losing its last rows.
    const int bottom = height() - 1;
    if (CheckListBox2->geometry().bottom() > bottom)
        CheckListBox2->resize(CheckListBox2->width(), bottom - CheckListBox2->y());
}

bool ComPortModuleForm::HasServiceSwitch(const QString& arguments) {
    const QString a = arguments.trimmed();
    return a.size() >= 2 && a[0] == QLatin1Char(kServiceSwitch[0]) &&
           a[1] == QLatin1Char(kServiceSwitch[1]);
}

void ComPortModuleForm::ApplyServiceSwitch(const QString& arguments) {
    if (HasServiceSwitch(arguments)) {
        GroupBox1->setVisible(true);
        Mode.ServiceMode = 1;
    }
}

void ComPortModuleForm::SetCaptionForLanguage() {
    const bool english = shownOnce_ ? Mode.LanguageEnglish == 1 : Mode.IniLanguageEnglish == 1;
    setWindowTitle(QStringLiteral("Zorvik Control - ver. ") + kVersionMajor + "." + kVersionMinor +
                   (english ? " _ENG_" : " _RUS_"));
}

void ComPortModuleForm::cbEngClick() {
    Mode.LanguageEnglish = cbEng->isChecked() ? 1 : 0;
    SetCaptionForLanguage();
    ApplyLayoutAndLanguage();
}

void ComPortModuleForm::SetApplicationTitle(const QString& t) {
    appTitle_ = t;
    setWindowIconText(t);
}

void ComPortModuleForm::SendBinrPacket(const uint8_t* frame, size_t length) {
    if (length < 4) return;
    EncodeBinrFrame(frame, length, Rx.CrcMode != 0, Tx.SendBuffer);
    comm_->WritePort(Tx.SendBuffer.data(), Tx.SendBuffer.size());
}

void ComPortModuleForm::SendBinrPacket(const std::vector<uint8_t>& frame, size_t length) {
    if (length > frame.size()) return;
    SendBinrPacket(frame.data(), length);
}

bool ComPortModuleForm::SendRequest(std::vector<uint8_t>& frame, std::span<const uint8_t> data) {
    const size_t length = data.size() + 4;
    if (frame.size() < length) return false;
    std::copy(data.begin(), data.end(), frame.begin() + 2);
    frame[2 + data.size()] = 0x10;
    frame[3 + data.size()] = 0x03;
    SendBinrPacket(frame.data(), length);
    return true;
}

void ComPortModuleForm::DecodeBinrResponse() {
    if (decodeHook_) decodeHook_();
}

void ComPortModuleForm::CountReceptionError() {
    if (receptionErrors_ < UINT32_MAX) ++receptionErrors_;
    LabeledEdit1->setText(QString::number(receptionErrors_));
}

void ComPortModuleForm::FormShow() {
    if (shownOnce_) return;
    shownOnce_ = true;
    Conn.ServiceGroupShown = GroupBox1->isHidden() ? 0 : 1;
    const bool english = Mode.IniLanguageEnglish == 1;
    Mode.LanguageEnglish = english ? 1 : 0;
    if (cbEng->isChecked() != english) {
        cbEng->setChecked(english);  // its handler re-captions and lays out
    } else {
        ApplyLayoutAndLanguage();
    }
}

void ComPortModuleForm::FormClose() {
    if (closing_) return;  // the window closes once; the program ends after it
    closing_ = true;
    // Every timer and worker ends first, so that nothing runs, sends or reopens the port while
    // the link is stopped and afterwards.
    CancelAutoBaud();
    probe_ = {};
    check_ = {};
    portChange_ = {};
    autoBaudTask_ = 0;
    Conn.StopRequested = 1;
    Timer1->stop();
    tasks_->Close();
    if (ButtonOpenTag == 1 || comm_->IsOpen()) StopLink();
    comm_->ClosePort();
    ButtonOpenTag = 0;
    ++Conn.Generation;
    ShapeTx->Stop();
    ShapeRx->Stop();
    SaveSettingsIni(*this);
    QCoreApplication::quit();
}

// ---- Clicks on the window's own area ---------------------------------------------------------

void ComPortModuleForm::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) clickPressed_ = true;
    Form::mousePressEvent(e);
}

void ComPortModuleForm::mouseReleaseEvent(QMouseEvent* e) {
    // A click is a press and a release on the window; the release that ends a double click is
    // not a click of its own.
    const bool click = clickPressed_ && e->button() == Qt::LeftButton &&
                       rect().contains(e->position().toPoint());
    clickPressed_ = false;
    if (click) FormClick();
    Form::mouseReleaseEvent(e);
}

void ComPortModuleForm::mouseDoubleClickEvent(QMouseEvent* e) {
    clickPressed_ = false;
    if (e->button() == Qt::LeftButton) FormDblClick();
}

}  // namespace zc
