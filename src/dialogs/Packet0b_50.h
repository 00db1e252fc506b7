// The serial port settings dialog: request 0x0B and answer 0x50 in BINR, "$PORZA" and its RZA
// answer in NMEA. When the receiver confirms new settings of the port this program talks
// through, the link follows them (the decoders do that).
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <cstdint>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"

namespace zc {

class ComPortModuleForm;

class Packet0b_50Form : public Form {
    Q_OBJECT
public:
    explicit Packet0b_50Form(ComPortModuleForm& main);

    // The receiver's answer, hidden until the first one.
    QFrame* Panel1;
    QLabel* StaticText1;
    LabeledEdit* LabeledEdit1; // port number
    LabeledEdit* LabeledEdit2; // baud rate
    LabeledEdit* LabeledEdit3; // protocol code
    QLabel* Label1;
    // The receiver port the operator addresses: "0" (the port this program uses), "1", "2".
    QComboBox* ComboBoxPort;
    QLabel* Label2;
    QComboBox* ComboBoxBaud;
    QLabel* Label3;
    // The protocol to set; the item's index is the code sent.
    QComboBox* ComboBoxProtocol;
    QPushButton* Button2; // query
    QPushButton* Button3; // set
    // 1 after the dialog sent new settings: the next answer confirms them.
    uint8_t ChangeSent = 0;

    static const QStringList& ProtocolItemsBinr();
    static const QStringList& ProtocolItemsNmea();

    void Button2Click();
    void Button3Click();
    // The NMEA query: the port in use at the program's rate in NMEA; sent only while the main
    // window's protocol cell shows NMEA.
    void RequestPortSettingsNmea();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
