#include "dialogs/Packet0b_50.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/NmeaSentence.h"
#include "core/Settings.h"
#include "core/Wire.h"
#include "platform/Messages.h"
#include "ui/Texts.h"

namespace zc {

const QStringList& Packet0b_50Form::ProtocolItemsBinr() {
    static const QStringList items = {"0 - current", "1 - off",   "2 - NMEA", "3 - DIFF",
                                      "4 - BINR",    "5 - BINR2", "6 - RTCM3"};
    return items;
}

const QStringList& Packet0b_50Form::ProtocolItemsNmea() {
    static const QStringList items = {"0 - current", "1 - NMEA", "2 - RTCM-104", "3 - BINR",
                                      "4 - BINR2"};
    return items;
}

Packet0b_50Form::Packet0b_50Form(ComPortModuleForm& main) : Form("Packet0b_50Form"), main_(main) {
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(8, 8, 345, 112);
    StaticText1 = new QLabel(QString::fromUtf8("Режим работы порта"), Panel1);
    StaticText1->setObjectName("StaticText1");
    QFont bold = StaticText1->font();
    bold.setBold(true);
    StaticText1->setFont(bold);
    StaticText1->setGeometry(8, 6, 320, 18);
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", QString::fromUtf8("Номер порта"), Panel1);
    LabeledEdit2 = new LabeledEdit("LabeledEdit2", QString::fromUtf8("Скорость обмена"), Panel1);
    LabeledEdit3 = new LabeledEdit("LabeledEdit3", QString::fromUtf8("Тип протокол"), Panel1);
    int left = 8;
    for (LabeledEdit* e : {LabeledEdit1, LabeledEdit2, LabeledEdit3}) {
        e->setReadOnly(true);
        e->Place(left, 56, 104, 24);
        left += 112;
    }
    Panel1->hide();

    auto label = [this](const char* name, const char* text, int x) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(name);
        l->setGeometry(x, 134, 110, 18);
        return l;
    };
    Label1 = label("Label1", "Номер порта", 16);
    Label2 = label("Label2", "Скорость обмена", 128);
    Label3 = label("Label3", "Тип протокол", 240);

    ComboBoxPort = new QComboBox(this);
    ComboBoxPort->setObjectName("ComboBoxPort");
    ComboBoxPort->addItems({"0", "1", "2"});
    ComboBoxPort->setCurrentIndex(0);
    ComboBoxPort->setToolTip(QString::fromUtf8("0 - Текущее, 1 - №1, 2 - №2"));
    ComboBoxPort->setGeometry(16, 156, 104, 24);

    ComboBoxBaud = new QComboBox(this);
    ComboBoxBaud->setObjectName("ComboBoxBaud");
    ComboBoxBaud->setEditable(true);
    ComboBoxBaud->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxBaud->addItems({"4800", "9600", "14400", "19200", "38400", "56000", "57600", "115200",
                            "230400", "460800", "921600"});
    ComboBoxBaud->setEditText("38400");
    ComboBoxBaud->setGeometry(128, 156, 104, 24);
    ComboBoxBaud->lineEdit()->installEventFilter(this);

    ComboBoxProtocol = new QComboBox(this);
    ComboBoxProtocol->setObjectName("ComboBoxProtocol");
    ComboBoxProtocol->setGeometry(240, 156, 112, 24);

    Button2 = new QPushButton(QString::fromUtf8("Запрос состояния"), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(16, 200, 160, 28);
    Button3 = new QPushButton(QString::fromUtf8("Установка состояния"), this);
    Button3->setObjectName("Button3");
    Button3->setGeometry(188, 200, 164, 28);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void Packet0b_50Form::FormShow() {
    const bool en = main_.Mode.LanguageEnglish == 1;
    const bool nmea = SettingsForm::ProtocolIsNmea == 1;
    setWindowTitle(nmea ? Tr(en, "Изменение установок порта (PORZA)", "Serial Port Settings (PORZA)")
                        : Tr(en, "Запрос/установка сост. порта (0B->50)",
                             "Serial Port Settings (0B->50)"));
    StaticText1->setText(Tr(en, "Режим работы порта", "Port settings"));
    LabeledEdit1->SetLabel(Tr(en, "Номер порта", "Port Number"));
    LabeledEdit2->SetLabel(Tr(en, "Скорость обмена", "Baud Rate"));
    LabeledEdit3->SetLabel(Tr(en, "Тип протокол", "Protocol"));
    Label1->setText(Tr(en, "Номер порта", "Port Number"));
    Label2->setText(Tr(en, "Скорость обмена", "Baud Rate"));
    Label3->setText(Tr(en, "Тип протокол", "Protocol"));
    Button2->setText(Tr(en, "Запрос состояния", "Request Settings"));
    Button3->setText(Tr(en, "Установка состояния", "Apply Settings"));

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
        main_.SendRequest(main_.Templates.Template0B, {0x00});
    } else {
        RequestPortSettingsNmea();
    }
}

void Packet0b_50Form::FormClose() {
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
    const std::optional<int32_t> port = StrToIntOrMessage(ComboBoxPort->currentText());
    if (!port) return;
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
        uint8_t data[6] = {static_cast<uint8_t>(*port)};
        wire::WriteU32(&data[1], static_cast<uint32_t>(*baud));
        data[5] = static_cast<uint8_t>(std::max(ComboBoxProtocol->currentIndex(), 0));
        if (main_.SendRequest(main_.Templates.Template0B, data)) ChangeSent = 1;
        return;
    }
    // A half-received sentence must not join the answer.
    main_.Rx.NmeaAssembling = 0;
    main_.Rx.NmeaCrSeen = 0;
    const QString port = ComboBoxPort->currentText().left(1);
    const QString protocol = QString::number(std::max(ComboBoxProtocol->currentIndex(), 0));
    if (NmeaSentenceBuilder(main_, main_.Templates.NmeaTemplatePORZA)
            .Field(port)
            .Field(ComboBoxBaud->currentText())
            .Field(protocol)
            .Send())
        ChangeSent = 1;
}

void Packet0b_50Form::RequestPortSettingsNmea() {
    if (!main_.StringGridMainF->Cell(0, 3).startsWith("NMEA")) return;
    if (NmeaSentenceBuilder(main_, main_.Templates.NmeaTemplatePORZA)
            .Field("0")
            .Field(main_.StringGridMainF->Cell(0, 2))
            .Field("1")
            .Send())
        ChangeSent = 0;
}

bool Packet0b_50Form::eventFilter(QObject* o, QEvent* e) {
    // The baud field takes the digits and Backspace only.
    if (o == ComboBoxBaud->lineEdit() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        const bool digit = t.size() == 1 && t[0] >= '0' && t[0] <= '9';
        const bool printable = !t.isEmpty() && t[0].isPrint();
        if (printable && !digit) return true;
    }
    return Form::eventFilter(o, e);
}

} // namespace zc
