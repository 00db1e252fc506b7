/*
 * Lays out the two-grid dialog for position solutions and keeps the text of its rate field within
 * what may be sent. The base form builds and places the controls, then gives the button, the box
 * and the spin edit to a PeriodicRequest that shares the SingleAnswerWanted flag with the form.
 * Each showing rewrites the texts in the current language and clears that flag. The derived form
 * adds only its class name and its periodic options.
 */
#include "dialogs/Packet37_8441.h"

#include "ui/DialogTexts.h"
#include "ui/GridTitles.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 305 x 203: the two grids on the left, the request controls beside
// them.
const ControlPlace kPlaces[] = {
    {"StringGrid1", 4, 4, 199, 124},
    {"StringGrid2", 4, 134, 199, 64},
    {"Button1", 210, 8, 88, 25, "Однократ.", "Single Update"},
    {"CheckBox1", 210, 42, 88, 17, "Периодич.", "AutoUpdate"},
    {"StaticText1", 210, 70, 88, 16, "Темп перед.", "Update Rate"},
    {"CSpinEdit1", 210, 88, 56, 22},
};

const GridTitle kSolutionTitles[6] = {
    {"Параметр", "Parameter"}, {"Широта", "Lat"},         {"Долгота", "Lon"},
    {"Высота, м", "Alt, m"},   {"Время, мс", "Time, ms"}, {"СКО, м", "RMS, m"},
};
const GridTitle kValueTitle = {"Значение", "Value"};
const GridTitle kHeadingTitles[3] = {
    {"Пут. угол, гр", "Heading"},
    {"Скор., км/ч", "Speed, km/h"},
    {"Время, сек", "Time, s"},
};

constexpr int kMinRate = 1;
constexpr int kMaxRate = 255;

// Column 0 is fixed for the titles. Unscaled, the widths 85 and 110 add up to 195 of the 199
// pixels that kPlaces gives each grid; rescaled, both columns share one scaled width.
StringGrid* NewSolutionGrid(Form& form, const char* name, int rows, int fixedRows) {
    auto* g = new StringGrid(QString::fromLatin1(name), 2, rows, &form);
    g->SetFixed(1, fixedRows);
    if (form.Rescaled()) {
        g->SetDefaultColWidth(form.ByScale(85));
        g->SetDefaultRowHeight(form.ByScale(20));
    } else {
        g->setColumnWidth(0, 85);
        g->setColumnWidth(1, 110);
        g->SetDefaultRowHeight(20);
    }
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

} // namespace

PositionSolutionForm::PositionSolutionForm(const char* className, PeriodicOptions options)
    : Form(className) {
    Button1 = NewControl<QPushButton>(this, "Button1");
    CheckBox1 = NewControl<QCheckBox>(this, "CheckBox1");
    StaticText1 = NewControl<QLabel>(this, "StaticText1");
    CSpinEdit1 = new SpinEdit("CSpinEdit1", this);
    CSpinEdit1->SetRange(kMinRate, kMaxRate, 1);
    StringGrid1 = NewSolutionGrid(*this, "StringGrid1", 6, 1);
    StringGrid2 = NewSolutionGrid(*this, "StringGrid2", 3, 0);
    SetPositionGridTitles(*StringGrid1, kSolutionTitles, kValueTitle, false);
    SetColumnTitles(*StringGrid2, 0, 0, kHeadingTitles, false);
    PlaceControls(*this, kPlaces);
    // Connected after SetRange, so the setup of the field does not run the handler.
    connect(CSpinEdit1, &QLineEdit::textChanged, this, [this] { CSpinEdit1Change(); });
    Periodic =
        new PeriodicRequest(*this, SingleAnswerWanted,
                            {.single = Button1, .box = CheckBox1, .spin = CSpinEdit1}, options);
}

void PositionSolutionForm::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    SetPositionGridTitles(*StringGrid1, kSolutionTitles, kValueTitle, english);
    SetColumnTitles(*StringGrid2, 0, 0, kHeadingTitles, english);
    // A single request still open from an earlier showing no longer counts.
    SingleAnswerWanted = 0;
}

// Other characters are dropped, not refused: "12a" gives "12" and "-5" gives "5", while "0" and
// "300" give "1".
std::optional<QString> PositionSolutionForm::CleanRateText(const QString& text) {
    if (text.isEmpty())
        return QStringLiteral("1");
    QString digits;
    for (QChar ch : text)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digits += ch;
    if (digits.isEmpty())
        return std::nullopt;
    // Digits beyond any integer are out of range too, never wrapped into it.
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 10);
    // The digits go back, not the number, so leading zeros survive: "007" stays "007" and the
    // cursor is not disturbed by a rewrite.
    return ok && value >= kMinRate && value <= kMaxRate ? digits : QStringLiteral("1");
}

void PositionSolutionForm::CSpinEdit1Change() {
    const QString text = CSpinEdit1->text();
    const std::optional<QString> clean = CleanRateText(text);
    if (!clean) {
        // No digit to read: the integer conversion's message; the text stays as typed and the
        // value reads as the minimum.
        (void)StrToIntOrMessage(QString());
        return;
    }
    if (*clean != text)
        CSpinEdit1->setText(*clean); // runs this handler once more, which finds it clean
}

// Ticking the box clears SingleAnswerWanted here, so the answers that follow are not taken for the
// reply to a single request.
Packet37_8441Form::Packet37_8441Form(ComPortModuleForm&)
    : PositionSolutionForm("Packet37_8441Form", {.clearSingleOnTick = true}) {}

} // namespace zc
