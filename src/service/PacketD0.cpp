/*
 * Gathers the settings of two channels into a request of 18 data bytes, or 22 with a Doppler
 * value. Button1Click checks the fields one after another and stops at the first refusal, so no
 * partial request goes out; Button2Click keeps the channel numbers but sends fixed reset values.
 * The chosen system decides which numbers a channel may have: ApplyNumberRange sets this for the
 * up-down control, and ChannelNumber applies the same limits to typed text, so the two must be
 * changed together.
 */
#include "service/PacketD0.h"

#include <QStringList>

#include <array>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/KeyFilter.h"
#include "core/Wire.h"
#include "service/ServiceChecks.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// Two channel columns under their headings, one row per value; the common values below.
const ControlPlace kPlaces[] = {
    {"Label1", 92, 8, 100, 13, "Канал №1"},
    {"Label2", 204, 8, 100, 13, "Канал №2"},
    {"Label3", 8, 31, 80, 13, "Спутн. сис"},
    {"ComboBox1", 92, 27, 100, 21},
    {"ComboBox2", 204, 27, 100, 21},
    {"Label4", 8, 59, 80, 13, "Лит/Борт. №"},
    {"Edit1", 92, 55, 84, 21},
    {"UpDown1", 176, 55, 16, 21},
    {"Edit2", 204, 55, 84, 21},
    {"UpDown2", 288, 55, 16, 21},
    {"Label5", 8, 87, 80, 13, "Уровень"},
    {"Edit3", 92, 83, 84, 21},
    {"UpDown3", 176, 83, 16, 21},
    {"Edit4", 204, 83, 84, 21},
    {"UpDown4", 288, 83, 16, 21},
    {"LabeledEdit1", 8, 132, 80, 21, "Дальность"},
    {"LabeledEdit2", 100, 132, 76, 21, "Общий уровень"},
    {"UpDown5", 176, 132, 16, 21},
    {"CheckBox1", 204, 112, 100, 17, "Доплер"},
    {"Edit5", 204, 132, 100, 21},
    {"Button1", 8, 168, 140, 25, "Установить"},
    {"Button2", 164, 168, 140, 25, "Обнулить"},
};

// A combo index selects the same place in both arrays, so their order and length must agree. Index
// 3, "ГЛН ВТ", is sent as code 4; the codes skip 3.
const char* const kSystems[] = {"GPS", "ГЛН", "ГЛН L2", "ГЛН ВТ", "ГЛН L2 ВТ"};
constexpr std::array<uint16_t, 5> kSystemCodes = {0, 1, 2, 4, 5};

constexpr LanguagePairTable kIntegerOnly = {"Введите целочисленный параметр!",
                                            "Введите целочисленный параметр!"};
constexpr LanguagePairTable kGpsRange = {"Введите число от 1 до 32!", "Введите число от 1 до 32!"};
constexpr LanguagePairTable kLetterRange = {"Введите число от -7 до 13!",
                                            "Введите число от -7 до 13!"};
constexpr LanguagePairTable kLevelRange = {"Введите число от 0 до 63!",
                                           "Введите число от 0 до 63!"};

// Offsets of the request's data and its two sizes.
constexpr size_t kRange = 8, kLevel1 = 12, kLevel2 = 14, kCommonLevel = 16, kDoppler = 18;
// The short form ends with the two-byte common level at 16; the Doppler float takes bytes 18 to 21
// after it.
constexpr size_t kShortData = 18, kDopplerData = 22;
constexpr float kResetRange = 0.5f, kResetDoppler = 1000.0f;

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Digits and one decimal point; a minus sign too, as the first character, where `minus` allows.
void FilterDecimal(QLineEdit* edit, bool minus) {
    FilterKeysWith(edit, [minus](QChar key, const QString& text) {
        // Character 8 is the backspace, which has to pass or typed text could not be deleted.
        if (IsDigit(key) || key == QChar(8))
            return true;
        if (key == QLatin1Char('.'))
            return !text.contains(QLatin1Char('.'));
        // A minus is accepted only into an empty field, so it can neither follow a digit nor
        // appear twice.
        return minus && key == QLatin1Char('-') && text.isEmpty();
    });
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text) {
    auto* e = NewControl<QLineEdit>(parent, name);
    e->setText(QString::fromUtf8(text));
    return e;
}

} // namespace

// An index outside the table, such as the -1 of a combo with no selection, gives 0, the same code
// as GPS.
uint16_t SimulatorSystemCode(int index) {
    return index >= 0 && index < int(kSystemCodes.size()) ? kSystemCodes[size_t(index)] : 0;
}

PacketD0Form::PacketD0Form(ComPortModuleForm& main) : Form("PacketD0Form"), main_(main) {
    Label1 = NewControl<QLabel>(this, "Label1");
    Label2 = NewControl<QLabel>(this, "Label2");
    Label3 = NewControl<QLabel>(this, "Label3");
    Label4 = NewControl<QLabel>(this, "Label4");
    Label5 = NewControl<QLabel>(this, "Label5");
    QStringList systems;
    for (const char* s : kSystems)
        systems << QString::fromUtf8(s);
    ComboBox1 = NewControl<QComboBox>(this, "ComboBox1");
    ComboBox1->addItems(systems);
    ComboBox2 = NewControl<QComboBox>(this, "ComboBox2");
    ComboBox2->addItems(systems);
    // Channel 2 starts on "ГЛН", which matches the range of -7 to 13 given to UpDown2 below.
    ComboBox2->setCurrentIndex(1);
    Edit1 = NewEdit(this, "Edit1", "1");
    UpDown1 = new UpDown("UpDown1", Edit1, this);
    UpDown1->SetRange(1, 32, 1);
    Edit2 = NewEdit(this, "Edit2", "1");
    UpDown2 = new UpDown("UpDown2", Edit2, this);
    UpDown2->SetRange(-7, 13, 1);
    Edit3 = NewEdit(this, "Edit3", "63");
    UpDown3 = new UpDown("UpDown3", Edit3, this);
    UpDown3->SetRange(0, 63, 63);
    Edit4 = NewEdit(this, "Edit4", "63");
    UpDown4 = new UpDown("UpDown4", Edit4, this);
    UpDown4->SetRange(0, 63, 63);
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", QString(), this);
    LabeledEdit1->setText("0.5");
    LabeledEdit2 = new LabeledEdit("LabeledEdit2", QString(), this);
    UpDown5 = new UpDown("UpDown5", LabeledEdit2, this);
    UpDown5->SetRange(0, 63, 30);
    CheckBox1 = NewControl<QCheckBox>(this, "CheckBox1");
    Edit5 = NewEdit(this, "Edit5", "0");
    Button1 = NewControl<QPushButton>(this, "Button1");
    Button2 = NewControl<QPushButton>(this, "Button2");
    PlaceControls(*this, kPlaces);
    // Matches the unticked CheckBox1. The visibility of this field is also what both buttons test
    // to decide whether a Doppler value is sent.
    Edit5->hide();

    // The cast gives the braced list one element type; without it the loop would not compile.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, static_cast<QLineEdit*>(LabeledEdit2)})
        FilterKeys(e, 1);
    FilterDecimal(LabeledEdit1, false);
    FilterDecimal(Edit5, true);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // FormShow has to call ApplyNumberRange itself.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ApplyNumberRange(ComboBox1, UpDown1); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ApplyNumberRange(ComboBox2, UpDown2); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { Edit5->setVisible(on); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// Returns the systems and numbers to their starting state; the levels, the range and the Doppler
// value stay as last entered.
void PacketD0Form::FormShow() {
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(1);
    ApplyNumberRange(ComboBox1, UpDown1);
    ApplyNumberRange(ComboBox2, UpDown2);
}

void PacketD0Form::ApplyNumberRange(QComboBox* system, UpDown* number) {
    if (system->currentIndex() == 0)
        number->SetRange(1, 32, 1);
    else
        number->SetRange(-7, 13, 1);
    // 1 is valid in both ranges, so a GPS number such as 20 cannot stay behind after a change to a
    // system that ends at 13.
    number->Associate()->setText("1");
}

// Gives the channel's number, or nothing once a message has been shown. Text that is no number is
// left alone; a number out of range becomes "1" if resetOnRange is set.
std::optional<int16_t> PacketD0Form::ChannelNumber(QComboBox* system, QLineEdit* edit,
                                                    bool resetOnRange) {
    const std::optional<int64_t> v = WholeNumber(edit->text(), true);
    if (!v) {
        BadInput(kIntegerOnly);
        return std::nullopt;
    }
    const bool gps = system->currentIndex() == 0;
    // The limits follow the system: 20 passes for GPS and is refused for the others, while 0 and
    // -7 are the reverse.
    if (gps ? !InRange(*v, 1, 32) : !InRange(*v, -7, 13)) {
        BadInput(gps ? kGpsRange : kLetterRange);
        if (resetOnRange)
            edit->setText("1");
        return std::nullopt;
    }
    return static_cast<int16_t>(*v);
}

// Works like ChannelNumber with the fixed range 0 to 63. The caller supplies the text that
// replaces a number out of range: "63" for a channel level, "30" for the common one.
std::optional<uint16_t> PacketD0Form::Level(QLineEdit* edit, const char* reset) {
    const std::optional<int64_t> v = WholeNumber(edit->text(), false);
    if (!v) {
        BadInput(kIntegerOnly);
        return std::nullopt;
    }
    if (!InRange(*v, 0, 63)) {
        BadInput(kLevelRange);
        edit->setText(QString::fromLatin1(reset));
        return std::nullopt;
    }
    return static_cast<uint16_t>(*v);
}

void PacketD0Form::Button1Click() {
    // The buffer is local and starts as zeros, so each early return below drops it with nothing
    // sent.
    std::vector<uint8_t> data(kShortData);
    const auto n1 = ChannelNumber(ComboBox1, Edit1, true);
    if (!n1)
        return;
    const auto n2 = ChannelNumber(ComboBox2, Edit2, true);
    if (!n2)
        return;
    wire::WriteI16(&data[0], *n1);
    wire::WriteI16(&data[2], *n2);
    wire::WriteU16(&data[4], SimulatorSystemCode(ComboBox1->currentIndex()));
    wire::WriteU16(&data[6], SimulatorSystemCode(ComboBox2->currentIndex()));
    QString range = LabeledEdit1->text();
    if (!CheckFloatText(range))
        return;
    // A text that passes the check but yields no number is sent as 0.
    wire::WriteF32(&data[kRange], static_cast<float>(ReadDecimalText(range).value_or(0)));
    // The levels are read after the numbers and the range, so with several bad fields the user
    // gets one message, for the first in this order.
    const auto l1 = Level(Edit3, "63");
    if (!l1)
        return;
    const auto l2 = Level(Edit4, "63");
    if (!l2)
        return;
    const auto common = Level(LabeledEdit2, "30");
    if (!common)
        return;
    wire::WriteU16(&data[kLevel1], *l1);
    wire::WriteU16(&data[kLevel2], *l2);
    wire::WriteU16(&data[kCommonLevel], *common);
    // Asks whether the field is shown within the form, which depends on CheckBox1 and not on
    // whether the window itself is on screen.
    if (Edit5->isVisibleTo(this)) {
        QString doppler = Edit5->text();
        if (!CheckFloatText(doppler))
            return;
        // Growing the vector keeps the 18 bytes already written and adds four for the float.
        data.resize(kDopplerData);
        wire::WriteF32(&data[kDoppler], static_cast<float>(ReadDecimalText(doppler).value_or(0)));
    }
    Send(data);
}

void PacketD0Form::Button2Click() {
    // The numbers go as they stand; one that the field cannot hold as a number of the wire is
    // refused with the message of "Установить", and the fields are left as they are.
    std::vector<uint8_t> data(kShortData);
    // The position in this list sets the offsets: channel 1 writes its number at 0 and its system
    // at 4, channel 2 at 2 and 6.
    const std::pair<QComboBox*, QLineEdit*> channels[] = {{ComboBox1, Edit1}, {ComboBox2, Edit2}};
    for (size_t i = 0; i < 2; ++i) {
        const auto [system, edit] = channels[i];
        const std::optional<int64_t> v = WholeNumber(edit->text(), true);
        if (!v) {
            BadInput(kIntegerOnly);
            return;
        }
        if (!InRange(*v, INT16_MIN, INT16_MAX)) {
            BadInput(system->currentIndex() == 0 ? kGpsRange : kLetterRange);
            return;
        }
        wire::WriteI16(&data[2 * i], static_cast<int16_t>(*v));
        // Only GPS is told apart here: every other system goes as 1, including "ГЛН L2", which
        // Button1Click sends as 2.
        wire::WriteU16(&data[4 + 2 * i], system->currentIndex() == 0 ? 0 : 1);
    }
    // The three levels are not written and go out as the zeros the buffer was created with.
    wire::WriteF32(&data[kRange], kResetRange);
    if (Edit5->isVisibleTo(this)) {
        data.resize(kDopplerData);
        wire::WriteF32(&data[kDoppler], kResetDoppler);
    }
    Send(data);
}

// The length of data alone tells the short request from the one with Doppler, so callers must size
// it before this call.
void PacketD0Form::Send(std::vector<uint8_t>& data) {
    main_.SendRequest(main_.Templates.TemplateD0, data);
}

} // namespace zc
