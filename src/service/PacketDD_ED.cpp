/*
 * Sends the settings of a harmonics search and shows its answers. Button2 sends either the short
 * off request or the full one, Button1 the full one with the forced mode, and closing the form
 * sends off. SendFull checks both search windows before it builds anything to send. Answers come
 * to ShowReplyED, where a single byte is the on/off state and anything longer goes through
 * ParseHarmonicsList, which touches no controls and returns finished text lines.
 */
#include "service/PacketDD_ED.h"

#include <QFont>

#include <array>
#include <cmath>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/KeyFilter.h"
#include "core/Wire.h"
#include "service/ServiceChecks.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The request on the left (mode, systems, the two search windows), the answer on the right.
const ControlPlace kPlaces[] = {
    {"GroupBox1", 6, 4, 262, 318, "Запрос"},
    {"RadioGroup1", 8, 18, 120, 60, "Режим"},
    {"GroupBox2", 136, 18, 118, 60, "Количество систем"},
    {"ComboBox1", 10, 26, 60, 21},
    {"GroupBox3", 8, 84, 246, 96, "GLN"},
    {"Edit1", 8, 34, 100, 21, "Частота, MHz"},
    {"Edit2", 118, 34, 100, 21, "Диапазон, kHz"},
    {"Edit3", 8, 70, 40, 21},
    {"UpDown1", 48, 70, 16, 21},
    {"GroupBox4", 8, 184, 246, 96, "GPS"},
    {"Edit4", 8, 34, 100, 21, "Частота, MHz"},
    {"Edit5", 118, 34, 100, 21, "Диапазон, kHz"},
    {"Edit6", 8, 70, 40, 21},
    {"UpDown2", 48, 70, 16, 21},
    {"Button1", 8, 286, 120, 25, "Принудит. выдача"},
    {"Button2", 134, 286, 120, 25, "Запросить"},
    {"GroupBox5", 274, 4, 262, 318, "Ответ"},
    {"Edit7", 8, 22, 80, 21},
    {"Edit8", 8, 64, 106, 21, "Количесво систем"},
    {"Edit9", 120, 64, 134, 21, "Количество точек поиска"},
    {"Memo1", 8, 94, 246, 216},
};
constexpr int kClientWidth = 542, kClientHeight = 328;

// Labels beside the channel fields, which the table places as labels above.
const ControlPlace kChannelLabels[] = {
    {"LabelChannel1", 70, 74, 60, 13, "Канал"},
    {"LabelChannel2", 70, 74, 60, 13, "Канал"},
};

// The limits named in these texts are also passed as numbers in SendFull; a change to one needs
// the other.
constexpr LanguagePairTable kGlonassFrequency = {
    "Дипазон центральной частоты поиска гармоник должен быть в интервале от 1577 MHz до 1625 MHz!",
    "Дипазон центральной частоты поиска гармоник должен быть в интервале от 1577 MHz до 1625 MHz!"};
constexpr LanguagePairTable kGpsFrequency = {
    "Дипазон центральной частоты поиска гармоник должен быть в интервале от 1565 MHz до 1685 MHz!",
    "Дипазон центральной частоты поиска гармоник должен быть в интервале от 1565 MHz до 1685 MHz!"};
constexpr LanguagePairTable kSearchRange = {"Диапазон поиска должен быть от 2 kHz до 64000 kHz!",
                                            "Диапазон поиска должен быть от 2 kHz до 64000 kHz!"};

constexpr uint8_t kModeOff = 0x00, kModeOn = 0x01, kModeForced = 0xFF;
constexpr uint8_t kGlonassBlock = 0x01, kGpsBlock = 0x02;
// Two bytes of mode and system count, then two blocks of 8: system 1, frequency 4, range 2,
// channel 1. That makes 2 + 2 * 8 = 18.
constexpr size_t kFullData = 18;
constexpr int64_t kLowestRange = 2, kHighestRange = 64000;

// A block of a list answer: system and time, then its points of frequency and SNR.
constexpr size_t kListHead = 2, kBlockHead = 5, kPointBytes = 5;

struct Window {
    uint32_t frequency; // Hz
    uint16_t range;     // kHz
};

// Digits, and one decimal point that may not be the first character.
bool FrequencyKey(QChar key, const QString& text) {
    // Character 8 is backspace, let through so that typed text can be deleted.
    if ((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8))
        return true;
    return key == QLatin1Char('.') && !text.isEmpty() && !text.contains(QLatin1Char('.'));
}

// The label starts empty; captions such as "Частота, MHz" stand in the placement table.
LabeledEdit* NewEdit(QWidget* parent, const char* name, const char* text) {
    auto* e = new LabeledEdit(QString::fromLatin1(name), QString(), parent);
    e->setText(QString::fromLatin1(text));
    return e;
}

} // namespace

// Has three outcomes: nullopt for fewer than two bytes or an odd length, the two counts without
// lines when the rest does not divide into tens, and otherwise the counts with text. A length of
// 32 gives (32 - 12) / 10 = 2 points per block, since 2 + 2 * (5 + 2 * 5) = 32.
std::optional<HarmonicsList> ParseHarmonicsList(std::span<const uint8_t> data) {
    const size_t n = data.size();
    if (n < kListHead || n % 2 != 0)
        return std::nullopt;
    HarmonicsList list;
    list.systems = data[0];
    list.searchPoints = data[1];
    // A length of 14 stops here: 12 / 2 = 6 is not a multiple of 5, so only the counts are
    // returned.
    if ((n - kListHead) / 2 % 5 != 0)
        return list;
    // Two equal blocks make the length; a list shorter than a block head has no points.
    const size_t points = n >= 12 ? (n - 12) / 10 : 0;
    size_t at = kListHead;
    // The system count comes from the data and may promise more blocks than there are. Both loops
    // compare the bytes left with what they are about to read, so at never passes n and the
    // unsigned n - at cannot wrap.
    for (int b = 0; b < list.systems; ++b) {
        if (n - at < kBlockHead)
            break;
        const uint8_t system = data[at];
        const uint32_t t = wire::ReadU32(&data[at + 1]);
        at += kBlockHead;
        const char* name = system == 1 ? "GLN" : system == 2 ? "GPS" : nullptr;
        // The time is in seconds: 3661 prints as 01:01:01. A block of another system gets no such
        // line, but its points are still listed.
        if (name)
            list.lines << QString::asprintf("Sys: %s, Time,s: %02u:%02u:%02u", name, t / 3600,
                                            t % 3600 / 60, t % 60);
        list.lines << QStringLiteral("SNR  Freq");
        // On the wire the frequency comes first and the SNR is the fifth byte; the text puts the
        // SNR first.
        for (size_t p = 0; p < points && n - at >= kPointBytes; ++p, at += kPointBytes)
            list.lines << QString::asprintf("%03u\t%u", unsigned(data[at + 4]),
                                            wire::ReadU32(&data[at]));
    }
    return list;
}

PacketDD_EDForm::PacketDD_EDForm(ComPortModuleForm& main) : Form("PacketDD_EDForm"), main_(main) {
    setFont(FormFont(1.0)); // the window keeps its design pixels at every scale
    GroupBox1 = new GroupBox("GroupBox1", this);
    RadioGroup1 = new RadioGroup("RadioGroup1", GroupBox1);
    RadioGroup1->SetItems({QString::fromUtf8("Выкл"), QString::fromUtf8("Вкл")});
    RadioGroup1->SetItemIndex(0);
    GroupBox2 = new GroupBox("GroupBox2", GroupBox1);
    ComboBox1 = NewControl<QComboBox>(GroupBox2, "ComboBox1");
    ComboBox1->addItems({"0", "1", "2"});
    GroupBox3 = new GroupBox("GroupBox3", GroupBox1);
    Edit1 = NewEdit(GroupBox3, "Edit1", "1602");
    Edit2 = NewEdit(GroupBox3, "Edit2", "2000");
    Edit3 = NewEdit(GroupBox3, "Edit3", "2");
    // Read-only, so the number changes through the up-down, whose range is 1 to 24.
    Edit3->setReadOnly(true);
    UpDown1 = new UpDown("UpDown1", Edit3, GroupBox3);
    UpDown1->SetRange(1, 24, 2);
    GroupBox4 = new GroupBox("GroupBox4", GroupBox1);
    Edit4 = NewEdit(GroupBox4, "Edit4", "1575.45");
    Edit5 = NewEdit(GroupBox4, "Edit5", "2600");
    Edit6 = NewEdit(GroupBox4, "Edit6", "1");
    Edit6->setReadOnly(true);
    UpDown2 = new UpDown("UpDown2", Edit6, GroupBox4);
    UpDown2->SetRange(1, 24, 1);
    Button1 = NewControl<QPushButton>(GroupBox1, "Button1");
    // Stays disabled until ShowReplyED receives the on state.
    Button1->setEnabled(false);
    Button2 = NewControl<QPushButton>(GroupBox1, "Button2");
    GroupBox5 = new GroupBox("GroupBox5", this);
    Edit7 = NewControl<QLineEdit>(GroupBox5, "Edit7");
    Edit7->setReadOnly(true);
    Edit8 = NewAnswerEdit(GroupBox5, "Edit8");
    Edit9 = NewAnswerEdit(GroupBox5, "Edit9");
    Memo1 = NewControl<QPlainTextEdit>(GroupBox5, "Memo1");
    Memo1->setReadOnly(true);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    Memo1->setFont(courier);
    auto* channel1 = NewControl<QLabel>(GroupBox3, "LabelChannel1");
    auto* channel2 = NewControl<QLabel>(GroupBox4, "LabelChannel2");
    PlaceControlsAtDesignSize(*this, kPlaces);
    PlaceControlsAtDesignSize(*this, kChannelLabels);
    (void)channel1;
    (void)channel2;
    resize(kClientWidth, kClientHeight);
    GroupBox5->hide();

    FilterKeysWith(Edit1, FrequencyKey);
    FilterKeysWith(Edit4, FrequencyKey);
    FilterKeys(Edit2, 1);
    FilterKeys(Edit5, 1);
    // Called directly because the handler is not connected yet: the form opens with "Выкл"
    // selected, and its setting boxes must start disabled.
    RadioGroup1Click();
    connect(RadioGroup1, &RadioGroup::Clicked, this, [this] { RadioGroup1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void PacketDD_EDForm::RadioGroup1Click() {
    const bool on = RadioGroup1->ItemIndex() == 1;
    for (GroupBox* g : {GroupBox2, GroupBox3, GroupBox4}) {
        g->setEnabled(on);
        QPalette pal = g->palette();
        pal.setColor(QPalette::WindowText,
                     on ? QColor(Qt::black)
                        : g->palette().color(QPalette::Disabled, QPalette::WindowText));
        g->setPalette(pal);
    }
    // Choosing off disables the forced request at once, while choosing on does not enable it; that
    // waits for the receiver's answer.
    if (!on)
        Button1->setEnabled(false);
}

void PacketDD_EDForm::Button2Click() {
    if (RadioGroup1->ItemIndex() == 1)
        SendFull(kModeOn);
    else
        SendOff();
}

void PacketDD_EDForm::Button1Click() {
    SendFull(kModeForced);
}

// Sent at every closing, whatever the radio group shows.
void PacketDD_EDForm::FormClose() {
    SendOff();
}

void PacketDD_EDForm::SendOff() {
    main_.SendRequest(main_.Templates.TemplateDD, {kModeOff, 0x00});
}

// Sends all 18 bytes or nothing: a field that fails its check ends the call before SendRequest.
// Both windows are checked and sent even when the chosen system count is 0 or 1.
void PacketDD_EDForm::SendFull(uint8_t mode) {
    // A window as its fields give it: the frequency in Hz within its band and the range in kHz
    // within 2 .. 64000, both checked on the typed value before they meet their wire fields.
    auto window = [this](LabeledEdit* frequencyEdit, LabeledEdit* rangeEdit, double lowHz,
                         double highHz, const LanguagePairTable& frequencyMessage)
        -> std::optional<Window> {
        const std::optional<double> mhz = StrToFloatOrMessage(frequencyEdit->text());
        if (!mhz)
            return std::nullopt;
        // Converts MHz to whole Hz, so 1602 becomes 1602000000.
        const double hz = std::trunc(*mhz * 1e6);
        // Written as a negated test so that a NaN fails too. The check precedes the cast, and even
        // the highest limit, 1685000000, fits in 32 bits.
        if (!(hz >= lowHz && hz <= highHz)) {
            BadInput(frequencyMessage);
            return std::nullopt;
        }
        const std::optional<int64_t> range = StrToIntForRangeOrMessage(rangeEdit->text());
        if (!range)
            return std::nullopt;
        // Checked as a 64-bit number, because the cast to 16 bits would turn 66000 into 464, which
        // looks valid.
        if (!InRange(*range, kLowestRange, kHighestRange)) {
            BadInput(kSearchRange);
            return std::nullopt;
        }
        return Window{static_cast<uint32_t>(hz), static_cast<uint16_t>(*range)};
    };
    std::array<uint8_t, kFullData> data{};
    data[0] = mode;
    data[1] = static_cast<uint8_t>(ComboBox1->currentText().toInt());
    const auto glonass = window(Edit1, Edit2, 1577000000.0, 1625000000.0, kGlonassFrequency);
    if (!glonass)
        return;
    const auto gps = window(Edit4, Edit5, 1565000000.0, 1685000000.0, kGpsFrequency);
    if (!gps)
        return;
    data[2] = kGlonassBlock;
    wire::WriteU32(&data[3], glonass->frequency);
    wire::WriteU16(&data[7], glonass->range);
    // Channels are shown from 1 and sent from 0: the initial 2 goes out as 1, and 24 as 23.
    data[9] = static_cast<uint8_t>(Edit3->text().toInt() - 1);
    data[10] = kGpsBlock;
    wire::WriteU32(&data[11], gps->frequency);
    wire::WriteU16(&data[15], gps->range);
    data[17] = static_cast<uint8_t>(Edit6->text().toInt() - 1);
    main_.SendRequest(main_.Templates.TemplateDD, data);
}

// The on state enables Button1 and reveals the answer box; off disables the button but leaves the
// box as it is. Other single values change nothing, and a list fills its fields without showing
// the box.
void PacketDD_EDForm::ShowReplyED(std::span<const uint8_t> data) {
    if (data.size() == 1) {
        if (data[0] == 0) {
            Edit7->setText(QString::fromUtf8("Выкл"));
            Button1->setEnabled(false);
        } else if (data[0] == 1) {
            Edit7->setText(QString::fromUtf8("Вкл"));
            Button1->setEnabled(true);
            GroupBox5->show();
        }
        return;
    }
    const std::optional<HarmonicsList> list = ParseHarmonicsList(data);
    if (!list)
        return;
    Edit8->setText(QString::number(list->systems));
    Edit9->setText(QString::number(list->searchPoints));
    // Replaces the whole text, so a list with counts alone empties the memo.
    Memo1->setPlainText(list->lines.join('\n'));
}

} // namespace zc
