/*
 * Queries and changes the receiver's serial port settings in BINR or NMEA. Showing the form
 * refills the protocol box, empties the answer fields and starts a query; Button2 queries again
 * and Button3 sends the chosen values. ChangeSent is the state shared with the code that handles
 * answers: it becomes 1 once a set request has gone out, and 0 again when Button2's query goes out
 * or the form closes.
 */
#include "dialogs/Packet0b_50.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/KeyFilter.h"
#include "core/NmeaSentence.h"
#include "core/Settings.h"
#include "core/Wire.h"
#include "platform/Messages.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The answer panel's controls sit in the panel, the others on the form.
const ControlPlace kPlaces[] = {
    {"Panel1", 8, 8, 345, 112},
    {"StaticText1", 8, 6, 320, 18, "Режим работы порта", "Port settings"},
    {"LabeledEdit1", 8, 56, 104, 24, "Номер порта", "Port Number"},
    {"LabeledEdit2", 120, 56, 104, 24, "Скорость обмена", "Baud Rate"},
    {"LabeledEdit3", 232, 56, 104, 24, "Тип протокол", "Protocol"},
    {"Label1", 16, 134, 110, 18, "Номер порта", "Port Number"},
    {"Label2", 128, 134, 110, 18, "Скорость обмена", "Baud Rate"},
    {"Label3", 240, 134, 110, 18, "Тип протокол", "Protocol"},
    {"ComboBoxPort", 16, 156, 104, 24},
    {"ComboBoxBaud", 128, 156, 104, 24},
    {"ComboBoxProtocol", 240, 156, 112, 24},
    {"Button2", 16, 200, 160, 28, "Запрос состояния", "Request Settings"},
    {"Button3", 188, 200, 164, 28, "Установка состояния", "Apply Settings"},
};

} // namespace

// Button3Click tells this list from the NMEA one by the item count alone, seven against five. If
// both had the same length, it would take the binary branch for either.
const QStringList& Packet0b_50Form::ProtocolItemsBinr() {
    static const QStringList items = {"0 - current", "1 - off",   "2 - NMEA", "3 - DIFF",
                                      "4 - BINR",    "5 - BINR2", "6 - RTCM3"};
    return items;
}

// The same index means another protocol here: 3 is BINR in this list and DIFF in the binary one,
// so an index must not be carried from one list to the other.
const QStringList& Packet0b_50Form::ProtocolItemsNmea() {
    static const QStringList items = {"0 - current", "1 - NMEA", "2 - RTCM-104", "3 - BINR",
                                      "4 - BINR2"};
    return items;
}

Packet0b_50Form::Packet0b_50Form(ComPortModuleForm& main) : Form("Packet0b_50Form"), main_(main) {
    Panel1 = NewControl<QFrame>(this, "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    StaticText1 = NewControl<QLabel>(Panel1, "StaticText1");
    QFont bold = StaticText1->font();
    bold.setBold(true);
    StaticText1->setFont(bold);
    LabeledEdit1 = NewAnswerEdit(Panel1, "LabeledEdit1");
    LabeledEdit2 = NewAnswerEdit(Panel1, "LabeledEdit2");
    LabeledEdit3 = NewAnswerEdit(Panel1, "LabeledEdit3");
    // Hiding the panel hides its title and answer fields too, and an explicit hide outlasts the
    // showing of the form.
    Panel1->hide();

    Label1 = NewControl<QLabel>(this, "Label1");
    Label2 = NewControl<QLabel>(this, "Label2");
    Label3 = NewControl<QLabel>(this, "Label3");

    ComboBoxPort = NewControl<QComboBox>(this, "ComboBoxPort");
    ComboBoxPort->addItems({"0", "1", "2"});
    ComboBoxPort->setCurrentIndex(0);
    ComboBoxPort->setToolTip(QString::fromUtf8("0 - Текущее, 1 - №1, 2 - №2"));

    ComboBoxBaud = NewControl<QComboBox>(this, "ComboBoxBaud");
    ComboBoxBaud->setEditable(true);
    ComboBoxBaud->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxBaud->addItems({"4800", "9600", "14400", "19200", "38400", "56000", "57600", "115200",
                            "230400", "460800", "921600"});
    // This changes the text and leaves the current index on the first item, so the rate must be
    // read with currentText, not currentIndex.
    ComboBoxBaud->setEditText("38400");
    FilterKeys(ComboBoxBaud->lineEdit(), 1); // the digits and Backspace only

    ComboBoxProtocol = NewControl<QComboBox>(this, "ComboBoxProtocol");

    Button2 = NewControl<QPushButton>(this, "Button2");
    Button3 = NewControl<QPushButton>(this, "Button3");
    PlaceControls(*this, kPlaces);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void Packet0b_50Form::FormShow() {
    const bool nmea = SettingsForm::ProtocolIsNmea == 1;
    SetControlTexts(*this, kPlaces, English());

    // The protocol may differ from the last time the form was shown. Without the clear the items
    // would pile up and the count would match neither list. Index 1 preselects "1 - NMEA", index 4
    // "4 - BINR".
    ComboBoxProtocol->clear();
    if (main_.Settings.Protocol == 0) {
        ComboBoxProtocol->addItems(ProtocolItemsNmea());
        ComboBoxProtocol->setCurrentIndex(1);
    } else {
        ComboBoxProtocol->addItems(ProtocolItemsBinr());
        ComboBoxProtocol->setCurrentIndex(4);
    }
    for (LabeledEdit* e : {LabeledEdit1, LabeledEdit2, LabeledEdit3}) e->clear();

    if (!nmea) {
        // Port 0 asks about the port this program uses, whatever ComboBoxPort still shows from
        // before.
        main_.SendRequest(main_.Templates.Template0B, {0x00});
    } else {
        RequestPortSettingsNmea();
    }
}

void Packet0b_50Form::FormClose() {
    // An answer that comes after closing must not count as the confirmation of a change.
    ChangeSent = 0;
    if (SettingsForm::ProtocolIsNmea)
        main_.CheckListBox1->SetChecked(0, false);
    else
        main_.CheckListBox2->SetChecked(0, false);
}

void Packet0b_50Form::Button2Click() {
    if (SettingsForm::ProtocolIsNmea) {
        RequestPortSettingsNmea();
        return;
    }
    // The port box is not editable, so its text is 0, 1 or 2 and fits the byte.
    const std::optional<int32_t> port = StrToIntOrMessage(ComboBoxPort->currentText());
    if (!port) return;
    // The mark is cleared only when the query was sent; otherwise an earlier change still awaits
    // its answer.
    if (main_.SendRequest(main_.Templates.Template0B, {static_cast<uint8_t>(*port)}))
        ChangeSent = 0;
}

void Packet0b_50Form::Button3Click() {
    // The list of protocols in the box decides the branch, as it decided what the operator saw.
    if (ComboBoxProtocol->count() == ProtocolItemsBinr().size()) {
        const std::optional<int32_t> port = StrToIntOrMessage(ComboBoxPort->currentText());
        if (!port) return;
        const std::optional<int32_t> baud = StrToIntOrMessage(ComboBoxBaud->currentText());
        if (!baud) return;
        // Port in byte 0, rate in bytes 1 to 4, protocol in byte 5. Port 1 at 38400 with "4 -
        // BINR" gives 1, the 32-bit value 38400, and 4.
        uint8_t data[6] = {static_cast<uint8_t>(*port)};
        wire::WriteU32(&data[1], static_cast<uint32_t>(*baud));
        // With no item selected the index is -1, which would become 255 as a byte; it is raised to
        // 0, "0 - current".
        data[5] = static_cast<uint8_t>(std::max(ComboBoxProtocol->currentIndex(), 0));
        if (main_.SendRequest(main_.Templates.Template0B, data)) ChangeSent = 1;
        return;
    }
    // A half-received sentence must not join the answer.
    main_.Rx.NmeaAssembling = 0;
    main_.Rx.NmeaCrSeen = 0;
    const QString port = ComboBoxPort->currentText().left(1);
    const QString protocol = QString::number(std::max(ComboBoxProtocol->currentIndex(), 0));
    // The rate goes out as the text in the box, without the number conversion of the binary
    // branch. Port 1 at 38400 with item 1 gives the fields 1, 38400 and 1.
    if (NmeaSentenceBuilder(main_, main_.Templates.NmeaTemplatePORZA)
            .Field(port)
            .Field(ComboBoxBaud->currentText())
            .Field(protocol)
            .Send())
        ChangeSent = 1;
}

void Packet0b_50Form::RequestPortSettingsNmea() {
    // This test must come first: the sentence below names protocol 1, NMEA, and while another
    // protocol is in use it would ask for a switch.
    if (!main_.StringGridMainF->Cell(0, 3).startsWith("NMEA")) return;
    // The query has the same form as a set request but repeats the settings in use, with the rate
    // from the main window's grid and not from the box. Its answer therefore confirms no change,
    // and ChangeSent becomes 0.
    if (NmeaSentenceBuilder(main_, main_.Templates.NmeaTemplatePORZA)
            .Field("0")
            .Field(main_.StringGridMainF->Cell(0, 2))
            .Field("1")
            .Send())
        ChangeSent = 0;
}

} // namespace zc
