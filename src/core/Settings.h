// The settings dialog: port, baud rate, protocol, CRC block, parity off, the LOG file and the
// connection check. What it changes takes effect at the next Start, except the CRC block.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class SettingsForm : public Form {
    Q_OBJECT
public:
    explicit SettingsForm(ComPortModuleForm& main);

    // The one protocol test of the program: 1 = NMEA, 0 = BINR; kept equal to Protocol == 0.
    static inline uint8_t ProtocolIsNmea = 0;

    QLabel* Label4;
    QComboBox* ComboBoxCOM;
    QLabel* Label5;
    QComboBox* ComboBoxBaud;
    QLabel* Label6;
    QComboBox* ComboBoxProtocol;
    QLabel* Label1;
    QComboBox* ComboBoxCRC;
    QCheckBox* CheckBoxLOG;
    QCheckBox* cbCheckConnect;
    QCheckBox* CheckBoxOdd;
    QPushButton* ButtonApply;
    QPushButton* ButtonCancel;
    // The LOG file's name, as the save dialog chose it.
    QString SaveDialog1FileName;

    void ButtonApplyClick();
    void ButtonCancelClick();
    void ComboBoxProtocolChange(int index);
    void ComboBoxCOMDropDown();
    void CheckBoxLOGClick();

    // The texts of the baud list, item 0 being the automatic search.
    static const QStringList& BaudItems();

protected:
    void FormShow() override;
    void FormClose() override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Selects the named port in the list, adding it when the system does not list it.
    void SelectPort(const QString& name);
    ComPortModuleForm& main_;
    bool portsListed_ = false; // the port list was read at a showing or a drop-down
};

}  // namespace zc
