// The time scale, time reference and differential correction dialog: the receiver's time scale
// (request 0x1C, no answer), its time-reference mode with cable delay, averaging time and known
// coordinates (0x1D, answer 0x73), and its generation of differential corrections with their
// port, on/off state and reference place (0x0F, answer 0x55). Every request is built in the
// dialog's own frame. The decoder writes the answers into the two answer grids
// (decoder/DiffCorrections.h), visible or not. In service mode CheckBox1 shows the differential
// corrections window.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/RadioGroup.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet1C1D_730F_55Form : public Form {
    Q_OBJECT
public:
    explicit Packet1C1D_730F_55Form(ComPortModuleForm& main);

    // One unstuffed request at a time: 10 id data 10 03.
    std::vector<uint8_t> RequestFrame = std::vector<uint8_t>(255);

    GroupBox* GroupBox_TS;
    QRadioButton* RadioButton_GL;
    QRadioButton* RadioButton_GPS;
    QRadioButton* RadioButton_UTCSU;
    QRadioButton* RadioButton_UTC;
    QPushButton* BitBtn_TSSet;

    GroupBox* GroupBox_TR;
    GroupBox* GroupBox_TRInq;
    StringGrid* StringGrid_73;
    QPushButton* BitBtn_TRInq;
    GroupBox* GroupBox_TRSet;
    RadioGroup* RadioGroup_TR;
    QComboBox* ComboBox_Coord;
    QLabel* Label_Enter;
    QLineEdit* Edit_Vvod; // cable delay, ms
    QLabel* Label_TimeAve;
    QLineEdit* MaskEdit_TimeAve; // averaging time, four digits
    QFrame* Panel2;
    QLabel* Label1;
    QLineEdit* Edit1; // latitude, rad
    QLabel* Label2;
    QLineEdit* Edit2; // longitude, rad
    QLabel* Label3;
    QLineEdit* Edit3; // altitude, m
    QPushButton* BitBtn_TRSet;

    GroupBox* GroupBox_DC;
    GroupBox* GroupBox_DCInq;
    StringGrid* StringGrid_55;
    QPushButton* BitBtn_DCInq;
    GroupBox* GroupBox_DCSet;
    QComboBox* ComboBox_DC;
    QComboBox* ComboBox_Com;
    QComboBox* ComboBox_Rate; // a rate may also be typed
    QComboBox* ComboBox_On_Off;
    QLabel* Label_Grad;
    QLabel* Label_Min;
    QLabel* Label_Enter1;
    QLineEdit* Edit_Enter1; // latitude degrees
    UpDown* UpDown1;
    QLineEdit* Edit_Enter11; // latitude minutes
    QRadioButton* RadioButton_N;
    QRadioButton* RadioButton_S;
    QLabel* Label_Enter2;
    QLineEdit* Edit_Enter2; // longitude degrees
    UpDown* UpDown2;
    QLineEdit* Edit_Enter22; // longitude minutes
    QRadioButton* RadioButton_E;
    QRadioButton* RadioButton_W;
    QLabel* Label_Enter3;
    QLineEdit* Edit_Enter3; // altitude, m
    QPushButton* BitBtn_DCSet;

    QCheckBox* CheckBox1; // the differential corrections window (service mode)

    // The window CheckBox1 shows (built after this dialog).
    void SetCorrectionsWindow(Form* window) { corrections_ = window; }

    void BitBtn_TSSetClick();
    void RadioGroup_TRClick();
    void BitBtn_TRInqClick();
    void BitBtn_TRSetClick();
    void ComboBox_DCChange();
    void ComboBox_On_OffChange();
    void BitBtn_DCInqClick();
    void BitBtn_DCSetClick();
    void CheckBox1Click();
    // The window became the active one.
    void FormActivate();

protected:
    void FormShow() override;
    void FormClose() override;
    void changeEvent(QEvent* e) override;

private:
    void SetTexts(bool english);
    void ShowTimeReferenceInputs(int item);
    void ShowCorrectionInputs(int item);
    // Sends the request held in RequestFrame with `dataSize` data bytes.
    void SendFrame(uint8_t id, size_t dataSize);
    std::optional<size_t> BuildTimeReference(uint8_t* data);
    std::optional<size_t> BuildCorrection(uint8_t* data);

    ComPortModuleForm& main_;
    QButtonGroup latitudeHemisphere_;
    QButtonGroup longitudeHemisphere_;
    QPointer<Form> corrections_;
};

} // namespace zc
