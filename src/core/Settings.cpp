/*
 * Moves the link settings between the main window and the dialog's controls. FormShow copies
 * main_.Settings into the controls, and ButtonApplyClick checks them, copies them back and
 * refreshes the main window's settings column and layout. FormShow also disables the main window,
 * so each way out (OK, Cancel, closing) has to enable it again. The port list is filled at the
 * first showing and at each drop-down, after which SelectPort brings the chosen name back. A baud
 * rate of -1 stands for the automatic search.
 */
#include "core/Settings.h"
#include "ui/Texts.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/CPModuleMainForm.h"
#include "core/Comm.h"
#include "core/Conversions.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"

namespace zc {

namespace {

// Entry i belongs to item i + 1 of BaudItems, because item 0 is "Auto". FormShow relies on this
// order and on the count of 11, so both lists must change together.
const int kBaudRates[] = {4800,  9600,   14400,  19200,  38400, 56000,
                          57600, 115200, 230400, 460800, 921600};

// The port list drops down: fill it anew, so that ports that appeared since start-up show.
class PortCombo : public QComboBox {
public:
    PortCombo(SettingsForm* form, QWidget* parent) : QComboBox(parent), form_(form) {}
    void showPopup() override {
        // The refill has to come before the base call, which opens the popup with the items
        // present at that moment.
        form_->ComboBoxCOMDropDown();
        QComboBox::showPopup();
    }

private:
    SettingsForm* form_;
};

}  // namespace

const QStringList& SettingsForm::BaudItems() {
    // FormShow translates item 0 in the combo box only, so this shared list keeps the English
    // "Auto".
    static const QStringList items = {"Auto",  "4800",   "9600",   "14400",  "19200", "38400",
                                      "56000", "57600", "115200", "230400", "460800", "921600"};
    return items;
}

SettingsForm::SettingsForm(ComPortModuleForm& main) : Form("SettingsForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Настройки"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont f("Times New Roman");
    f.setPixelSize(13);
    setFont(f);
    setFixedSize(152, 312);

    // Running y position, advanced by the helpers below, so the order of creation is the order on
    // screen. Four label and combo pairs take 45 pixels each, which puts the first check box at 6
    // + 180 = 186 and leaves the last one ending at 244, above the buttons at 278.
    int top = 6;
    auto label = [&](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setGeometry(8, top, 136, 16);
        top += 17;
        return l;
    };
    auto combo = [&](QComboBox* c, const char* name, bool editable) {
        c->setObjectName(name);
        c->setEditable(editable);
        c->setGeometry(8, top, 136, 22);
        top += 28;
        return c;
    };
    Label4 = label("Label4");
    ComboBoxCOM = combo(new PortCombo(this, this), "ComboBoxCOM", false);
    Label5 = label("Label5");
    ComboBoxBaud = combo(new QComboBox(this), "ComboBoxBaud", true);
    ComboBoxBaud->addItems(BaudItems());
    // Typed rates must not become items, or the positions would no longer match kBaudRates.
    ComboBoxBaud->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxBaud->lineEdit()->installEventFilter(this);
    Label6 = label("Label6");
    ComboBoxProtocol = combo(new QComboBox(this), "ComboBoxProtocol", false);
    ComboBoxProtocol->addItems({"NMEA", "BINR"});
    Label1 = label("Label1");
    Label1->setEnabled(false);
    ComboBoxCRC = combo(new QComboBox(this), "ComboBoxCRC", true);
    ComboBoxCRC->addItems({QString::fromUtf8("Выключена"), QString::fromUtf8("Включена")});
    ComboBoxCRC->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxCRC->setEnabled(false);

    auto check = [&](const char* name) {
        auto* b = new QCheckBox(this);
        b->setObjectName(name);
        b->setGeometry(8, top, 136, 18);
        top += 20;
        return b;
    };
    CheckBoxLOG = check("CheckBoxLOG");
    cbCheckConnect = check("cbCheckConnect");
    cbCheckConnect->setChecked(true);
    CheckBoxOdd = check("CheckBoxOdd");
    CheckBoxOdd->setText("Parity OFF");

    ButtonApply = new QPushButton(this);
    ButtonApply->setObjectName("ButtonApply");
    ButtonApply->setGeometry(8, 278, 64, 26);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName("ButtonCancel");
    ButtonCancel->setGeometry(80, 278, 64, 26);

    connect(ButtonApply, &QPushButton::clicked, this, [this] { ButtonApplyClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    // activated fires for the user's choice only. Setting the index in FormShow does not call the
    // handler, so FormShow sets the enabled states itself.
    connect(ComboBoxProtocol, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { ComboBoxProtocolChange(i); });
    // toggled fires for setChecked in code as well, which is why CheckBoxLOGClick blocks signals
    // when it takes the tick back.
    connect(CheckBoxLOG, &QCheckBox::toggled, this, [this] { CheckBoxLOGClick(); });
    // The port list is read when the window is first shown: enumerating the system's ports
    // takes tens of milliseconds, too long for the program's start.
}

void SettingsForm::FormShow() {
    const bool en = main_.Mode.LanguageEnglish == 1;
    const LinkSettings& s = main_.Settings;
    ComboBoxBaud->setItemText(0, Tr(en, "Авто", "Auto"));
    // Provisional, replaced below by the stored rate. For an unlisted rate the index stays 0 and
    // only the edit text changes, so the rate must be read from currentText, never from the index.
    ComboBoxBaud->setCurrentIndex(0);
    setWindowTitle(Tr(en, "Настройки", "Port settings"));
    Label4->setText(Tr(en, "Порт", "Port"));
    Label5->setText(Tr(en, "Скорость", "Baud rate"));
    Label6->setText(Tr(en, "Протокол", "Protocol"));
    Label1->setText(Tr(en, "Контроль. сумма", "CRC mode"));
    CheckBoxLOG->setText(Tr(en, "Включить LOG", "Logging"));
    cbCheckConnect->setText(Tr(en, "Проверка связи", "Check connection"));
    ButtonApply->setText(Tr(en, "Принять", "OK"));
    ButtonCancel->setText(Tr(en, "Отмена", "Cancel"));
    ComboBoxCRC->setItemText(0, Tr(en, "Выключена", "OFF"));
    ComboBoxCRC->setItemText(1, Tr(en, "Включена", "ON"));
    ComboBoxCRC->setCurrentIndex(0);

    // Makes the dialog behave as modal until one of its exits enables the main window again.
    main_.setEnabled(false);
    setEnabled(true);  // a window of its own: not disabled with the main window

    if (!portsListed_) {
        FillPortList(ComboBoxCOM);
        portsListed_ = true;
    }
    // An unset port shows as no selection, which ButtonApplyClick turns back into an empty name.
    if (s.PortName.isEmpty())
        ComboBoxCOM->setCurrentIndex(-1);
    else
        SelectPort(s.PortName);

    // Here -1 means "not in the list", unlike the -1 in s.BaudRate. A rate of 115200 is
    // kBaudRates[7] and selects item 8; 31250 matches nothing and goes into the edit field as
    // text.
    int baudIndex = -1;
    if (s.BaudRate == -1) baudIndex = 0;
    for (int i = 0; i < 11; ++i)
        if (s.BaudRate == kBaudRates[i]) baudIndex = i + 1;
    if (baudIndex >= 0)
        ComboBoxBaud->setCurrentIndex(baudIndex);
    else
        ComboBoxBaud->setEditText(QString::number(s.BaudRate));

    ComboBoxProtocol->setCurrentIndex(s.Protocol == 0 ? 0 : 1);
    const bool binr = s.Protocol == 1;
    Label1->setEnabled(binr);
    ComboBoxCRC->setEnabled(binr);
    CheckBoxOdd->setEnabled(binr);
    // Parity off exists for BINR only, so under NMEA the box is shown cleared whatever ParityOff
    // holds.
    CheckBoxOdd->setChecked(binr && s.ParityOff == 1);
    ComboBoxCRC->setCurrentIndex(s.CrcSetting == 1 ? 1 : 0);
    if (QWidget* p = main_.window()) move(p->geometry().center() - rect().center());
}

// Takes the baud rate first and the protocol after it. A rejected rate returns early with the
// dialog still open and the main window still disabled, so that the user can correct the field or
// cancel.
void SettingsForm::ButtonApplyClick() {
    const bool en = main_.Mode.LanguageEnglish == 1;
    LinkSettings& s = main_.Settings;
    const int protocolIndex = ComboBoxProtocol->currentIndex() == 0 ? 0 : 1;
    s.PortName = ComboBoxCOM->currentIndex() >= 0 ? ComboBoxCOM->currentText() : QString();

    const QString baud = ComboBoxBaud->currentText();
    // The shortened forms are what remains when "Auto" is partly deleted from its end; they still
    // select the automatic search.
    static const QStringList autoEn = {"Auto", "Aut", "Au", "A"};
    static const QStringList autoRu = {QString::fromUtf8("Авто"), QString::fromUtf8("Авт"),
                                       QString::fromUtf8("Ав"), QString::fromUtf8("А")};
    auto cannotSet = [en] {
        TheMessages().show("Error", Tr(en, "Скорость не установлена!!!", "Can't set the baud!!!!"),
                           MsgIcon::None);
    };
    if (autoEn.contains(baud)) {
        // Restores the full word, since the field's text is copied into the settings column below:
        // "Au" appears there as "Auto".
        ComboBoxBaud->setEditText("Auto");
        s.BaudRate = -1;
    } else if (autoRu.contains(baud)) {
        ComboBoxBaud->setEditText(QString::fromUtf8("Авто"));
        s.BaudRate = -1;
    } else if (baud.isEmpty()) {
        cannotSet();
        return;
    } else {
        const std::optional<int32_t> v = StrToIntOrMessage(baud);
        if (!v) return;
        // Only a positive rate is a baud rate.
        if (*v <= 0) {
            cannotSet();
            return;
        }
        s.BaudRate = *v;
    }

    // The protocol changes only once the baud has been taken, so that a rejected baud and
    // Cancel leave the protocol test, the layout and the next Start in agreement.
    ProtocolIsNmea = protocolIndex == 0 ? 1 : 0;
    s.Protocol = protocolIndex;
    // Three outcomes: NMEA gives Parity 0 and ParityOff 0, BINR gives 1 and 0, and BINR with the
    // box ticked gives 0 and 1. ParityOff thus tells a deliberate choice from the plain NMEA case.
    if (CheckBoxOdd->isChecked() && protocolIndex == 1) {
        s.Parity = 0;
        s.ParityOff = 1;
    } else {
        s.Parity = protocolIndex;
        s.ParityOff = 0;
    }
    // The field is editable, so its text is looked up rather than its index trusted. Text that
    // matches neither item gives -1 and leaves both CRC values as they were.
    const int crc = ComboBoxCRC->findText(ComboBoxCRC->currentText(), Qt::MatchExactly);
    if (crc == 0 || crc == 1) {
        // The receiving side gets the mode at once; CrcSetting is the copy that FormShow displays
        // and the settings file stores.
        main_.Rx.CrcMode = static_cast<uint8_t>(crc);
        s.CrcSetting = static_cast<uint8_t>(crc);
    }
    main_.StringGridMainF->SetCell(0, 1, ComboBoxCOM->currentText());
    main_.StringGridMainF->SetCell(0, 2, ComboBoxBaud->currentText());
    main_.StringGridMainF->SetCell(0, 3, ComboBoxProtocol->currentText());

    main_.setEnabled(true);
    // Has to follow the assignments above, so that the layout is built from the new protocol.
    main_.ApplyLayoutAndLanguage();
    main_.Button_Open->setEnabled(true);
    hide();
}

// Writes no setting; the controls are loaded afresh by FormShow at the next showing.
void SettingsForm::ButtonCancelClick() {
    main_.setEnabled(true);
    hide();
}

// Closing the window must undo the disabling done in FormShow just as the two buttons do.
void SettingsForm::FormClose() { main_.setEnabled(true); }

void SettingsForm::ComboBoxProtocolChange(int index) {
    // The protocol test itself changes only with Apply, so that Cancel leaves the next Start and
    // the layout in agreement.
    const bool binr = index == 1;
    Label1->setEnabled(binr);
    ComboBoxCRC->setEnabled(binr);
    CheckBoxOdd->setEnabled(binr);
    // Going to NMEA drops the tick, so a return to BINR starts with parity on.
    if (!binr) CheckBoxOdd->setChecked(false);
}

void SettingsForm::ComboBoxCOMDropDown() {
    // The name is taken before the refill, which may change the items and the selection.
    // SelectPort then restores it even if the device has vanished from the list.
    const QString current = ComboBoxCOM->currentIndex() >= 0 ? ComboBoxCOM->currentText() : QString();
    FillPortList(ComboBoxCOM);
    portsListed_ = true;
    if (!current.isEmpty()) SelectPort(current);
}

void SettingsForm::SelectPort(const QString& name) {
    // The system lists devices by path; the settings may name the same device "COM1" or
    // "ttyUSB0". Its item shows the name as the settings keep it, and a port the system does
    // not list (a pseudo-terminal) is offered all the same, so that OK never loses it.
    const QString path = ResolvePortPath(name);
    // Both sides go through ResolvePortPath, so two spellings of one device compare equal. The
    // first match ends the loop, and -1 afterwards means the port is not listed.
    int at = -1;
    for (int i = 0; i < ComboBoxCOM->count() && at < 0; ++i)
        if (ResolvePortPath(ComboBoxCOM->itemText(i)) == path) at = i;
    if (at < 0) {
        ComboBoxCOM->addItem(name);
        at = ComboBoxCOM->count() - 1;
    } else {
        ComboBoxCOM->setItemText(at, name);
    }
    ComboBoxCOM->setCurrentIndex(at);
}

void SettingsForm::CheckBoxLOGClick() {
    // Runs on ticking and on unticking, so switching the log off also returns the name to this
    // default.
    SaveDialog1FileName = main_.Mode.StartDirectory + "/LOG_File.dat";
    if (!CheckBoxLOG->isChecked()) return;
    const QString chosen = AskSaveFileName(this, SaveDialog1FileName);
    if (chosen.isEmpty()) {
        // Without the blocker, clearing the tick would emit toggled and enter this handler again.
        QSignalBlocker block(CheckBoxLOG);
        CheckBoxLOG->setChecked(false);
        return;
    }
    SaveDialog1FileName = chosen;
}

void SettingsForm::mousePressEvent(QMouseEvent* e) {
    const bool en = main_.Mode.LanguageEnglish == 1;
    // A click on the dialog's surface shows the process ID in upper-case hexadecimal: process
    // 43981 reads "ID = ABCD". FormShow puts the normal title back.
    setWindowTitle(Tr(en, "Настройки", "Settings") +
                   QString(" ID = %1").arg(QCoreApplication::applicationPid(), 0, 16).toUpper());
    Form::mousePressEvent(e);
}

bool SettingsForm::eventFilter(QObject* o, QEvent* e) {
    // The baud field takes digits and Backspace only.
    if (o == ComboBoxBaud->lineEdit() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // isDigit accepts the digits of other scripts too; the limit of 128 leaves just 0 to 9.
        const bool digit = t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128;
        // Editing and navigation keys carry no digit as text, so they are recognised by key code.
        const bool editKey = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Left ||
                             k->key() == Qt::Key_Right || k->key() == Qt::Key_Home ||
                             k->key() == Qt::Key_End || k->key() == Qt::Key_Tab ||
                             k->key() == Qt::Key_Delete;
        // Returning true consumes the key press before the field sees it.
        if (!digit && !editKey) return true;
    }
    return Form::eventFilter(o, e);
}

}  // namespace zc
