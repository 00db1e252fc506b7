// The channel status dialog (request 0x17, answer 0x42): the state of every receiver channel in
// a grid of two column groups, and the channel setting: one channel, a range of channels set one
// after the other on the scheduler, or (service mode) the channels listed in a text file.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "platform/Scheduler.h"
#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/IntervalTimer.h"
#include "ui/LabeledEdit.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet17_42Form : public Form {
    Q_OBJECT
public:
    explicit Packet17_42Form(ComPortModuleForm& main);
    ~Packet17_42Form() override;

    QPushButton* Button1; // the query
    QPushButton* Button2; // the setting: one channel or a range
    GroupBox* GroupBox1;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QLineEdit* Edit2; // first channel
    UpDown* UpDown2;
    QLabel* StaticText3;
    QLineEdit* Edit3; // last channel of a range, 0 none
    UpDown* UpDown3;
    QLabel* Label1;
    QComboBox* ComboBox1; // the signal list
    LabeledEdit* LabeledEdit1; // satellite number or GLONASS letter
    UpDown* UpDown1;
    QLabel* Label2;
    QComboBox* ComboBox2; // the mode; text may be typed
    QCheckBox* CheckBox1; // adds the Doppler value
    QLineEdit* Edit1;     // the Doppler value, shown while CheckBox1 is ticked
    StringGrid* StringGrid1;
    QPushButton* ButtonCopy;
    GroupBox* GroupBox2; // the file run
    QToolButton* SpeedButton1;
    QLabel* Panel1; // the file's name; its tool tip the full path
    QPushButton* Button3;
    IntervalTimer* TimerAutoSet;

    int32_t ChannelFrom = 0;
    int32_t ChannelTo = 0;
    uint8_t AnswerReceived = 0;
    int32_t UnansweredCount = 0;
    int32_t RowsPerGroup = 0;

    void Button1Click();
    void Button2Click();
    void ComboBox1Change();
    void CheckBox1Click();
    void ButtonCopyClick();
    void SpeedButton1Click();
    void Button3Click();
    void TimerAutoSetTimer();

    // Range runs that have not sent their closing query yet.
    size_t RangeRuns() const { return runs_.size(); }
    bool FileRunning() const { return file_.isOpen(); }

protected:
    void FormShow() override;

private:
    struct RangeRun {
        int channel = 0;
        int step = 1;
        int stage = 0;
        bool doppler = false; // the last setting carried the Doppler value
        Scheduler::TaskId task = 0;
    };
    using RunIt = std::list<RangeRun>::iterator;

    // The data of a setting of `channel` from the fields as they are, or none after a failed
    // check (with its message when `messages`).
    std::optional<std::vector<uint8_t>> SettingData(int channel, bool messages);
    void SendQuery();
    void LayOutGrid();
    void RangeStep(RunIt run);
    void RangeWait(RunIt run);
    void EndFileRun();
    void RestoreControls();
    void SetRunControlsEnabled(bool on);

    ComPortModuleForm& main_;
    std::list<RangeRun> runs_;
    QString filePath_;
    QFile file_;
};

} // namespace zc
