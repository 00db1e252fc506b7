/*
 * Builds the datum dialog and turns its fields into requests. Both buttons begin with DatumNumber:
 * a query sends that byte alone, while a set also passes the grid through CheckDatumText and the
 * name through NameBytes into one full-length record. A check that fails shows its message and
 * ends the click, so nothing is sent until all the fields involved have passed.
 */
#include "dialogs/Packeta2_a3.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/Wire.h"
#include "decoder/tables/DatumLayout.h"
#include "platform/Cp1251.h"
#include "ui/DialogTexts.h"
#include "ui/GridTitles.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 302 x 380: the request group on the left, the answer group beside
// it, each with its number, its grid of the nine values and its name; the buttons below the
// request. The rectangles inside a group are the group's own.
const ControlPlace kPlaces[] = {
    {"GroupBox1", 6, 8, 143, 320, "Запрос", "request"},
    {"LabeledEdit2", 3, 34, 41, 21, "Система", "Number"},
    {"UpDown1", 44, 34, 16, 21},
    {"StringGrid2", 3, 62, 137, 202},
    {"LabeledEdit4", 3, 290, 137, 21, "Название", "Name"},
    {"GroupBox2", 153, 8, 143, 320, "Ответ", "answer"},
    {"LabeledEdit3", 3, 34, 57, 21, "Система", "Number"},
    {"StringGrid3", 3, 62, 137, 202},
    {"LabeledEdit1", 3, 290, 137, 21, "Название", "Name"},
    {"Button1", 6, 340, 70, 25, "Запрос", "Request"},
    {"Button2", 79, 340, 70, 25, "Установка", "Set"},
};

// The grids, as large as their cells: the title column (wide enough for "Param" at every
// scale), the value column, the row height.
constexpr int kTitleWidth = 36, kValueWidth = 99, kRowHeight = 20;
constexpr GridTitle kHeader[2] = {{"Пар", "Param"}, {"Данные", "Value"}};

constexpr LanguagePairTable kNumberRange = {"Введите число от 0 до 255!",
                                            "Value range is 0 .. 255!"};
constexpr LanguagePairTable kNumberRequired = {"Введите число!", "Numeric value required!"};
constexpr LanguagePairTable kValueRange = {kRangeF32[0], "Numeric value required!"};
constexpr LanguagePairTable kNameTooLong = {"Название > 6 символов!",
                                            "Name must be 1 .. 6 character!"};
// Just below the largest 32-bit float (about 3.4028e38), so the cast to float in Button2Click
// cannot overflow.
constexpr double kF32Limit = 3.4e38;

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// One title row and nine value rows. The cells take 36 + 99 = 135 of the 137 pixels of width and
// 10 x 20 = 200 of the 202 of height, so scroll bars are not needed.
StringGrid* NewDatumGrid(QWidget* parent, const char* name) {
    auto* g = new StringGrid(QString::fromLatin1(name), 2, 10, parent);
    g->SetFixed(1, 1);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

void SetDatumGridTitles(StringGrid& g, bool english) {
    g.SetCell(0, 0, TitleText(kHeader[0], english));
    g.SetCell(1, 0, TitleText(kHeader[1], english));
    for (size_t k = 0; k < kDatumValueCount; ++k)
        g.SetCell(0, static_cast<int>(k) + 1, QString::fromLatin1(kDatumValueTitles[k]));
}

// The name's characters one byte each in code page 1251 ('?' for a character it has not), or
// none when there are more than six; `cut` gets the first six characters then.
std::optional<QByteArray> NameBytes(const QString& text, QString* cut) {
    QByteArray bytes;
    qsizetype end = 0; // just past the last character taken
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character to the user, so it counts as one byte, "?", and is
        // stepped over whole.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        // Tested before the append, so six characters pass and the seventh fails. For "ABCDEFG"
        // the test hits at i = 6 with end = 6, and the cut text is "ABCDEF".
        if (bytes.size() == static_cast<qsizetype>(kDatumNameBytes)) {
            *cut = text.left(end);
            return std::nullopt;
        }
        bytes += pair ? QByteArray("?") : ToCp1251(QString(text[i]));
        if (pair)
            ++i;
        // Taken after the extra step for a pair, so the cut text never ends in half a pair.
        end = i + 1;
    }
    return bytes;
}

} // namespace

Packeta2_a3Form::Packeta2_a3Form(ComPortModuleForm& main) : Form("Packeta2_a3Form"), main_(main) {
    GroupBox1 = new GroupBox("GroupBox1", this);
    LabeledEdit2 = new LabeledEdit("LabeledEdit2", {}, GroupBox1);
    UpDown1 = new UpDown("UpDown1", LabeledEdit2, GroupBox1);
    UpDown1->SetRange(0, 255, 0);
    StringGrid2 = NewDatumGrid(GroupBox1, "StringGrid2");
    StringGrid2->SetCellSelection(true);
    StringGrid2->SetEditing(true);
    LabeledEdit4 = new LabeledEdit("LabeledEdit4", {}, GroupBox1);
    LabeledEdit4->setText("USER");

    GroupBox2 = new GroupBox("GroupBox2", this);
    LabeledEdit3 = NewAnswerEdit(GroupBox2, "LabeledEdit3");
    StringGrid3 = NewDatumGrid(GroupBox2, "StringGrid3");
    LabeledEdit1 = NewAnswerEdit(GroupBox2, "LabeledEdit1");

    Button1 = NewControl<QPushButton>(this, "Button1");
    Button2 = NewControl<QPushButton>(this, "Button2");
    PlaceControls(*this, kPlaces);
    for (StringGrid* g : {StringGrid2, StringGrid3}) {
        // The column widths and row height are not part of kPlaces, so they are scaled here to
        // keep the cells fitting their grids.
        g->setColumnWidth(0, Rescaled() ? ByScale(kTitleWidth) : kTitleWidth);
        g->setColumnWidth(1, Rescaled() ? ByScale(kValueWidth) : kValueWidth);
        g->SetDefaultRowHeight(Rescaled() ? ByScale(kRowHeight) : kRowHeight);
    }
    GroupBox2->hide();

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// The language is read again at each show, so texts and titles follow a change made since the last
// one.
void Packeta2_a3Form::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    SetDatumGridTitles(*StringGrid2, english);
    SetDatumGridTitles(*StringGrid3, english);
}

void Packeta2_a3Form::FormClose() {
    GroupBox2->hide();
}

std::optional<uint8_t> Packeta2_a3Form::DatumNumber() {
    const QString text = LabeledEdit2->text();
    // IsDigit admits ASCII digits only, so a sign, a space or a digit of another script is refused
    // here.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), IsDigit)) {
        BadInput(kIntegerRequired);
        return std::nullopt;
    }
    // Digits only: a number of any length is compared as it stands, never wrapped.
    qsizetype first = 0;
    // Stops at the last character, so "000" becomes "0" and not an empty text.
    while (first + 1 < text.size() && text[first] == QLatin1Char('0'))
        ++first;
    const QString digits = text.mid(first);
    // The length is tested first because toInt gives 0 for a number too large for int, which would
    // pass as datum 0. "0300" becomes "300" and is refused by the second test.
    if (digits.size() > 3 || digits.toInt() > 255) {
        BadInput(kNumberRange);
        LabeledEdit2->setText("1");
        return std::nullopt;
    }
    return static_cast<uint8_t>(digits.toInt());
}

std::optional<double> Packeta2_a3Form::CheckDatumText(const QString& text) const {
    if (text.isEmpty()) {
        BadInput(kNumberRequired);
        return std::nullopt;
    }
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A point may be neither first nor last, nor appear twice: "1.5" passes, while ".5", "5."
        // and "1.2.3" do not. Exponents, commas and a leading "+" fail as bad characters.
        const bool badPoint = c == QLatin1Char('.') && (i == 0 || point || i == text.size() - 1);
        const bool badChar =
            c != QLatin1Char('.') && !IsDigit(c) && !(i == 0 && c == QLatin1Char('-'));
        if (badPoint || badChar) {
            BadInput(kNumberRequired);
            return std::nullopt;
        }
        point = point || c == QLatin1Char('.');
    }
    const std::optional<double> v = ReadDecimalText(text);
    if (!v) {
        StrToFloatOrMessage(text); // a lone "-": the conversion's own message
        return std::nullopt;
    }
    // Written as a negated "<=" so that a NaN, for which every comparison is false, would be
    // refused too.
    if (!(std::fabs(*v) <= kF32Limit)) {
        BadInput(kValueRange);
        return std::nullopt;
    }
    return v;
}

void Packeta2_a3Form::Button1Click() {
    if (const auto number = DatumNumber())
        main_.SendRequest(main_.Templates.TemplateA2, {*number});
}

void Packeta2_a3Form::Button2Click() {
    // Starts as zeros, so the bytes behind a name shorter than six characters are zero in the
    // request.
    std::array<uint8_t, kDatumFullBytes> data{};
    const auto number = DatumNumber();
    if (!number)
        return;
    data[0] = *number;
    for (size_t k = 0; k < kDatumValueCount; ++k) {
        // Row 0 holds the titles, so value k stands in row k + 1. A bad value ends the click after
        // its message; the values already converted exist only in the local record.
        const auto v = CheckDatumText(StringGrid2->Cell(1, static_cast<int>(k) + 1));
        if (!v)
            return;
        // Each value takes four bytes: value 0 goes to kDatumValuesAt, value 8 to 32 bytes behind
        // it.
        wire::WriteF32(data.data() + kDatumValuesAt + 4 * k, static_cast<float>(*v));
    }
    QString cut;
    const auto name = NameBytes(LabeledEdit4->text(), &cut);
    if (!name) {
        BadInput(kNameTooLong);
        // The shortened name is put in the field but not sent; the user sees it and has to press
        // the button again.
        LabeledEdit4->setText(cut);
        return;
    }
    std::copy(name->begin(), name->end(), data.begin() + kDatumNameAt);
    main_.SendRequest(main_.Templates.TemplateA2, data);
}

} // namespace zc
