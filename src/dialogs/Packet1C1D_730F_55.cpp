/*
 * Sets and queries the receiver's time scale, time reference and differential corrections, one
 * section of the dialog for each. In the last two a builder checks the fields and writes the data
 * bytes into RequestFrame from index 2, then SendFrame puts the framing bytes round them; a failed
 * check sends nothing. The time scale writes its single data byte directly. Replies are not
 * decoded here, their grid cells are only blanked. FormShow refills the lists at every showing,
 * and their item order matters because the indexes choose the request that is built.
 */
#include "dialogs/Packet1C1D_730F_55.h"

#include <QEvent>

#include <array>
#include <cmath>
#include <limits>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/KeyFilter.h"
#include "core/Wire.h"
#include "dialogs/Packet32_89.h"
#include "platform/Messages.h"
#include "ui/DialogTexts.h"
#include "ui/Layout.h"
#include "ui/Texts.h"

namespace zc {

namespace {

// The design client area is 706 x 626: the time scale along the top, the time reference and the
// differential corrections below it, each with its answer grid on the left and its settings on
// the right. The rectangles inside a group box or panel are the box's own.
const ControlPlace kPlaces[] = {
    {"GroupBox_TS", 8, 4, 580, 50, "Шкала времени", "Time scale"},
    {"RadioButton_GL", 10, 22, 84, 17, "ГЛОНАСС", "GLONASS"},
    {"RadioButton_GPS", 100, 22, 60, 17, "GPS"},
    {"RadioButton_UTCSU", 166, 22, 80, 17, "UTC(SU)"},
    {"RadioButton_UTC", 252, 22, 60, 17, "UTC"},
    {"BitBtn_TSSet", 460, 16, 110, 25, "Установить", "Set"},
    {"CheckBox1", 600, 26, 100, 17, "Дифф. попр."},

    {"GroupBox_TR", 8, 60, 690, 320, "Режим работы временной привязки", "Time reference"},
    {"GroupBox_TRInq", 8, 18, 400, 140, "Ответ", "Reply"},
    {"StringGrid_73", 5, 20, 390, 70},
    {"BitBtn_TRInq", 8, 102, 110, 25, "Запрос", "Inquiry"},
    {"GroupBox_TRSet", 416, 18, 266, 296, "Запрос", "Set"},
    {"RadioGroup_TR", 8, 18, 250, 92},
    {"ComboBox_Coord", 8, 114, 250, 21},
    {"Label_Enter", 8, 144, 180, 13, "Задержка, мс:", "Enter compensation for delay(ms):"},
    {"Edit_Vvod", 190, 140, 68, 21},
    {"Label_TimeAve", 8, 170, 180, 13, "Время осреднения, мин:", "Enter time of averanging(min):"},
    {"MaskEdit_TimeAve", 190, 166, 68, 21},
    {"Panel2", 4, 192, 258, 68},
    {"Label1", 4, 5, 110, 13, "Широта, рад", "Latitude, rad"},
    {"Edit1", 118, 1, 134, 21},
    {"Label2", 4, 27, 110, 13, "Долгота, рад", "Longitude, rad"},
    {"Edit2", 118, 23, 134, 21},
    {"Label3", 4, 49, 110, 13, "Высота, м", "Altitude, m"},
    {"Edit3", 118, 45, 134, 21},
    {"BitBtn_TRSet", 8, 264, 110, 25, "Установить", "Set"},

    {"GroupBox_DC", 8, 386, 690, 232, "Параметры выработки дифпоправок", "Diff. correction"},
    {"GroupBox_DCInq", 8, 18, 240, 206, "Ответ", "Reply"},
    {"StringGrid_55", 8, 20, 224, 134},
    {"BitBtn_DCInq", 8, 168, 110, 25, "Запрос", "Inquiry"},
    {"GroupBox_DCSet", 256, 18, 426, 206, "Запрос", "Set"},
    {"ComboBox_DC", 8, 18, 220, 21},
    {"ComboBox_On_Off", 236, 18, 96, 21},
    {"Label_Grad", 114, 44, 56, 13, "Градусы", "Degree"},
    {"Label_Min", 174, 44, 70, 13, "Доли мин", "Frac of min"},
    {"Label_Enter1", 8, 66, 104, 13, "Широта:", "Latitude:"},
    {"Edit_Enter1", 114, 62, 40, 21},
    {"UpDown1", 154, 62, 16, 21},
    {"Edit_Enter11", 174, 62, 70, 21},
    {"RadioButton_N", 250, 64, 34, 17, "N"},
    {"RadioButton_S", 286, 64, 34, 17, "S"},
    {"ComboBox_Com", 322, 62, 96, 21},
    {"Label_Enter2", 8, 92, 104, 13, "Долгота:", "Longitude:"},
    {"Edit_Enter2", 114, 88, 40, 21},
    {"UpDown2", 154, 88, 16, 21},
    {"Edit_Enter22", 174, 88, 70, 21},
    {"RadioButton_E", 250, 90, 34, 17, "E"},
    {"RadioButton_W", 286, 90, 34, 17, "W"},
    {"ComboBox_Rate", 322, 88, 96, 21},
    {"Label_Enter3", 8, 118, 104, 13, "Высота, м:", "Altitude, m:"},
    {"Edit_Enter3", 114, 114, 90, 21},
    {"BitBtn_DCSet", 8, 168, 110, 25, "Установить", "Set"},
};
// The window does not rescale: it keeps one size at every display scale, the size that holds the
// controls at 120 pixels per inch (they are placed by the scale, so at 96 there is room to spare).
constexpr int kClientWidth = 884, kClientHeight = 784;

// One text in both languages; Tr picks the side when the controls are filled, so a change of
// language takes effect at the next showing.
struct Pair {
    const char* russian;
    const char* english;
};
// Keeps the order of the table, which the callers rely on: the index of a list item is what the
// builders later switch on or send.
QStringList Items(std::initializer_list<Pair> items, bool english) {
    QStringList l;
    for (const Pair& p : items)
        l << Tr(english, p.russian, p.english);
    return l;
}

// The index is sent as the mode byte, so averaging, the third item, goes out as 2. A list object
// at namespace scope keeps its backing array for the whole run.
const std::initializer_list<Pair> kCoordItems = {{"0 - автономный", "0 - Dynamic"},
                                                 {"1 - с известными координатами",
                                                  "1 - Fix position mode"},
                                                 {"2 - с осреднением", "2 - Averaging"}};
// The order is tied to the cases of ShowTimeReferenceInputs and BuildTimeReference: items 0 to 3
// lead to the first data bytes 0x00, 0x01, 0x06 and 0x07.
const std::initializer_list<Pair> kTrItems = {
    {"Устан. реж. работы с коор.", "Set mode coordinates"},
    {"Устан. задержку в антен. каб.", "Set antenna cable delay"},
    {"Устан. время осреднения", "Set time of averaging"},
    {"Устан. координаты (WGS-84)", "Set coordinates (WGS-84)"}};
// The order is tied to the cases of ShowCorrectionInputs and BuildCorrection, which sends the
// index plus 1 as the first data byte.
const std::initializer_list<Pair> kDcItems = {{"0 - параметры порта", "0 - parametrs"},
                                              {"1 - вкл./выкл.", "1 - onoff forming"},
                                              {"2 - установка координат", "2 - coordinate"}};
// "On" comes first, so the index is the reverse of the value sent: index 0 sends 1 and index 1
// sends 0.
const std::initializer_list<Pair> kOnOffItems = {{"вкл.", "on"}, {"выкл.", "off"}};
// One entry for each row of StringGrid_73, which the constructor makes with three rows; another
// entry needs another row there.
const std::initializer_list<Pair> kRows73 = {
    {"Режим работы", "Behaviour with coordinate"},
    {"Задержка в антенном кабеле, мс", "Compensation for delay in antenna cable,ms"},
    {"Время осреднения", "Time of averaging, min"}};
// One entry for each of the six rows the constructor gives StringGrid_55.
const std::initializer_list<Pair> kRows55 = {{"COM", "COM"},
                                             {"Скорость передачи", "Baud rate"},
                                             {"Признак  дифпопр.", "Diff.correction"},
                                             {"Широта", "Latitude"},
                                             {"Долгота", "Longitude"},
                                             {"Высота", "Altitude"}};
// Fills ComboBox_Rate in this order and is indexed by RateOf with the list's index, so both have
// to use the same table.
constexpr uint32_t kRates[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};
// Indexed by the scale code that is sent, 0 to 3, and so in the same order as the buttons in
// BitBtn_TSSetClick.
const char* const kScaleNames[] = {"ГЛОНАСС", "GPS", "UTC(SU)", "UTC"};

constexpr LanguagePairTable kEnterValue = {"Введите число!", "Enter a value!"};
// The bounds stand here as text and again as numbers in BuildTimeReference; change both together.
constexpr LanguagePairTable kAveragingRange = {
    "Запрос не может быть послан! Данные должны быть в интервале [20..1140]!",
    "Request cannot be sent! Data must be in range [20..1140]!"};
constexpr LanguagePairTable kEnterLatitude = {"Введите значение широты!",
                                              "Enter a latitude value!"};
constexpr LanguagePairTable kEnterLongitude = {"Введите значение долготы!",
                                               "Enter a longitude value!"};
constexpr LanguagePairTable kEnterAltitude = {"Введите значение высоты!",
                                              "Enter a altitude value!"};

// The differential settings refuse in Russian whatever the language.
void RefuseRussian(const char* text) {
    // The text fills both language slots, so it appears whichever of them is picked.
    ShowBadInput({text, text}, 0);
}
constexpr char kNumberText[] = "Введите число!";
constexpr char kIntegerText[] = "Введите целочисленный параметр!";

// ASCII digits only, unlike QChar::isDigit, which also takes digits of other scripts; the callers
// subtract '0' and would get wrong values from those.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whole degrees as an unsigned 16-bit count: digits only (a leading minus is a negative count,
// which no angle field takes), at most 65535.
std::optional<uint16_t> DegreeCount(const QString& text) {
    // Without this test an empty field would pass the loop below and count as 0.
    if (text.isEmpty()) {
        RefuseRussian(kIntegerText);
        return std::nullopt;
    }
    uint32_t v = 0;
    for (QChar c : text) {
        if (!IsDigit(c)) {
            RefuseRussian(kIntegerText);
            return std::nullopt;
        }
        // The cap keeps a long text from wrapping round 32 bits: the largest intermediate value is
        // 1000000 * 10 + 9. A capped count stays above 65535 whatever digits follow, so it is
        // still refused below.
        v = std::min<uint32_t>(v * 10 + static_cast<uint32_t>(c.unicode() - '0'), 1000000);
    }
    if (v > std::numeric_limits<uint16_t>::max()) {
        RefuseRussian("Введите число от 0 до 65535!");
        return std::nullopt;
    }
    return static_cast<uint16_t>(v);
}

// Minutes and altitude: digits with at most one "." or "," inside them (not first or last), a
// leading minus where `signedValue`; either character is the decimal point. The value, or
// nullopt after the refusal; a value beyond `limit` is refused too.
std::optional<double> DecimalCount(const QString& text, bool signedValue, double limit) {
    // The sign is cut off for the syntax check only; the value is read from the full text further
    // down. "-12,5" is checked as "12,5" and read as -12.5.
    QString body = text;
    if (signedValue && body.startsWith(QLatin1Char('-')))
        body.remove(0, 1);
    // Refuses an empty field and also a lone minus, which leaves nothing in the body.
    bool ok = !body.isEmpty();
    int points = 0;
    for (qsizetype i = 0; ok && i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            // The counter grows only for a separator with characters on both sides, and the second
            // one makes it 2 and fails: "1.5" passes, ".5", "5." and "1.2.3" do not.
            ok = i != 0 && i != body.size() - 1 && ++points == 1;
        } else {
            ok = IsDigit(c);
        }
    }
    if (ok) {
        QString point = text;
        point.replace(QLatin1Char(','), QLatin1Char('.'));
        const std::optional<double> v = ReadDecimalText(point);
        // Well-formed digits can still be too large for a double, or for the float that Angle
        // turns minutes into, so the size is checked after the syntax.
        if (v && std::isfinite(*v) && std::fabs(*v) <= limit)
            return v;
    }
    RefuseRussian(kNumberText);
    return std::nullopt;
}

// Digits, one "." and Backspace.
void FilterDecimalKeys(QLineEdit* edit) {
    FilterKeysWith(edit, [](QChar key, const QString& text) {
        return key == QChar(8) || IsDigit(key) ||
               (key == QLatin1Char('.') && !text.contains(QLatin1Char('.')));
    });
}

// The baud rate of the rate list: one of its items, or a typed decimal that fits 32 bits.
std::optional<uint32_t> RateOf(const QComboBox* box) {
    // Typing into the editable list can leave the index on the item chosen before, so the index
    // counts only while the text still matches it. With 9600 chosen and 9601 typed, the typed
    // digits are read below.
    const int i = box->currentIndex();
    if (i >= 0 && i < static_cast<int>(std::size(kRates)) && box->currentText() == box->itemText(i))
        return kRates[i];
    const QString t = box->currentText();
    // 4294967295, the largest 32-bit value, has ten digits. Ten digits at most also keep the
    // 64-bit sum below from overflowing, and the final test then refuses values such as
    // 4294967296.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    uint64_t v = 0;
    for (QChar c : t) {
        if (!IsDigit(c))
            return std::nullopt;
        v = v * 10 + static_cast<uint64_t>(c.unicode() - '0');
    }
    if (v > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(v);
}

// ParseLatLon of a degree count of the full 16 bits (its degrees are signed 16 bits): a count
// beyond them is taken as so many single degrees more.
double Angle(uint16_t degrees, double minutes, char hemisphere) {
    // For 40000 degrees, 32767 go through the first call with the minutes and the other 7233 are
    // added as multiples of one degree. Up to 32767 the second term is zero. Both calls get the
    // hemisphere, so the two parts follow the same sign rule.
    constexpr uint16_t kSigned = std::numeric_limits<int16_t>::max();
    const uint16_t whole = std::min(degrees, kSigned);
    return ParseLatLon(static_cast<int16_t>(whole), static_cast<float>(minutes), hemisphere) +
           (degrees - whole) * ParseLatLon(1, 0.0f, hemisphere);
}

// Works on a copy of the palette and changes the text role alone, in all colour groups, so the
// other colours of the field stay as they are.
void SetGreyText(QLineEdit* e, bool grey) {
    QPalette p = e->palette();
    p.setColor(QPalette::Text, grey ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black));
    e->setPalette(p);
}

} // namespace

// Object names and parents have to agree with kPlaces, whose rectangles are relative to the
// parent. The handlers are connected at the end, after the starting values are set, so setting
// them runs no handler.
Packet1C1D_730F_55Form::Packet1C1D_730F_55Form(ComPortModuleForm& main)
    : Form("Packet1C1D_730F_55Form"), main_(main) {
    GroupBox_TS = new GroupBox("GroupBox_TS", this);
    // The four scale buttons share one parent, which makes Qt treat them as one exclusive group
    // without a QButtonGroup.
    RadioButton_GL = NewControl<QRadioButton>(GroupBox_TS, "RadioButton_GL");
    RadioButton_GPS = NewControl<QRadioButton>(GroupBox_TS, "RadioButton_GPS");
    RadioButton_UTCSU = NewControl<QRadioButton>(GroupBox_TS, "RadioButton_UTCSU");
    RadioButton_UTC = NewControl<QRadioButton>(GroupBox_TS, "RadioButton_UTC");
    BitBtn_TSSet = NewControl<QPushButton>(GroupBox_TS, "BitBtn_TSSet");
    CheckBox1 = NewControl<QCheckBox>(this, "CheckBox1");

    GroupBox_TR = new GroupBox("GroupBox_TR", this);
    GroupBox_TRInq = new GroupBox("GroupBox_TRInq", GroupBox_TR);
    // Two columns, the titles and the values of the reply, and a row for each entry of kRows73.
    StringGrid_73 = new StringGrid("StringGrid_73", 2, 3, GroupBox_TRInq);
    BitBtn_TRInq = NewControl<QPushButton>(GroupBox_TRInq, "BitBtn_TRInq");
    GroupBox_TRSet = new GroupBox("GroupBox_TRSet", GroupBox_TR);
    QWidget* trs = GroupBox_TRSet;
    RadioGroup_TR = new RadioGroup("RadioGroup_TR", trs);
    ComboBox_Coord = NewControl<QComboBox>(trs, "ComboBox_Coord");
    Label_Enter = NewControl<QLabel>(trs, "Label_Enter");
    Edit_Vvod = NewControl<QLineEdit>(trs, "Edit_Vvod");
    Label_TimeAve = NewControl<QLabel>(trs, "Label_TimeAve");
    MaskEdit_TimeAve = NewControl<QLineEdit>(trs, "MaskEdit_TimeAve");
    // Holds the three coordinate labels and fields as its children, so showing or hiding the panel
    // switches all six at once.
    Panel2 = NewControl<QFrame>(trs, "Panel2");
    Label1 = NewControl<QLabel>(Panel2, "Label1");
    Edit1 = NewControl<QLineEdit>(Panel2, "Edit1");
    Label2 = NewControl<QLabel>(Panel2, "Label2");
    Edit2 = NewControl<QLineEdit>(Panel2, "Edit2");
    Label3 = NewControl<QLabel>(Panel2, "Label3");
    Edit3 = NewControl<QLineEdit>(Panel2, "Edit3");
    BitBtn_TRSet = NewControl<QPushButton>(trs, "BitBtn_TRSet");

    GroupBox_DC = new GroupBox("GroupBox_DC", this);
    GroupBox_DCInq = new GroupBox("GroupBox_DCInq", GroupBox_DC);
    StringGrid_55 = new StringGrid("StringGrid_55", 2, 6, GroupBox_DCInq);
    BitBtn_DCInq = NewControl<QPushButton>(GroupBox_DCInq, "BitBtn_DCInq");
    GroupBox_DCSet = new GroupBox("GroupBox_DCSet", GroupBox_DC);
    QWidget* dcs = GroupBox_DCSet;
    ComboBox_DC = NewControl<QComboBox>(dcs, "ComboBox_DC");
    Label_Grad = NewControl<QLabel>(dcs, "Label_Grad");
    Label_Min = NewControl<QLabel>(dcs, "Label_Min");
    Label_Enter1 = NewControl<QLabel>(dcs, "Label_Enter1");
    ComboBox_Com = NewControl<QComboBox>(dcs, "ComboBox_Com");
    ComboBox_On_Off = NewControl<QComboBox>(dcs, "ComboBox_On_Off");
    Edit_Enter1 = NewControl<QLineEdit>(dcs, "Edit_Enter1");
    UpDown1 = new UpDown("UpDown1", Edit_Enter1, dcs);
    Edit_Enter11 = NewControl<QLineEdit>(dcs, "Edit_Enter11");
    RadioButton_N = NewControl<QRadioButton>(dcs, "RadioButton_N");
    RadioButton_S = NewControl<QRadioButton>(dcs, "RadioButton_S");
    Label_Enter2 = NewControl<QLabel>(dcs, "Label_Enter2");
    ComboBox_Rate = NewControl<QComboBox>(dcs, "ComboBox_Rate");
    // Lets the operator type a rate that is not listed; RateOf checks such a text.
    ComboBox_Rate->setEditable(true);
    Edit_Enter2 = NewControl<QLineEdit>(dcs, "Edit_Enter2");
    UpDown2 = new UpDown("UpDown2", Edit_Enter2, dcs);
    Edit_Enter22 = NewControl<QLineEdit>(dcs, "Edit_Enter22");
    RadioButton_E = NewControl<QRadioButton>(dcs, "RadioButton_E");
    RadioButton_W = NewControl<QRadioButton>(dcs, "RadioButton_W");
    Label_Enter3 = NewControl<QLabel>(dcs, "Label_Enter3");
    Edit_Enter3 = NewControl<QLineEdit>(dcs, "Edit_Enter3");
    BitBtn_DCSet = NewControl<QPushButton>(dcs, "BitBtn_DCSet");
    // The two hemisphere pairs share their box: each pair is a group of its own.
    latitudeHemisphere_.addButton(RadioButton_N);
    latitudeHemisphere_.addButton(RadioButton_S);
    longitudeHemisphere_.addButton(RadioButton_E);
    longitudeHemisphere_.addButton(RadioButton_W);

    // The rows fit without scroll bars: three rows of 21 take 63 of the designed 70 pixels, six
    // rows take 126 of 134.
    for (StringGrid* g : {StringGrid_73, StringGrid_55}) {
        g->SetFixed(1, 0);
        g->SetDefaultRowHeight(ByScale(21));
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    RadioGroup_TR->SetItems(Items(kTrItems, false));
    Edit_Vvod->setText("0.000");
    // Reads as 20, the smallest time BuildTimeReference accepts; the four characters allowed are
    // enough for the largest, 1140.
    MaskEdit_TimeAve->setText("0020");
    MaskEdit_TimeAve->setMaxLength(4);
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        e->setText("0.00000000");
    UpDown1->SetRange(0, 90, 0);
    UpDown2->SetRange(0, 90, 0);
    Edit_Enter11->setText("0.00");
    Edit_Enter22->setText("0.00");
    Edit_Enter3->setText("0.000");
    // With one button of each pair checked from the start and each pair exclusive, BuildCorrection
    // can test a single button and take the other hemisphere otherwise.
    RadioButton_N->setChecked(true);
    RadioButton_E->setChecked(true);
    // These fields take the point as their decimal sign; the degree, minute and altitude fields of
    // the corrections get no key filter here and are checked in full when they are sent.
    for (QLineEdit* e : {Edit_Vvod, Edit1, Edit2, Edit3})
        FilterDecimalKeys(e);
    FilterKeys(MaskEdit_TimeAve, 1);

    PlaceControls(*this, kPlaces);
    // Scaled from 96 to 120 pixels per inch, the design area of 706 x 626 becomes 882.5 x 782.5,
    // which this size just holds.
    resize(kClientWidth, kClientHeight);

    // Choosing a scale enables the Set button, which FormShow leaves disabled while none is
    // checked.
    for (QRadioButton* b : {RadioButton_GL, RadioButton_GPS, RadioButton_UTCSU, RadioButton_UTC})
        connect(b, &QRadioButton::clicked, this, [this] { BitBtn_TSSet->setEnabled(true); });
    connect(BitBtn_TSSet, &QPushButton::clicked, this, [this] { BitBtn_TSSetClick(); });
    connect(RadioGroup_TR, &RadioGroup::Clicked, this, [this] { RadioGroup_TRClick(); });
    connect(BitBtn_TRInq, &QPushButton::clicked, this, [this] { BitBtn_TRInqClick(); });
    connect(BitBtn_TRSet, &QPushButton::clicked, this, [this] { BitBtn_TRSetClick(); });
    // The operator's choices only, as the lists' change handlers know them.
    connect(ComboBox_DC, &QComboBox::activated, this, [this] { ComboBox_DCChange(); });
    // The activated signal does not come from refilling the lists, so SetTexts leaves the Set
    // button and the visible inputs as FormShow has put them.
    connect(ComboBox_On_Off, &QComboBox::activated, this, [this] { ComboBox_On_OffChange(); });
    connect(BitBtn_DCInq, &QPushButton::clicked, this, [this] { BitBtn_DCInqClick(); });
    connect(BitBtn_DCSet, &QPushButton::clicked, this, [this] { BitBtn_DCSetClick(); });
    // The box's handler runs for changes from code too (closing the window unticks it).
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
}

// Refills every list and blanks the replies as well as changing the language, so a call drops the
// operator's choices in the lists and a typed rate.
void Packet1C1D_730F_55Form::SetTexts(bool english) {
    SetControlTexts(*this, kPlaces, english);
    auto fill = [](QComboBox* box, const QStringList& items, bool select) {
        box->clear();
        box->addItems(items);
        // The index is set explicitly even for no selection, because adding items to an empty
        // combo box makes the first one current.
        box->setCurrentIndex(select ? 0 : -1);
    };
    fill(ComboBox_Coord, Items(kCoordItems, english), true);
    // English starts with the first item selected, Russian with none; with none, BuildCorrection
    // returns nothing and a click on Set sends no frame.
    fill(ComboBox_DC, Items(kDcItems, english), english);
    fill(ComboBox_On_Off, Items(kOnOffItems, english), true);
    fill(ComboBox_Com, {"COM1", "COM2"}, true);
    QStringList rates;
    for (uint32_t r : kRates)
        rates << QString::number(r);
    fill(ComboBox_Rate, rates, true);
    RadioGroup_TR->SetItems(Items(kTrItems, english));
    int row = 0;
    for (const Pair& p : kRows73)
        StringGrid_73->SetCell(0, row++, Tr(english, p.russian, p.english));
    row = 0;
    for (const Pair& p : kRows55)
        StringGrid_55->SetCell(0, row++, Tr(english, p.russian, p.english));
    // The titles are in column 0; the values in column 1 are blanked so that a reply from an
    // earlier showing is not taken for a current one.
    for (StringGrid* g : {StringGrid_73, StringGrid_55})
        for (int r = 0; r < g->rowCount(); ++r)
            g->SetCell(1, r, " ");
}

// Puts the dialog into its starting state at every showing. The checked time scale and the texts
// of the correction fields are kept; the lists, replies and the time reference choice are reset.
void Packet1C1D_730F_55Form::FormShow() {
    RadioGroup_TR->SetItemIndex(-1);
    ComboBox_Coord->show();
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Enter, Edit_Vvod, Label_TimeAve,
                                                      MaskEdit_TimeAve, Panel2})
        w->hide();
    // No case matches -1, so this hides every correction input until the operator picks an item.
    ShowCorrectionInputs(-1);
    BitBtn_DCSet->setEnabled(false);
    // The scale buttons keep their state between showings, so the Set button depends on whether
    // one is checked.
    BitBtn_TSSet->setEnabled(RadioButton_GL->isChecked() || RadioButton_GPS->isChecked() ||
                             RadioButton_UTCSU->isChecked() || RadioButton_UTC->isChecked());
    BitBtn_TRSet->setEnabled(true);
    // The widest row title needs a few pixels more than the designed 220.
    StringGrid_73->setColumnWidth(0, ByScale(226));
    // With the title column this makes 386 of the 390 pixels of the time reference grid; the two
    // columns below make 220 of 224.
    StringGrid_73->setColumnWidth(1, ByScale(160));
    StringGrid_55->setColumnWidth(0, ByScale(140));
    StringGrid_55->setColumnWidth(1, ByScale(80));
    SetTexts(English());
    // Selected after SetTexts, which has replaced the items. The handler is then called directly,
    // so the visible inputs and their default texts match item 0 in any case.
    RadioGroup_TR->SetItemIndex(0);
    RadioGroup_TRClick();
    // The box that opens the corrections window is offered in service mode only.
    CheckBox1->setVisible(main_.Mode.ServiceMode != 0);
}

// Unticking runs CheckBox1Click, which closes the window if it is visible. A box that is already
// clear emits no toggled signal, and nothing happens.
void Packet1C1D_730F_55Form::FormClose() {
    // The corrections window goes with the dialog.
    CheckBox1->setChecked(false);
}

// Qt sends ActivationChange when the window loses activation as well as when it gains it; the
// isActiveWindow test lets only the gain through.
void Packet1C1D_730F_55Form::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// Runs at each activation, so also on return from another window. SetTexts selects COM1, so after
// a showing the longitude text decides whether the button that FormShow disabled is enabled here.
void Packet1C1D_730F_55Form::FormActivate() {
    const int port = ComboBox_Com->currentIndex();
    if (!Edit_Enter2->text().isEmpty() && (port == 0 || port == 1))
        BitBtn_DCSet->setEnabled(true);
}

// The data must already stand in RequestFrame from index 2. A single data byte gives five bytes in
// all: 0x10, id, data, 0x10, 0x03. The longest data built here is 25 bytes, so the buffer has to
// hold at least 29.
void Packet1C1D_730F_55Form::SendFrame(uint8_t id, size_t dataSize) {
    RequestFrame[0] = 0x10;
    RequestFrame[1] = id;
    RequestFrame[2 + dataSize] = 0x10;
    RequestFrame[3 + dataSize] = 0x03;
    main_.SendBinrPacket(RequestFrame, dataSize + 4);
}

// ---- Time scale ------------------------------------------------------------------------------

void Packet1C1D_730F_55Form::BitBtn_TSSetClick() {
    // The position in this array is the code sent: GLONASS 0, GPS 1, UTC(SU) 2, UTC 3. If no
    // button is checked, the loop ends without a message or a frame.
    const QRadioButton* buttons[] = {RadioButton_GL, RadioButton_GPS, RadioButton_UTCSU,
                                     RadioButton_UTC};
    for (uint8_t code = 0; code < 4; ++code) {
        if (!buttons[code]->isChecked())
            continue;
        RequestFrame[2] = code;
        // Shown before the frame is sent, so it reports the operator's choice and not an answer of
        // the receiver.
        TheMessages().show(main_.ApplicationTitle(),
                           QString::fromUtf8("Установленна шкала времени ") +
                               QString::fromUtf8(kScaleNames[code]),
                           MsgIcon::None);
        SendFrame(0x1C, 1);
        return;
    }
}

// ---- Time reference --------------------------------------------------------------------------

void Packet1C1D_730F_55Form::ShowTimeReferenceInputs(int item) {
    // Each item has its own input: the mode list, the delay, the averaging time or the coordinate
    // panel. Any other value, such as -1, hides them all.
    ComboBox_Coord->setVisible(item == 0);
    Label_Enter->setVisible(item == 1);
    Edit_Vvod->setVisible(item == 1);
    Label_TimeAve->setVisible(item == 2);
    MaskEdit_TimeAve->setVisible(item == 2);
    Panel2->setVisible(item == 3);
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        SetGreyText(e, item != 3);
}

// Also called by FormShow, so it has to work without a click. Choosing an item puts the delay or
// the averaging time back to its default, while typed coordinates are kept.
void Packet1C1D_730F_55Form::RadioGroup_TRClick() {
    BitBtn_TRSet->setEnabled(true);
    const int item = RadioGroup_TR->ItemIndex();
    ShowTimeReferenceInputs(item);
    if (item == 1)
        Edit_Vvod->setText("0.000");
    if (item == 2 || item == 3)
        MaskEdit_TimeAve->setText("0020");
}

void Packet1C1D_730F_55Form::BitBtn_TRInqClick() {
    // A first data byte of 0x00 with nothing after it asks for the current values; the settings go
    // out under the same id with more data.
    RequestFrame[2] = 0x00;
    SendFrame(0x1D, 1);
}

// Writes the data of the selected item to `data` and returns its size, or nothing when there is
// nothing to send; the operator has then seen a message, unless no item was selected. Bytes
// written before a failure stay in the buffer but are not sent.
std::optional<size_t> Packet1C1D_730F_55Form::BuildTimeReference(uint8_t* data) {
    // A typed value that reads as a number beyond every double is no value to send.
    auto value = [this](const QLineEdit* e, const LanguagePairTable& message)
        -> std::optional<double> {
        if (e->text().isEmpty()) {
            BadInput(message);
            return std::nullopt;
        }
        const double v = TextDecimalValue(e->text());
        if (!std::isfinite(v)) {
            BadInput(message);
            return std::nullopt;
        }
        return v;
    };
    switch (RadioGroup_TR->ItemIndex()) {
    case 0: {
        data[0] = 0x00;
        const int mode = ComboBox_Coord->currentIndex();
        // Without a mode the data is the single byte 0x00, the same request as the inquiry.
        if (mode < 0)
            return 1;
        data[1] = static_cast<uint8_t>(mode);
        return 2;
    }
    case 1: {
        const auto delay = value(Edit_Vvod, kEnterValue);
        if (!delay)
            return std::nullopt;
        data[0] = 0x01;
        wire::WriteF64(data + 1, *delay);
        // One item byte and an 8-byte double.
        return 9;
    }
    case 2: {
        const int64_t minutes = TextIntegerValue(MaskEdit_TimeAve->text());
        // The test is made on 64 bits before the value is narrowed, so the 16-bit cast below
        // cannot change it.
        if (minutes < 20 || minutes > 1140) {
            BadInput(kAveragingRange);
            return std::nullopt;
        }
        data[0] = 0x06;
        wire::WriteU16(data + 1, static_cast<uint16_t>(minutes));
        return 3;
    }
    case 3: {
        const struct {
            QLineEdit* edit;
            const LanguagePairTable& message;
        } fields[] = {{Edit1, kEnterLatitude}, {Edit2, kEnterLongitude}, {Edit3, kEnterAltitude}};
        // All three fields are tested for being empty before any is converted, so a missing
        // altitude is reported ahead of a latitude that is out of range.
        for (const auto& f : fields)
            if (f.edit->text().isEmpty()) {
                BadInput(f.message);
                return std::nullopt;
            }
        data[0] = 0x07;
        for (size_t i = 0; i < std::size(fields); ++i) {
            const auto v = value(fields[i].edit, fields[i].message);
            if (!v)
                return std::nullopt;
            // The doubles go to offsets 1, 9 and 17 behind the item byte, which makes 25 bytes.
            wire::WriteF64(data + 1 + 8 * i, *v);
        }
        return 25;
    }
    default:
        return std::nullopt;
    }
}

// The builder writes every byte it counts in its size, so earlier contents of the buffer do not
// reach the frame. The offset of 2 leaves room for 0x10 and the id.
void Packet1C1D_730F_55Form::BitBtn_TRSetClick() {
    if (const auto size = BuildTimeReference(RequestFrame.data() + 2))
        SendFrame(0x1D, *size);
}

// ---- Differential corrections ----------------------------------------------------------------

void Packet1C1D_730F_55Form::ShowCorrectionInputs(int item) {
    // Everything is hidden first because items 0 and 2 share the first two labels and their
    // places; each case then shows its own set.
    const bool english = English();
    for (QWidget* w : std::initializer_list<QWidget*>{
             ComboBox_Com, ComboBox_Rate, ComboBox_On_Off, Label_Grad, Label_Min, Label_Enter1,
             Edit_Enter1, UpDown1, Edit_Enter11, RadioButton_N, RadioButton_S, Label_Enter2,
             Edit_Enter2, UpDown2, Edit_Enter22, RadioButton_E, RadioButton_W, Label_Enter3,
             Edit_Enter3})
        w->hide();
    switch (item) {
    case 0:
        // These labels read as latitude and longitude for item 2, so both cases set the texts
        // again each time.
        Label_Enter1->setText(Tr(english, "Порт:", "Port:"));
        Label_Enter2->setText(Tr(english, "Скорость передачи:", "Rate:"));
        for (QWidget* w : {static_cast<QWidget*>(ComboBox_Com), static_cast<QWidget*>(ComboBox_Rate),
                           static_cast<QWidget*>(Label_Enter1),
                           static_cast<QWidget*>(Label_Enter2)})
            w->show();
        break;
    case 1:
        ComboBox_On_Off->show();
        break;
    case 2:
        Label_Enter1->setText(Tr(english, "Широта:", "Latitude:"));
        Label_Enter2->setText(Tr(english, "Долгота:", "Longitude:"));
        Label_Enter3->setText(Tr(english, "Высота, м:", "Altitude, m:"));
        Label_Grad->setText(Tr(english, "Градусы", "Degree"));
        Label_Min->setText(Tr(english, "Доли мин", "Frac of min"));
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Label_Grad, Label_Min, Label_Enter1, Edit_Enter1, UpDown1, Edit_Enter11,
                 RadioButton_N, RadioButton_S, Label_Enter2, Edit_Enter2, UpDown2, Edit_Enter22,
                 RadioButton_E, RadioButton_W, Label_Enter3, Edit_Enter3})
            w->show();
        break;
    default:
        break;
    }
}

// The button is off while the inputs are exchanged and on afterwards, whatever was chosen; the
// fields are checked when the button is clicked.
void Packet1C1D_730F_55Form::ComboBox_DCChange() {
    BitBtn_DCSet->setEnabled(false);
    ShowCorrectionInputs(ComboBox_DC->currentIndex());
    BitBtn_DCSet->setEnabled(true);
}

// A choice between on and off needs no further input, so it is enough to enable the button.
void Packet1C1D_730F_55Form::ComboBox_On_OffChange() {
    BitBtn_DCSet->setEnabled(true);
}

void Packet1C1D_730F_55Form::BitBtn_DCInqClick() {
    // 0x00 asks for the current parameters; settings under this id start with 0x01, 0x02 or 0x03.
    RequestFrame[2] = 0x00;
    SendFrame(0x0F, 1);
}

// Returns the data size or nothing, like BuildTimeReference. Each case finishes its checks before
// it writes the first byte, so a refusal leaves the buffer unchanged.
std::optional<size_t> Packet1C1D_730F_55Form::BuildCorrection(uint8_t* data) {
    switch (ComboBox_DC->currentIndex()) {
    case 0: {
        const int port = ComboBox_Com->currentIndex();
        if (port < 0 || port > 1)
            return std::nullopt;
        const auto rate = RateOf(ComboBox_Rate);
        if (!rate) {
            RefuseRussian(kIntegerText);
            return std::nullopt;
        }
        data[0] = 0x01;
        // The list counts from 0 and the request from 1: COM1 is sent as 1, COM2 as 2.
        data[1] = static_cast<uint8_t>(port + 1);
        wire::WriteU32(data + 2, *rate);
        // Item byte, port byte and a 32-bit rate.
        return 6;
    }
    case 1: {
        const int choice = ComboBox_On_Off->currentIndex();
        if (choice < 0)
            return std::nullopt;
        data[0] = 0x02;
        data[1] = choice == 0 ? 1 : 0;
        return 2;
    }
    case 2: {
        // Minutes are bounded by float because Angle narrows them to one; the altitude is sent as
        // a double and needs the wider bound only.
        constexpr double kFloatMax = std::numeric_limits<float>::max();
        constexpr double kDoubleMax = std::numeric_limits<double>::max();
        // The fields are checked from top to bottom and the first failure returns, so the operator
        // gets one message at a time.
        const auto latDegrees = DegreeCount(Edit_Enter1->text());
        if (!latDegrees)
            return std::nullopt;
        const auto latMinutes = DecimalCount(Edit_Enter11->text(), false, kFloatMax);
        if (!latMinutes)
            return std::nullopt;
        const auto lonDegrees = DegreeCount(Edit_Enter2->text());
        if (!lonDegrees)
            return std::nullopt;
        const auto lonMinutes = DecimalCount(Edit_Enter22->text(), false, kFloatMax);
        if (!lonMinutes)
            return std::nullopt;
        const auto altitude = DecimalCount(Edit_Enter3->text(), true, kDoubleMax);
        if (!altitude)
            return std::nullopt;
        data[0] = 0x03;
        const char north = RadioButton_N->isChecked() ? 'N' : 'S';
        const char east = RadioButton_E->isChecked() ? 'E' : 'W';
        // Latitude, longitude and altitude take offsets 1, 9 and 17, the same layout as the
        // coordinates of the time reference, but behind 0x03.
        wire::WriteF64(data + 1, Angle(*latDegrees, *latMinutes, north));
        wire::WriteF64(data + 9, Angle(*lonDegrees, *lonMinutes, east));
        wire::WriteF64(data + 17, *altitude);
        return 25;
    }
    default:
        return std::nullopt;
    }
}

void Packet1C1D_730F_55Form::BitBtn_DCSetClick() {
    // Clears the whole buffer before the data is built; SendFrame writes the framing bytes
    // afterwards, so the clearing cannot come later.
    std::fill(RequestFrame.begin(), RequestFrame.end(), uint8_t{0});
    if (const auto size = BuildCorrection(RequestFrame.data() + 2))
        SendFrame(0x0F, *size);
}

void Packet1C1D_730F_55Form::CheckBox1Click() {
    // Without a corrections window the box has no effect.
    if (!corrections_)
        return;
    // The visibility test on the other branch keeps a window that is already closed from being
    // closed a second time.
    if (CheckBox1->isChecked())
        corrections_->ShowForm();
    else if (corrections_->isVisible())
        corrections_->CloseForm();
}

} // namespace zc
