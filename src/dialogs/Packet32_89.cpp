/*
 * Builds the data of request 0x32 from typed texts and sends it through the main window. The
 * constructor creates the controls, places them from one table by name and wires the steppers and
 * boxes; showing the dialog refills the time from the clock and unticks both boxes. The first box
 * unlocks the time, the date and the second box, which unlocks the velocities, so the data is one
 * layout cut after 28, 40 or 64 bytes. Sending reads the fields in order through two lenient
 * parsers and stops at the first refusal. On the way it stores the calendar values in the main
 * window's shared data, where the time conversion takes them.
 */
#include "dialogs/Packet32_89.h"

#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/KeyFilter.h"
#include "core/Wire.h"
#include "ui/Layout.h"
#include "ui/Texts.h"

namespace zc {

namespace {

// The design client area is 465 x 319: the request fields on the left, the answer grid on the
// right. The rectangles inside a group box or panel are the box's own.
const ControlPlace kPlaces[] = {
    {"GroupBox1", 4, 2, 262, 314, "Запрос", "Request"},
    {"StaticText1", 76, 16, 58, 13, "Градусы", "Degrees"},
    {"StaticText2", 136, 16, 88, 13, "Доли мин", "Part of minutes"},
    {"Label1", 8, 36, 66, 13, "Широта:", "Latitude:"},
    {"MaskEdit1", 76, 32, 38, 21},
    {"UpDown1", 114, 32, 16, 21},
    {"MaskEdit2", 136, 32, 58, 21},
    {"RadioButton1", 198, 34, 30, 17, "N"},
    {"RadioButton2", 228, 34, 30, 17, "S"},
    {"Label2", 8, 62, 66, 13, "Долгота:", "Longitude:"},
    {"MaskEdit3", 76, 58, 38, 21},
    {"UpDown2", 114, 58, 16, 21},
    {"MaskEdit4", 136, 58, 58, 21},
    {"Panel1", 196, 56, 64, 25},
    {"RadioButton3", 2, 4, 30, 17, "E"},
    {"RadioButton4", 32, 4, 30, 17, "W"},
    {"StaticText3", 8, 92, 66, 13, "Высоты:", "Height:"},
    {"MaskEdit5", 76, 88, 80, 21},
    {"StaticText5", 8, 118, 66, 13, "СКО, м:", "rms, m:"},
    {"MaskEdit6", 76, 114, 80, 21},
    {"CheckBox1", 8, 150, 104, 17, "Время местное:", "Local time:"},
    {"MaskEdit7", 114, 148, 20, 21},
    {"UpDown3", 134, 148, 16, 21},
    {"MaskEdit8", 150, 148, 20, 21},
    {"UpDown4", 170, 148, 16, 21},
    {"MaskEdit9", 186, 148, 20, 21},
    {"UpDown5", 206, 148, 16, 21},
    {"StaticTextDate", 26, 180, 86, 13, "Дата:", "Date:"},
    {"EditDate1", 114, 176, 18, 21},
    {"UpDownDate1", 132, 176, 16, 21},
    {"EditDate2", 148, 176, 18, 21},
    {"UpDownDate2", 166, 176, 16, 21},
    {"MaskEdit10", 182, 176, 42, 21},
    {"UpDownDate3", 224, 176, 16, 21},
    {"Label3", 92, 206, 52, 13, "По шир.", "LatV"},
    {"Label4", 148, 206, 52, 13, "По долг.", "LongV"},
    {"Label5", 204, 206, 52, 13, "По выс.", "HeighV"},
    {"CheckBox2", 8, 224, 82, 17, "Скорость:", "Speed:"},
    {"MaskEdit11", 92, 222, 52, 21},
    {"MaskEdit12", 148, 222, 52, 21},
    {"MaskEdit13", 204, 222, 52, 21},
    {"Button1", 8, 276, 75, 25, "Загрузить", "Send"},
    {"GroupBox2", 272, 2, 189, 314, "Ответ", "Response"},
    // As large as its cells: columns of 82 and 97 and ten rows of 24, with lines and border.
    {"StringGrid1", 2, 18, 183, 244},
};

// The grid's titles as showing the dialog sets them (column 0; row 0 also column 1).
struct Title {
    const char* russian;
    const char* english;
};
// The index is the grid row, so the order and the count must match the ten rows that the
// constructor gives StringGrid1 and that SetGridTitles walks through.
const Title kGridTitles[10] = {
    {"Параметр", "Parameter"},
    {"Широта", "Latitude"},
    {"Долгота", "Longitude"},
    {"Высота", "Height"},
    {"СКО, м", "rms, m"},
    {"Время", "Time"},
    {"№ недели", "Week num"},
    {"Скор. по шир", "Lat.speed"},
    {"Скор. по долг", "Long.speed"},
    {"Скор. по выс", "Height speed"},
};
const Title kValueTitle = {"Значение", "Value"};

// The refusals of "Send", in the order of the checks.
constexpr LanguagePairTable kLatitudeRange = {"Значение широты должно быть [0..90]!",
                                              "Value latitude should be [0..90]!"};
constexpr LanguagePairTable kLongitudeRange = {"Значение долготы должно быть [0..180]!",
                                               "Value longitude should be [0..180]!"};
constexpr LanguagePairTable kHoursRange = {"Значение часов должно быть [0..23]!",
                                           "Value hours should be [0..23]!"};
constexpr LanguagePairTable kMinutesRange = {"Значение минут должно быть [0..59]!",
                                             "Value minutes should be [0..59]!"};
constexpr LanguagePairTable kSecondsRange = {"Значение секунд должно быть [0..59]!",
                                             "Value seconds should be [0..59]!"};
constexpr LanguagePairTable kDayRange = {"Значение дня должно быть [1..31]!",
                                         "Value day should be [1..31]!"};
constexpr LanguagePairTable kMonthRange = {"Значение месяца должно быть [1..12]!",
                                           "Value month should be [1..12]!"};
constexpr LanguagePairTable kYearInvalid = {"Некорректное значение года!",
                                            "Value year is not correct!"};
// A height, RMS error or velocity that its wire field cannot hold.
constexpr double kFloatLimit = 3.4e38;

// The highest year that the calendar field holds as typed.
constexpr int64_t kHighestYear = std::numeric_limits<uint16_t>::max();

// The request's data: position and RMS, then the time, then the velocities; offsets of the fields.
constexpr size_t kPositionBytes = 28, kTimeBytes = 40, kFullBytes = 64;
// Latitude, longitude and height take 8 bytes each and the RMS error 4, which ends the position at
// 28. The time of week takes 10 bytes (28 to 37) and the week 2 (38 and 39), which ends the time
// at 40; three velocities of 8 bytes end at 64. Changing one width moves the offsets and sizes
// after it.
constexpr size_t kLatitude = 0, kLongitude = 8, kHeight = 16, kRms = 24, kTimeOfWeek = 28,
                 kWeek = 38, kVelocities = 40;

// Accepts ASCII digits alone. TextIntegerValue subtracts '0' from the character code, which would
// give wrong values for the digits of other scripts that QChar::isDigit also accepts.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Pads to at least two digits and cuts nothing: 7 gives "07", 31 gives "31".
QString TwoDigitText(int v) {
    return QString::asprintf("%02d", v);
}

// A digit while the text is shorter than `limit` characters, and Backspace.
void FilterDigitsUpTo(QLineEdit* edit, int limit) {
    // Character 8 is Backspace; it passes whatever the length, or a full field could not be
    // shortened with it. The limit is captured by value because the filter outlives this call.
    FilterKeysWith(edit, [limit](QChar key, const QString& text) {
        return key == QChar(8) || (IsDigit(key) && text.size() < limit);
    });
}

// An up-down without a bound field: its handler steps the field itself.
UpDown* NewStepper(QWidget* parent, const char* name) {
    // The null pointer leaves the up-down without a field. Its own position gets the whole int
    // range, since the bounds that matter are applied to the text in StepField.
    auto* u = new UpDown(QString::fromLatin1(name), nullptr, parent);
    u->SetRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0);
    return u;
}

// Up adds 1 and down subtracts 1 to the integer value of the field; the result is written back
// within min .. max, else "low" below and the highest value above.
void StepField(QLineEdit* edit, bool up, int min, int max, const char* format, const char* low) {
    // The text is read anew at each click, so stepping goes on from whatever was typed; an empty
    // field counts as 0.
    const int64_t v = TextIntegerValue(edit->text());
    // TextIntegerValue can return the largest 64-bit value for a long digit string, and adding 1
    // to that would be a signed overflow.
    const int64_t next = up ? (v == std::numeric_limits<int64_t>::max() ? v : v + 1)
                            : (v == std::numeric_limits<int64_t>::min() ? v : v - 1);
    // With bounds 0 and 23, "23" stepped up gives 24 and is written back as "23", "99" stepped
    // down gives 98 and also becomes "23", and "00" stepped down gives -1 and becomes "00". The
    // cast to int loses nothing because next lies within the bounds by then.
    if (next < min)
        edit->setText(QString::fromLatin1(low));
    else if (next > max)
        edit->setText(QString::asprintf(format, max));
    else
        edit->setText(QString::asprintf(format, static_cast<int>(next)));
}

// Skips leading blanks; the index of the first other character.
qsizetype SkipBlanks(const QString& t) {
    qsizetype i = 0;
    while (i < t.size() && (t[i] == QLatin1Char(' ') || t[i] == QLatin1Char('\t')))
        ++i;
    // Equals the text's size when the text is empty or all blanks, so callers compare the index
    // with the size before they read a character.
    return i;
}

} // namespace

// Walks the text once: blanks, one sign, then digits until something else appears. " -12x" gives
// -12, while "--5" gives 0 because the second sign already ends the number.
int64_t TextIntegerValue(const QString& text) {
    qsizetype i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t v = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const int d = text[i].unicode() - '0';
        // The limit is tested before multiplying, so the product cannot overflow. The maximum ends
        // in ...5807: after the digits 922337203685477580 a 7 still fits exactly, while an 8
        // lowers the quotient by one and saturates. Once saturated, the value stays there for the
        // remaining digits.
        v = v > (kMax - d) / 10 ? kMax : v * 10 + d;
    }
    // v lies between 0 and the maximum, so negating it cannot overflow; the lowest result is one
    // above the 64-bit minimum.
    return negative ? -v : v;
}

// Marks out the number by hand and gives strtod just that piece. On the whole text strtod would
// also take forms such as "0x10", "inf" or "nan"; here "0x10" reads as 0 and "inf" as 0. A comma
// ends the number, so "12,5" reads as 12.
double TextDecimalValue(const QString& text) {
    qsizetype i = SkipBlanks(text);
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers, while
    // "." or "-" alone is not and gives 0.
    qsizetype digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == QLatin1Char('.'))
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return 0;
    // An exponent counts only with its digits.
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        // A second index looks ahead while i stays in front of the 'e'. It moves past the exponent
        // once a digit is found, so "5e+" reads as 5 and "5e+2" as 500.
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    const std::string number = text.mid(start, i - start).toStdString();
    // strtod in the C locale: an overflow gives an infinity, an underflow a value near 0.
    return std::strtod(number.c_str(), nullptr);
}

// The order matters: the controls must exist before they are placed by name, the rescaling starts
// from the placed positions, and the handlers are connected last, so the design values set here do
// not run them.
Packet32_89Form::Packet32_89Form(ComPortModuleForm& main, PcClock clock)
    : Form("Packet32_89Form"), main_(main), clock_(std::move(clock)) {
    // Calling an empty std::function throws, and FillFromClock calls clock_ without a test. The
    // member is tested, not the parameter, which has already been moved from.
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTime(); };

    GroupBox1 = new GroupBox("GroupBox1", this);
    GroupBox2 = new GroupBox("GroupBox2", this);
    QWidget* g = GroupBox1;
    StaticText1 = NewControl<QLabel>(g, "StaticText1");
    StaticText2 = NewControl<QLabel>(g, "StaticText2");
    Label1 = NewControl<QLabel>(g, "Label1");
    MaskEdit1 = NewControl<QLineEdit>(g, "MaskEdit1");
    UpDown1 = NewStepper(g, "UpDown1");
    MaskEdit2 = NewControl<QLineEdit>(g, "MaskEdit2");
    RadioButton1 = NewControl<QRadioButton>(g, "RadioButton1");
    RadioButton2 = NewControl<QRadioButton>(g, "RadioButton2");
    Label2 = NewControl<QLabel>(g, "Label2");
    MaskEdit3 = NewControl<QLineEdit>(g, "MaskEdit3");
    UpDown2 = NewStepper(g, "UpDown2");
    MaskEdit4 = NewControl<QLineEdit>(g, "MaskEdit4");
    // Qt makes radio buttons exclusive among those with the same parent. The panel gives E and W a
    // parent of their own; in the group box they would form one group with N and S, and choosing a
    // longitude side would clear the latitude side.
    Panel1 = NewControl<QFrame>(g, "Panel1");
    RadioButton3 = NewControl<QRadioButton>(Panel1, "RadioButton3");
    RadioButton4 = NewControl<QRadioButton>(Panel1, "RadioButton4");
    StaticText3 = NewControl<QLabel>(g, "StaticText3");
    MaskEdit5 = NewControl<QLineEdit>(g, "MaskEdit5");
    StaticText5 = NewControl<QLabel>(g, "StaticText5");
    MaskEdit6 = NewControl<QLineEdit>(g, "MaskEdit6");
    CheckBox1 = NewControl<QCheckBox>(g, "CheckBox1");
    MaskEdit7 = NewControl<QLineEdit>(g, "MaskEdit7");
    UpDown3 = NewStepper(g, "UpDown3");
    MaskEdit8 = NewControl<QLineEdit>(g, "MaskEdit8");
    UpDown4 = NewStepper(g, "UpDown4");
    MaskEdit9 = NewControl<QLineEdit>(g, "MaskEdit9");
    UpDown5 = NewStepper(g, "UpDown5");
    StaticTextDate = NewControl<QLabel>(g, "StaticTextDate");
    StaticTextDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditDate1 = NewControl<QLineEdit>(g, "EditDate1");
    // The three date up-downs are bound to their fields and write the position themselves, unlike
    // the steppers above; their Clicked handlers below merely tidy the text.
    UpDownDate1 = new UpDown("UpDownDate1", EditDate1, g);
    EditDate2 = NewControl<QLineEdit>(g, "EditDate2");
    UpDownDate2 = new UpDown("UpDownDate2", EditDate2, g);
    MaskEdit10 = NewControl<QLineEdit>(g, "MaskEdit10");
    UpDownDate3 = new UpDown("UpDownDate3", MaskEdit10, g);
    Label3 = NewControl<QLabel>(g, "Label3");
    Label4 = NewControl<QLabel>(g, "Label4");
    Label5 = NewControl<QLabel>(g, "Label5");
    CheckBox2 = NewControl<QCheckBox>(g, "CheckBox2");
    MaskEdit11 = NewControl<QLineEdit>(g, "MaskEdit11");
    MaskEdit12 = NewControl<QLineEdit>(g, "MaskEdit12");
    MaskEdit13 = NewControl<QLineEdit>(g, "MaskEdit13");
    Button1 = NewControl<QPushButton>(g, "Button1");

    StringGrid1 = new StringGrid("StringGrid1", 2, 10, GroupBox2);
    StringGrid1->SetFixed(1, 0);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (Rescaled()) {
        // The columns' default width grows with the square of the scale; the value column
        // keeps at least its own width scaled, so that a longitude of three-digit degrees fits.
        const int width = static_cast<int>(std::trunc(64 * Scale() * Scale()));
        // At a scale of 1.25 this gives trunc(64 * 1.5625) = 100, less than 97 scaled (about 121),
        // so the value column takes the larger. At a scale of 2 it gives 256 against 194, and both
        // columns are 256 wide.
        StringGrid1->setColumnWidth(0, width);
        StringGrid1->setColumnWidth(1, std::max(width, ByScale(97)));
        StringGrid1->SetDefaultRowHeight(ByScale(24));
    } else {
        StringGrid1->setColumnWidth(0, 82);
        StringGrid1->setColumnWidth(1, 97);
        StringGrid1->SetDefaultRowHeight(24);
    }
    // Russian titles stand in until FormShow sets them in the current language.
    SetGridTitles(false);

    // The design texts of the fields.
    MaskEdit1->setText("0");
    MaskEdit2->setText("00.0000");
    MaskEdit3->setText("0");
    MaskEdit4->setText("00.0000");
    MaskEdit5->setText("000.000");
    MaskEdit6->setText("00.000");
    for (QLineEdit* e : {MaskEdit11, MaskEdit12, MaskEdit13})
        e->setText("0.000");
    // N and E are the starting sides. BuildRequest asks these two buttons alone and takes S or W
    // whenever they are unchecked.
    RadioButton1->setChecked(true);
    RadioButton3->setChecked(true);
    UpDownDate1->SetRange(1, 31, 1);
    UpDownDate2->SetRange(1, 12, 1);
    UpDownDate3->SetRange(1999, 32000, 2005);

    PlaceControls(*this, kPlaces);
    if (Rescaled()) {
        // The time and the date rows, left to right from their first fields, each field at its
        // scaled width and each up-down beside its field.
        MaskEdit7->resize(ByScale(20), MaskEdit7->height());
        MaskEdit8->resize(ByScale(20), MaskEdit8->height());
        MaskEdit9->resize(ByScale(20), MaskEdit9->height());
        EditDate1->resize(ByScale(18), EditDate1->height());
        EditDate2->resize(ByScale(18), EditDate2->height());
        MaskEdit10->resize(ByScale(42), MaskEdit10->height());
        // The widths must be final before this loop, since each control is put at the right edge
        // of its left neighbour. Going from left to right uses neighbours that have already moved;
        // the first field of a row keeps its place.
        for (const auto& row :
             {std::array<QWidget*, 6>{MaskEdit7, UpDown3, MaskEdit8, UpDown4, MaskEdit9, UpDown5},
              std::array<QWidget*, 6>{EditDate1, UpDownDate1, EditDate2, UpDownDate2, MaskEdit10,
                                      UpDownDate3}})
            for (size_t i = 1; i < row.size(); ++i)
                row[i]->move(row[i - 1]->x() + row[i - 1]->width(), row[i]->y());
    }
    StringGrid1->hide();

    for (QLineEdit* e : {MaskEdit1, MaskEdit3, MaskEdit7, MaskEdit8, MaskEdit9})
        FilterKeys(e, 1);
    for (QLineEdit* e :
         {MaskEdit2, MaskEdit4, MaskEdit5, MaskEdit6, MaskEdit11, MaskEdit12, MaskEdit13})
        FilterKeys(e, 2);
    FilterDigitsUpTo(MaskEdit10, 4);
    // Three characters may be typed into a day or a month, so the filter does not keep them in
    // range; BuildRequest checks that.
    FilterDigitsUpTo(EditDate1, 3);
    FilterDigitsUpTo(EditDate2, 3);

    connect(UpDown1, &UpDown::Clicked, this,
            [this](bool up) { StepField(MaskEdit1, up, -90, 90, "%d", "0"); });
    connect(UpDown2, &UpDown::Clicked, this,
            [this](bool up) { StepField(MaskEdit3, up, 0, 180, "%d", "0"); });
    connect(UpDown3, &UpDown::Clicked, this,
            [this](bool up) { StepField(MaskEdit7, up, 0, 23, "%02d", "00"); });
    connect(UpDown4, &UpDown::Clicked, this,
            [this](bool up) { StepField(MaskEdit8, up, 0, 59, "%02d", "00"); });
    connect(UpDown5, &UpDown::Clicked, this,
            [this](bool up) { StepField(MaskEdit9, up, 0, 59, "%02d", "00"); });
    // The bound up-downs have written their position; a day or month below 10 gets its "0".
    for (UpDown* u : {UpDownDate1, UpDownDate2})
        connect(u, &UpDown::Clicked, this, [u] {
            if (u->Position() < 10)
                u->Associate()->setText(TwoDigitText(u->Position()));
        });
    connect(UpDownDate3, &UpDown::Clicked, this, [this] {
        QString t = MaskEdit10->text();
        // A text of five or more characters keeps its first and its third to fifth, so "2 006"
        // with a group separator becomes "2006".
        if (t.size() >= 5)
            t = QString(t[0]) + t[2] + t[3] + t[4];
        const int64_t v = TextIntegerValue(t);
        // BuildRequest refuses a year of fewer than four characters, so a smaller value is padded:
        // 999 becomes "0999". A negative one becomes "0000".
        if (v < 1000)
            t = QString::asprintf("%04d", static_cast<int>(std::max<int64_t>(v, 0)));
        MaskEdit10->setText(t);
    });
    // The boxes' handlers run for changes from code too.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Writes the title column and the heading of the value column. The values in rows 1 to 9 are left
// alone, so a received answer survives a new showing of the dialog.
void Packet32_89Form::SetGridTitles(bool english) {
    for (int row = 0; row < 10; ++row)
        StringGrid1->SetCell(0, row,
                             Tr(english, kGridTitles[row].russian, kGridTitles[row].english));
    StringGrid1->SetCell(1, 0, Tr(english, kValueTitle.russian, kValueTitle.english));
}

void Packet32_89Form::FillFromClock() {
    // The clock is read once for both parts; two readings around midnight could pair the old date
    // with the new time.
    const QDateTime now = clock_();
    const QTime t = now.time();
    const QDate d = now.date();
    MaskEdit7->setText(TwoDigitText(t.hour()));
    MaskEdit8->setText(TwoDigitText(t.minute()));
    MaskEdit9->setText(TwoDigitText(t.second()));
    EditDate1->setText(TwoDigitText(d.day()));
    EditDate2->setText(TwoDigitText(d.month()));
    MaskEdit10->setText(QString::asprintf("%04d", d.year()));
}

// CheckBox1 is left out because it must stay usable to switch the group on again, and CheckBox2 is
// handled by the callers.
void Packet32_89Form::EnableTimeAndDate(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             MaskEdit7, MaskEdit8, MaskEdit9, MaskEdit10, UpDown3, UpDown4, UpDown5, StaticTextDate,
             EditDate1, EditDate2, UpDownDate1, UpDownDate2, UpDownDate3})
        w->setEnabled(on);
}

void Packet32_89Form::EnableVelocity(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdit11, MaskEdit12, MaskEdit13, Label3,
                                                      Label4, Label5})
        w->setEnabled(on);
}

// The position, height, RMS and velocity fields are not touched, so they keep what was typed at an
// earlier showing.
void Packet32_89Form::FormShow() {
    FillFromClock();
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    // The boxes signal changes only, so unticking one that is already unticked runs no handler.
    // These direct calls grey the fields in that case too, as at the first showing.
    EnableTimeAndDate(false);
    EnableVelocity(false);
    CheckBox2->setEnabled(false);
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    SetGridTitles(english);
}

void Packet32_89Form::CheckBox1Click() {
    if (CheckBox1->isChecked()) {
        EnableTimeAndDate(true);
        CheckBox2->setEnabled(true);
        // Ticking the box takes the time of this moment, not of the showing, and overwrites what
        // the fields held.
        FillFromClock();
    } else {
        EnableTimeAndDate(false);
        // The velocities lie behind the time in the data and cannot be sent without it. If the box
        // was ticked, this runs CheckBox2Click, which greys the velocity fields.
        CheckBox2->setChecked(false);
        CheckBox2->setEnabled(false);
    }
}

void Packet32_89Form::CheckBox2Click() {
    EnableVelocity(CheckBox2->isChecked());
}

// The buffer must hold 64 bytes. Fields are written as they pass, so after a refusal the buffer
// may be partly filled and must not be sent, and calendar values accepted before the refusal
// remain in the shared data.
std::optional<size_t> Packet32_89Form::BuildRequest(uint8_t* data) {
    // Each check refuses with its message; the values stand as typed, never cut to their field.
    auto refuse = [this](const LanguagePairTable& message) -> std::optional<size_t> {
        BadInput(message);
        return std::nullopt;
    };
    // A value for a double field: finite, as the text reads.
    auto wide = [](QLineEdit* e) -> std::optional<double> {
        // The parser never yields NaN, so this refuses overflows such as "1e999".
        const double v = TextDecimalValue(e->text());
        return std::isfinite(v) ? std::optional(v) : std::nullopt;
    };

    // The range is checked in 64 bits before the cast to int16_t; otherwise 65581 would wrap to 45
    // and pass. The side comes from the radio buttons, so a negative number is refused.
    const int64_t latitude = TextIntegerValue(MaskEdit1->text());
    if (latitude < 0 || latitude > 90)
        return refuse(kLatitudeRange);
    wire::WriteF64(data + kLatitude,
                   ParseLatLon(static_cast<int16_t>(latitude),
                               static_cast<float>(TextDecimalValue(MaskEdit2->text())),
                               RadioButton1->isChecked() ? 'N' : 'S'));
    const int64_t longitude = TextIntegerValue(MaskEdit3->text());
    if (longitude < 0 || longitude > 180)
        return refuse(kLongitudeRange);
    wire::WriteF64(data + kLongitude,
                   ParseLatLon(static_cast<int16_t>(longitude),
                               static_cast<float>(TextDecimalValue(MaskEdit4->text())),
                               RadioButton3->isChecked() ? 'E' : 'W'));
    const auto height = wide(MaskEdit5);
    if (!height)
        return refuse(kRangeF32);
    wire::WriteF64(data + kHeight, *height);
    const double rms = TextDecimalValue(MaskEdit6->text());
    // Stated as "not within", the test also fails for a NaN. The limit lies a little below the
    // largest float, so the cast below stays finite.
    if (!(rms >= -kFloatLimit && rms <= kFloatLimit))
        return refuse(kRangeF32);
    wire::WriteF32(data + kRms, static_cast<float>(rms));
    // The greyed time fields are not even read here, so a bad value in them cannot block a request
    // for the position alone.
    if (!CheckBox1->isChecked())
        return kPositionBytes;

    SharedData& cal = main_.Data;
    // Each row ties a field to its highest value, its message and a reference into the shared
    // data, so a value is stored as soon as it passes. With a bad minute, the new hour is already
    // stored.
    const struct {
        QLineEdit* edit;
        int max;
        const LanguagePairTable& message;
        int32_t& field;
    } clock[] = {{MaskEdit7, 23, kHoursRange, cal.CalHour},
                 {MaskEdit8, 59, kMinutesRange, cal.CalMinute},
                 {MaskEdit9, 59, kSecondsRange, cal.CalSecond}};
    for (const auto& c : clock) {
        const int64_t v = TextIntegerValue(c.edit->text());
        if (v < 0 || v > c.max)
            return refuse(c.message);
        c.field = static_cast<int32_t>(v);
    }
    const struct {
        QLineEdit* edit;
        int max;
        const LanguagePairTable& message;
        uint8_t& field;
    } date[] = {{EditDate1, 31, kDayRange, cal.CalDay}, {EditDate2, 12, kMonthRange, cal.CalMonth}};
    for (const auto& d : date) {
        const int64_t v = TextIntegerValue(d.edit->text());
        if (d.edit->text().isEmpty() || v < 1 || v > d.max)
            return refuse(d.message);
        // The lenient reading accepts "12x" as 12; the strict conversion has the last word on the
        // whole text. When it yields nothing, no second message is shown.
        const auto strict = StrToIntOrMessage(d.edit->text());
        if (!strict)
            return std::nullopt;
        d.field = static_cast<uint8_t>(*strict);
    }
    // Four characters at least; a year the calendar cannot hold as typed is no year either.
    const int64_t year = TextIntegerValue(MaskEdit10->text());
    // The length is that of the text: "999" is refused and "0999" passes. Above 65535 the cast
    // below would wrap, turning 65536 into 0.
    if (MaskEdit10->text().size() < 4 || year < 0 || year > kHighestYear)
        return refuse(kYearInvalid);
    cal.CalYear = static_cast<uint16_t>(year);
    // The conversion takes the date and time from the shared data, so all six values must be
    // stored first. The week is read from the same data afterwards; keep the two lines in this
    // order.
    wire::WriteF80(data + kTimeOfWeek, CalendarToGpsTime(cal));
    wire::WriteI16(data + kWeek, cal.GpsWeek);
    if (!CheckBox2->isChecked())
        return kTimeBytes;

    // The three velocities go to offsets 40, 48 and 56, in the order of the fields.
    size_t offset = kVelocities;
    for (QLineEdit* e : {MaskEdit11, MaskEdit12, MaskEdit13}) {
        const auto v = wide(e);
        if (!v)
            return refuse(kRangeF32);
        wire::WriteF64(data + offset, *v);
        offset += 8;
    }
    return kFullBytes;
}

void Packet32_89Form::Button1Click() {
    std::array<uint8_t, kFullBytes> data{};
    // The condition tests whether a size was returned, not its value. The span covers just the
    // filled part of the buffer, so the zeros behind a shorter request are not sent.
    if (const auto size = BuildRequest(data.data()))
        main_.SendRequest(main_.Templates.Template32, std::span<const uint8_t>(data.data(), *size));
}

} // namespace zc
