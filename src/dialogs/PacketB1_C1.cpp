/*
 * Turns a typed date, place, height and GDOP into the payload of the forecast request and sends it
 * through the main form. While the user types, each spin edit is normalised by its SpinRule. A
 * showing unticks the satellite system box, which hides the fields that depend on it, and copies
 * the place from the main window's grid. Button1 runs BuildRequest, which reads the fields one
 * after another and stops at the first refusal, so only a complete payload is sent.
 */
#include "dialogs/PacketB1_C1.h"

#include <array>
#include <cmath>
#include <span>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/Wire.h"
#include "ui/DialogTexts.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 427 x 404: the request fields in their group, the send button
// below them with the label of an answer without intervals under it, and beside them the
// forecast grid, which grows downwards with its rows.
const ControlPlace kPlaces[] = {
    {"GroupBox1", 8, 4, 411, 272, "Запрос"},
    {"StaticText1", 8, 24, 30, 13, "Год:"},
    {"CSpinEdit1", 40, 20, 58, 21},
    {"StaticText2", 106, 24, 42, 13, "Месяц:"},
    {"CSpinEdit2", 150, 20, 46, 21},
    {"StaticText3", 204, 24, 34, 13, "День:"},
    {"CSpinEdit3", 240, 20, 46, 21},
    {"StaticText4", 294, 24, 26, 13, "Час"},
    {"CSpinEdit4", 322, 20, 46, 21},
    {"LabeledEdit5", 8, 66, 80, 21, "GDOP"},
    {"StaticText6", 8, 104, 90, 13, "Широта, град"},
    {"Edit1", 104, 100, 30, 21},
    {"UpDown1", 134, 100, 16, 21},
    {"Edit3", 156, 100, 80, 21},
    {"RadioButton1", 246, 102, 34, 17, "N"},
    {"RadioButton2", 284, 102, 34, 17, "S"},
    {"StaticText7", 8, 132, 90, 13, "Долгота, град"},
    {"Edit2", 104, 128, 30, 21},
    {"UpDown2", 134, 128, 16, 21},
    {"Edit4", 156, 128, 80, 21},
    {"Panel1", 242, 124, 80, 25},
    {"RadioButton3", 4, 4, 34, 17, "E"},
    {"RadioButton4", 42, 4, 34, 17, "W"},
    {"LabeledEdit8", 8, 174, 80, 21, "Высота, м"},
    {"CheckBox1", 8, 208, 150, 17, "Спутниковая система"},
    {"ComboBox1", 164, 206, 130, 21},
    {"StaticText5", 8, 240, 150, 13, "Угол возвышения, град"},
    {"CSpinEdit5", 164, 236, 58, 21},
    {"Button1", 8, 286, 120, 25, "Послать запрос"},
    {"Label1", 8, 318, 186, 13, "Ноль временных интервалов!!!"},
    {"StringGrid1", 196, 286, 229, 80},
};

// The index of the chosen entry goes out as the system byte, so reordering these names would
// change the request.
const char* const kSystems[] = {"GPS и ГЛОНАСС", "GPS", "ГЛОНАСС"};
const char* const kGridTitles[] = {"№", "GDOP", "Нач. инт", "Кон. инт"};
constexpr int kColumnWidths[] = {24, 64, 64, 72};

// The bounds of each rule serve both SetRange and NormalisedSpinText, which keeps the spin buttons
// and the typed text to the same range. The two texts replace an empty field and a number out of
// range.
const PacketB1_C1Form::SpinRule kYear = {0, 3000, "2004", "1"};
const PacketB1_C1Form::SpinRule kMonth = {1, 12, "1", "1"};
const PacketB1_C1Form::SpinRule kDay = {1, 31, "1", "1"};
const PacketB1_C1Form::SpinRule kHour = {0, 23, "0", "1"};
const PacketB1_C1Form::SpinRule kElevation = {0, 90, "5", "5"};

// The dialog's refusals, Russian whatever the language.
void Refuse(const char* text) {
    ShowBadInput({text, text}, 0);
}
constexpr char kIntegerText[] = "Введите целочисленный параметр!";

// The whole degrees of a field: digits only (and the minus sign where `minusPasses`), then the
// integer conversion and the range. nullopt after a refusal.
std::optional<int16_t> Degrees(const QString& text, bool minusPasses, int max,
                               const char* rangeText) {
    // Needs its own check, because the loop below finds nothing to refuse in an empty text.
    if (text.isEmpty()) {
        Refuse(kIntegerText);
        return std::nullopt;
    }
    // A minus sign that passes here is still refused by the range check, only with the other
    // message: "-5" as longitude gets the range text, as latitude the integer text.
    for (QChar c : text)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) &&
            !(minusPasses && c == QLatin1Char('-'))) {
            Refuse(kIntegerText);
            return std::nullopt;
        }
    const auto v = StrToIntForRangeOrMessage(text);
    if (!v)
        return std::nullopt;
    if (*v < 0 || *v > max) {
        Refuse(rangeText);
        return std::nullopt;
    }
    // Cannot lose digits: the callers' limits are 90 and 180.
    return static_cast<int16_t>(*v);
}

// A field that CheckFloatText accepts, as its value.
std::optional<double> Checked(QLineEdit* edit) {
    // The check and the reading work on the same copy of the text; the field itself is not
    // written.
    QString text = edit->text();
    if (!CheckFloatText(text))
        return std::nullopt;
    return ReadDecimalText(text);
}

// A place cell of the main window as the forecast takes it: the whole degrees before the degree
// sign, the minutes up to the first hemisphere letter, and that letter.
struct PlaceText {
    QString degrees, minutes;
    QChar letter;
};
// "  55°45.12345N  " gives the degrees "55", the minutes "45.12345" and the letter N. A cell
// without a degree sign gives nullopt.
std::optional<PlaceText> SplitPlace(const QString& cell) {
    const qsizetype sign = cell.indexOf(QChar(0x00B0));
    if (sign < 0)
        return std::nullopt;
    PlaceText p;
    p.degrees = cell.left(sign).trimmed();
    qsizetype end = sign + 1;
    // Without a hemisphere letter the minutes run to the end of the cell and the letter stays
    // null, so the caller leaves its radio buttons alone.
    while (end < cell.size() && !QStringLiteral("NSEW").contains(cell[end]))
        ++end;
    p.minutes = cell.mid(sign + 1, end - sign - 1);
    if (end < cell.size())
        p.letter = cell[end];
    return p;
}

} // namespace

PacketB1_C1Form::PacketB1_C1Form(ComPortModuleForm& main) : Form("PacketB1_C1Form"), main_(main) {
    GroupBox1 = new GroupBox("GroupBox1", this);
    QWidget* g = GroupBox1;
    StaticText1 = NewControl<QLabel>(g, "StaticText1");
    CSpinEdit1 = new SpinEdit("CSpinEdit1", g);
    StaticText2 = NewControl<QLabel>(g, "StaticText2");
    CSpinEdit2 = new SpinEdit("CSpinEdit2", g);
    StaticText3 = NewControl<QLabel>(g, "StaticText3");
    CSpinEdit3 = new SpinEdit("CSpinEdit3", g);
    StaticText4 = NewControl<QLabel>(g, "StaticText4");
    CSpinEdit4 = new SpinEdit("CSpinEdit4", g);
    LabeledEdit5 = new LabeledEdit("LabeledEdit5", "GDOP", g);
    StaticText6 = NewControl<QLabel>(g, "StaticText6");
    Edit1 = NewControl<QLineEdit>(g, "Edit1");
    UpDown1 = new UpDown("UpDown1", Edit1, g);
    Edit3 = NewControl<QLineEdit>(g, "Edit3");
    RadioButton1 = NewControl<QRadioButton>(g, "RadioButton1");
    RadioButton2 = NewControl<QRadioButton>(g, "RadioButton2");
    StaticText7 = NewControl<QLabel>(g, "StaticText7");
    Edit2 = NewControl<QLineEdit>(g, "Edit2");
    UpDown2 = new UpDown("UpDown2", Edit2, g);
    Edit4 = NewControl<QLineEdit>(g, "Edit4");
    // Qt makes radio buttons with the same parent exclude each other. The panel gives E and W a
    // parent of their own; directly in the group box, choosing W would untick N or S.
    Panel1 = NewControl<QFrame>(g, "Panel1");
    RadioButton3 = NewControl<QRadioButton>(Panel1, "RadioButton3");
    RadioButton4 = NewControl<QRadioButton>(Panel1, "RadioButton4");
    LabeledEdit8 = new LabeledEdit("LabeledEdit8", "Высота, м", g);
    CheckBox1 = NewControl<QCheckBox>(g, "CheckBox1");
    ComboBox1 = NewControl<QComboBox>(g, "ComboBox1");
    StaticText5 = NewControl<QLabel>(g, "StaticText5");
    CSpinEdit5 = new SpinEdit("CSpinEdit5", g);
    Button1 = NewControl<QPushButton>(this, "Button1");
    Label1 = NewControl<QLabel>(this, "Label1");
    StringGrid1 = new StringGrid("StringGrid1", 4, 2, this);
    StringGrid1->SetFixed(0, 1);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->SetDefaultRowHeight(18);
    for (int c = 0; c < 4; ++c) {
        StringGrid1->setColumnWidth(c, kColumnWidths[c]);
        StringGrid1->SetCell(c, 0, QString::fromUtf8(kGridTitles[c]));
    }

    // Ranges and starting texts are set before the textChanged connections below, so building the
    // dialog does not run the normalising handler.
    CSpinEdit1->SetRange(kYear.min, kYear.max, 2005);
    CSpinEdit2->SetRange(kMonth.min, kMonth.max, 1);
    CSpinEdit3->SetRange(kDay.min, kDay.max, 1);
    CSpinEdit4->SetRange(kHour.min, kHour.max, 0);
    CSpinEdit5->SetRange(kElevation.min, kElevation.max, 5);
    LabeledEdit5->setText("0.0");
    UpDown1->SetRange(0, 90, 0);
    UpDown2->SetRange(0, 180, 0);
    Edit3->setText("0.00");
    Edit4->setText("0.00");
    LabeledEdit8->setText("0.0");
    // The widths of the fields bound what they hold: two degree digits of latitude, three of
    // longitude, ten characters of minutes.
    Edit1->setMaxLength(2);
    Edit2->setMaxLength(3);
    Edit3->setMaxLength(10);
    Edit4->setMaxLength(10);
    // One button of each pair is checked from the start, so BuildRequest asks only for N and E and
    // takes anything else as S and W.
    RadioButton1->setChecked(true);
    RadioButton3->setChecked(true);
    for (const char* s : kSystems)
        ComboBox1->addItem(QString::fromUtf8(s));
    ComboBox1->setCurrentIndex(0);

    PlaceControls(*this, kPlaces);
    // Must follow PlaceControls, which would otherwise set the grid's width again.
    if (Rescaled()) {
        QFont f = StringGrid1->font();
        // Qt demands a point size above zero, which a small scale could miss.
        f.setPointSize(std::max(1, ByInverseScale(10)));
        StringGrid1->setFont(f);
        // Every answer sets the grid's height; until then it keeps its place's.
        StringGrid1->resize(ByInverseScale(285), StringGrid1->height());
    }
    StringGrid1->hide();
    Label1->hide();
    // These three follow CheckBox1, which starts unticked.
    ComboBox1->hide();
    CSpinEdit5->hide();
    StaticText5->hide();

    const struct {
        SpinEdit* edit;
        const SpinRule* rule;
    } spins[] = {{CSpinEdit1, &kYear},
                 {CSpinEdit2, &kMonth},
                 {CSpinEdit3, &kDay},
                 {CSpinEdit4, &kHour},
                 {CSpinEdit5, &kElevation}};
    for (const auto& s : spins)
        connect(s.edit, &QLineEdit::textChanged, this, [edit = s.edit, rule = s.rule] {
            const std::optional<QString> clean = NormalisedSpinText(edit->text(), *rule);
            // With no digit to read, the text stays as typed and only the conversion's message
            // appears.
            if (!clean) {
                (void)StrToIntOrMessage(edit->text());
                return;
            }
            if (*clean != edit->text())
                edit->setText(*clean); // runs once more and finds the text clean
        });
    // The box's handler runs for changes from code too.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Keeps the digits and returns them as a plain number. With the month's rule "007" gives "7" and
// "1a2" gives "12", while "13" and an empty text give "1"; "x" gives nullopt. A returned text
// passes through unchanged, which ends the handler's second run.
std::optional<QString> PacketB1_C1Form::NormalisedSpinText(const QString& text,
                                                           const SpinRule& rule) {
    if (text.isEmpty())
        return QString::fromLatin1(rule.empty);
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.isEmpty())
        return std::nullopt;
    // However many digits: past nine significant ones a number is out of every range here.
    qsizetype first = 0;
    // Stops before the last digit, so "000" becomes "0" and not an empty text.
    while (first < digits.size() - 1 && digits[first] == QLatin1Char('0'))
        ++first;
    const QString significant = digits.sliced(first);
    // The -1 lies below every rule's minimum and so leads to the out-of-range text; nine digits or
    // fewer always fit the conversion.
    const long long v = significant.size() > 9 ? -1 : significant.toLongLong();
    if (v < rule.min || v > rule.max)
        return QString::fromLatin1(rule.outOfRange);
    return QString::number(v);
}

void PacketB1_C1Form::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    ComboBox1->setVisible(on);
    CSpinEdit5->setVisible(on);
    StaticText5->setVisible(on);
}

void PacketB1_C1Form::FormShow() {
    CheckBox1->setChecked(false);
    // Called directly because setChecked emits no toggled signal when the box is already unticked.
    CheckBox1Click();
    ComboBox1->hide();
    CSpinEdit5->hide();
    // Replaces a place typed at an earlier showing wherever the main grid shows the matching
    // title.
    CopyPlaceFromMain();
}

// In the main grid column 2 holds the title and column 3 the value. A row is copied only if its
// title is exactly the expected Russian one; otherwise the field here keeps its text.
void PacketB1_C1Form::CopyPlaceFromMain() {
    StringGrid& m = *main_.StringGridMain;
    // A cell the main window has not written yet stands as the summary's own zero place.
    auto cell = [&m](int row, const char* empty) {
        const QString t = m.Cell(3, row);
        return t.isEmpty() ? QString::fromUtf8(empty) : t;
    };
    if (m.Cell(2, 0) == QString::fromUtf8("Широта")) {
        if (const auto p = SplitPlace(cell(0, "  0°0.00000E  "))) {
            Edit1->setText(p->degrees);
            Edit3->setText(p->minutes);
            if (p->letter == QLatin1Char('N'))
                RadioButton1->setChecked(true);
            else if (p->letter == QLatin1Char('S'))
                RadioButton2->setChecked(true);
        }
    }
    if (m.Cell(2, 1) == QString::fromUtf8("Долгота")) {
        if (const auto p = SplitPlace(cell(1, "   0°0.00000N  "))) {
            Edit2->setText(p->degrees);
            Edit4->setText(p->minutes);
            if (p->letter == QLatin1Char('E'))
                RadioButton3->setChecked(true);
            else if (p->letter == QLatin1Char('W'))
                RadioButton4->setChecked(true);
        }
    }
    if (m.Cell(2, 2) == QString::fromUtf8("Высота")) {
        const QString h = cell(2, " 0");
        // Drops the last two characters, so "152.3 м" becomes "152.3". The lower bound of 0
        // matters because left() returns the whole string for a negative length.
        LabeledEdit8->setText(h.left(std::max<qsizetype>(0, h.size() - 2)));
    }
}

// Writes the payload without gaps: the date and hour in bytes 0 to 4, GDOP at 5, longitude at 9,
// latitude at 17, height at 25, then optionally the system at 33 and the elevation at 34. The
// buffer must hold 35 bytes. The result is the number of bytes used; after nullopt the buffer is
// partly filled and must not be sent.
std::optional<size_t> PacketB1_C1Form::BuildRequest(uint8_t* data) {
    // Two bytes, as years up to 3000 do not fit in one.
    wire::WriteU16(data + 0, static_cast<uint16_t>(CSpinEdit1->Value()));
    wire::WriteU8(data + 2, static_cast<uint8_t>(CSpinEdit2->Value()));
    wire::WriteU8(data + 3, static_cast<uint8_t>(CSpinEdit3->Value()));
    wire::WriteU8(data + 4, static_cast<uint8_t>(CSpinEdit4->Value()));
    const auto gdop = Checked(LabeledEdit5);
    if (!gdop)
        return std::nullopt;
    wire::WriteF32(data + 5, static_cast<float>(*gdop));

    const auto latDegrees = Degrees(Edit1->text(), false, 90, "Введите число от 0 до 90!");
    if (!latDegrees)
        return std::nullopt;
    const auto latMinutes = Checked(Edit3);
    if (!latMinutes)
        return std::nullopt;
    const double latitude = ParseLatLon(*latDegrees, static_cast<float>(*latMinutes),
                                        RadioButton1->isChecked() ? 'N' : 'S');
    const auto lonDegrees = Degrees(Edit2->text(), true, 180, "Введите число от 0 до 180!");
    if (!lonDegrees)
        return std::nullopt;
    const auto lonMinutes = Checked(Edit4);
    if (!lonMinutes)
        return std::nullopt;
    const double longitude = ParseLatLon(*lonDegrees, static_cast<float>(*lonMinutes),
                                         RadioButton3->isChecked() ? 'E' : 'W');
    // Longitude goes before latitude, the reverse of the order in which the dialog reads them.
    wire::WriteF64(data + 9, longitude);
    wire::WriteF64(data + 17, latitude);
    const auto height = Checked(LabeledEdit8);
    if (!height)
        return std::nullopt;
    wire::WriteF64(data + 25, *height);
    // Unticked, the payload ends after the height: 25 + 8 = 33 bytes.
    if (!CheckBox1->isChecked())
        return 33;
    const int system = ComboBox1->currentIndex();
    // A combo box with nothing selected reports -1, which the byte below would turn into 255.
    if (system < 0 || system > 2) {
        Refuse("Ошибочная спутниковая система!");
        return std::nullopt;
    }
    wire::WriteU8(data + 33, static_cast<uint8_t>(system));
    wire::WriteU8(data + 34, static_cast<uint8_t>(CSpinEdit5->Value()));
    return 35;
}

// The span covers only the bytes BuildRequest reports, so the short form does not carry the two
// unused zero bytes. After a refusal nothing is sent and the fields stay as typed for correction.
void PacketB1_C1Form::Button1Click() {
    std::array<uint8_t, 35> data{};
    if (const auto size = BuildRequest(data.data()))
        main_.SendRequest(main_.Templates.TemplateB1, std::span<const uint8_t>(data.data(), *size));
}

} // namespace zc
