/*
 * Edits, plots, saves and loads eight delay tables and starts or cancels calibrations, all with
 * request 0xA0. main_.Data.DelayTable is the common store: cell edits and file loads write it,
 * SendDelayTable sends from it, and DrawDelayTable turns it into grid texts and a curve.
 * RedrawNeeded tells, table by table, whether the next drawing clears the picture and takes a new
 * scale or adds its curve to the earlier ones. Calibration starts check their fields before they
 * change any state. A file load sends its tables in timed steps through the scheduler.
 */
#include "service/Packeta0_a1Tab.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QPainter>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "core/CPModuleMainForm.h"
#include "core/Wire.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "service/DelayTableFile.h"
#include "ui/DialogTexts.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The component numbers of each sheet's controls, table 1 first.
constexpr int kAskButtons[8] = {1, 7, 10, 13, 16, 19, 22, 25};
constexpr int kSetButtons[8] = {5, 8, 11, 14, 17, 20, 23, 26};
constexpr int kLoadButtons[8] = {6, 9, 12, 15, 18, 21, 24, 27};
// The Y range each sheet starts with, table 1 first. YEditExit also falls back on these values
// when the opposite field holds no whole number.
constexpr int kDefaultY1[8] = {700, 700, 700, 700, 700, 700, 100, 100};
constexpr int kDefaultY2[8] = {800, 800, 800, 800, 800, 800, 250, 250};

// The design client area is 674 x 635: the eight sheets above, the calibration panel below.
// On each sheet: the grid on the left with the load button under it, the plot beside it, the
// request and set buttons, Y1, Y2 and the auto box on the right.
const ControlPlace kPanel[] = {
    {"PageControl1", 4, 4, 666, 550},
    {"StaticText1", 8, 560, 80, 16, "Калибровка"},
    {"Button3", 8, 578, 70, 25, "Полная"},
    {"Button4", 82, 578, 70, 25, "Фоновая"},
    {"Button2", 156, 578, 70, 25, "Отмена"},
    {"CheckBox2", 236, 582, 66, 17, "Циклич."},
    {"LabeledEdit2", 306, 580, 58, 21, "Кол. цикл."},
    {"CheckBox1", 374, 582, 17, 17},
    {"LabeledEdit1", 392, 580, 48, 21, "Усреднение"},
    {"UpDown1", 440, 580, 16, 21},
    {"Label1", 458, 562, 40, 15, "В файл"},
    {"CheckBox3", 470, 582, 17, 17},
    {"Button28", 498, 578, 94, 25, "Сохран. таблиц"},
    {"Button29", 596, 578, 74, 25, "Сохр в файл"},
};

// The controls of sheet t, with their component names.
struct SheetNames {
    std::string grid, image, ask, set, load, y1, y2, autoBox;
};
// Built once and kept for the life of the program, because SheetPlaces and the constructor take
// c_str() pointers into these strings. The Y fields are numbered from 3, since LabeledEdit1 and
// LabeledEdit2 stand on the lower panel: sheet 1 has 3 and 4, sheet 8 has 17 and 18.
const std::array<SheetNames, 8>& Names() {
    static const std::array<SheetNames, 8> names = [] {
        std::array<SheetNames, 8> n;
        for (int t = 0; t < 8; ++t) {
            const std::string k = std::to_string(t + 1);
            n[t] = {"StringGrid" + k,
                    "Image" + k,
                    "Button" + std::to_string(kAskButtons[t]),
                    "Button" + std::to_string(kSetButtons[t]),
                    "Button" + std::to_string(kLoadButtons[t]),
                    "LabeledEdit" + std::to_string(2 * (t + 1) + 1),
                    "LabeledEdit" + std::to_string(2 * (t + 1) + 2),
                    "cbAuto" + k};
        }
        return n;
    }();
    return names;
}
// Coordinates are relative to the sheet, not to the window.
std::vector<ControlPlace> SheetPlaces(int t) {
    const SheetNames& n = Names()[t];
    return {
        {n.grid.c_str(), 4, 4, 108, 441},
        {n.load.c_str(), 4, 452, 108, 25, "Загрузка из файла"},
        {n.image.c_str(), 116, 4, DelayPlot::kWidth, DelayPlot::kHeight},
        {n.ask.c_str(), 600, 4, 56, 25, "Запрос"},
        {n.set.c_str(), 600, 34, 56, 25, "Установка"},
        {n.y1.c_str(), 600, 86, 56, 21, "Y1"},
        {n.y2.c_str(), 600, 130, 56, 21, "Y2"},
        {n.autoBox.c_str(), 600, 160, 40, 17, "A"},
    };
}

// Design pixels: the columns take 38 + 63 = 101 of the grid's 108, and 23 rows of 19 take 437 of
// its 441, so the grid needs no scroll bars.
constexpr int kTitleWidth = 38, kValueWidth = 63, kRowHeight = 19;

const char kIntegerText[] = "Введите целочисленный параметр!";
const char kAboveZero[] = "Введите число больше 0!";
const char kAveragingRange[] = "Введите число от 0 до 255!";
const char kNumberText[] = "Введите число!";
const char kOrderText[] = "Первый параметр > второго!";
const char kFileFilter[] = "txt (*.txt);;all files (*.*)";

// The dialog's messages are Russian only.
void Warn(const char* text, const char* caption = "Error") {
    TheMessages().show(QString::fromUtf8(caption), QString::fromUtf8(text), MsgIcon::Warning);
}

// Only the ASCII digits pass; a sign, a blank, an empty text or digits of another script are
// refused.
bool AllDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// Digits (after an optional '-'), as a value within 32 bits; none otherwise.
std::optional<int32_t> WholeNumber(const QString& text) {
    // Only a minus is taken as a sign, so "+5" is refused, and so is "-" alone, which leaves no
    // digits.
    const bool minus = text.startsWith(QLatin1Char('-'));
    const QString digits = minus ? text.mid(1) : text;
    if (!AllDigits(digits))
        return std::nullopt;
    bool ok = false;
    const int64_t v = text.toLongLong(&ok, 10); // a number beyond 64 bits is refused too
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(v);
}

// A digit string as a value, saturated at `limit` + 1 (so a string of any length compares).
int64_t DigitsValue(const QString& digits, int64_t limit) {
    int64_t v = 0;
    for (QChar c : digits) {
        v = v * 10 + (c.unicode() - '0');
        // Stopping here keeps v from overflowing on a long string. With limit 255, "999" goes
        // through 9 and 99 to 999 and returns 256, which the caller sees as too large.
        if (v > limit)
            return limit + 1;
    }
    return v;
}

// trunc(v) as a whole number within +-limit (none of NaN: 0), so that no conversion of a value
// from the wire or the file leaves the integers.
int64_t ClampTrunc(double v, int64_t limit) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it;
    // infinities are caught by the comparisons.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(limit))
        return limit;
    if (v <= -static_cast<double>(limit))
        return -limit;
    return static_cast<int64_t>(std::trunc(v));
}
constexpr int64_t kRangeLimit = 1000000000; // automatic Y1 and Y2
constexpr int64_t kPixelLimit = 1000000;    // curve points

QString DelayCellText(float v) {
    // The largest float has 39 digits before the point, so with sign, point and one decimal it
    // fits in 64 bytes.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4.1f", static_cast<double>(v));
    return QString::fromLatin1(buf);
}

// Text at (x, y) as its top-left corner.
void TextAt(QPainter& p, int x, int y, const QString& text) {
    // TextDontClip lets a longer text run past the 200 x 40 box, which serves only to fix the
    // corner.
    p.drawText(QRect(x, y, 200, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

// Appends a ".txt" to a chosen name without an extension.
QString WithDefaultExtension(const QString& name) {
    // An empty name passes unchanged, because the callers take it as a cancelled choice.
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + ".txt";
}

} // namespace

// Maps y1 to pixel 480 and y2 to pixel 0 and lists the horizontal grid lines with their labels. y2
// must be above y1, which DrawDelayTable checks first; equal values would divide by zero. For 100
// and 250, s is 3.2 and the step 7, so the second line is labelled 107 and lies at pixel 457, its
// label at 452.
DelayPlotScale DelayPlotScaleOf(int64_t y1, int64_t y2) {
    DelayPlotScale scale;
    scale.low = y1;
    scale.s = static_cast<float>(480.0 / static_cast<double>(y2 - y1));
    const double span = 480.0 / scale.s;
    // A twentieth of the span, rounded down. The span is computed back from the float s and can
    // come out a hair under y2 - y1: 700 to 800 gives just under 100, and so a step of 4, not 5.
    int64_t step = ClampTrunc(span * 0.05, kRangeLimit);
    // A span under 20 truncates to a step of 0, with which the loop below would never end.
    if (step == 0)
        step = 1;
    for (int64_t v = 0; static_cast<double>(v) < span; v += step) {
        const double vs = static_cast<double>(v) * scale.s;
        scale.lines.push_back({static_cast<int>(ClampTrunc(480.0 - vs, kPixelLimit)), y1 + v,
                               static_cast<int>(ClampTrunc(480.0 - (vs + 5.0), kPixelLimit))});
    }
    return scale;
}

// Finds the lowest and highest value of one table and widens them to a range for the plot. Values
// from 703.4 to 791.2 give 694 to 796. Truncation and rounding to a multiple of 5 shift a value by
// less than 5, so the margin of 6 keeps both ends outside the data and the low end below the high
// one, even for a table of equal values.
std::pair<int64_t, int64_t> DelayAutoRange(const std::array<std::array<float, 8>, 22>& table,
                                           int t) {
    float hi = table[0][t], lo = table[0][t];
    // Rows 6 and 14 and the rows from 20 on do not influence the range. The curve is drawn through
    // rows 6 and 14 all the same, so they may run out of the picture.
    for (int r = 0; r < 20; ++r) {
        if (r == 6 || r == 14)
            continue;
        const float v = table[r][t];
        if (hi < v)
            hi = v;
        if (v < lo)
            lo = v;
    }
    // trunc and div both truncate toward zero.
    return {ClampTrunc(lo, kRangeLimit) / 5 * 5 - 6, ClampTrunc(hi, kRangeLimit) / 5 * 5 + 6};
}

// The picture keeps its own fixed size whatever the size of the widget; drawing code works in
// these pixels and paintEvent stretches the result.
DelayPlot::DelayPlot(const char* name, QWidget* parent)
    : QWidget(parent), picture_(kWidth, kHeight, QImage::Format_RGB32) {
    setObjectName(QString::fromLatin1(name));
    picture_.fill(Qt::white);
}

void DelayPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), picture_);
}

Packeta0_a1TabForm::Packeta0_a1TabForm(ComPortModuleForm& main)
    : Form("Packeta0_a1TabForm"), main_(main) {
    PageControl1 = NewControl<QTabWidget>(this, "PageControl1");
    // Tabs as narrow as their captions, so that all eight stand side by side.
    PageControl1->tabBar()->setStyleSheet(
        QString("QTabBar::tab { padding: %1px %2px; border: 1px solid palette(mid);"
                " border-bottom: none; background: palette(button); }"
                " QTabBar::tab:selected { background: palette(window); }")
            .arg(ByScale(3))
            .arg(ByScale(6)));
    for (int t = 0; t < kTables; ++t) {
        const SheetNames& n = Names()[t];
        auto* sheet = new QWidget;
        sheet->setObjectName(QString("TabSheet%1").arg(t + 1));
        PageControl1->addTab(sheet, QString::fromUtf8("Таблица №%1").arg(t + 1));
        TabSheet[t] = sheet;
        auto* g = new StringGrid(QString::fromStdString(n.grid), 2, 23, sheet);
        g->SetFixed(1, 1);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->SetCellSelection(true);
        g->SetEditing(true);
        Grid[t] = g;
        Image[t] = new DelayPlot(n.image.c_str(), sheet);
        AskButton[t] = NewControl<QPushButton>(sheet, n.ask.c_str());
        SetButton[t] = NewControl<QPushButton>(sheet, n.set.c_str());
        LoadButton[t] = NewControl<QPushButton>(sheet, n.load.c_str());
        // One load fills several tables at once, so only the first sheet shows the button.
        LoadButton[t]->setVisible(t == 0);
        Y1Edit[t] = new LabeledEdit(QString::fromStdString(n.y1), {}, sheet);
        Y2Edit[t] = new LabeledEdit(QString::fromStdString(n.y2), {}, sheet);
        Y1Edit[t]->setText(QString::number(kDefaultY1[t]));
        Y2Edit[t]->setText(QString::number(kDefaultY2[t]));
        AutoBox[t] = NewControl<QCheckBox>(sheet, n.autoBox.c_str());
        AutoBox[t]->setChecked(true);
    }
    StaticText1 = NewControl<QLabel>(this, "StaticText1");
    Button3 = NewControl<QPushButton>(this, "Button3");
    Button4 = NewControl<QPushButton>(this, "Button4");
    Button2 = NewControl<QPushButton>(this, "Button2");
    CheckBox2 = NewControl<QCheckBox>(this, "CheckBox2");
    LabeledEdit2 = new LabeledEdit("LabeledEdit2", {}, this);
    LabeledEdit2->setText("1");
    CheckBox1 = NewControl<QCheckBox>(this, "CheckBox1");
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", {}, this);
    UpDown1 = new UpDown("UpDown1", LabeledEdit1, this);
    UpDown1->SetRange(0, 255, 10);
    Label1 = NewControl<QLabel>(this, "Label1");
    CheckBox3 = NewControl<QCheckBox>(this, "CheckBox3");
    Button28 = NewControl<QPushButton>(this, "Button28");
    Button29 = NewControl<QPushButton>(this, "Button29");

    // The sheets' controls are placed in the loop below, since their names come from Names() and
    // not from kPanel.
    PlaceControls(*this, kPanel);
    for (int t = 0; t < kTables; ++t) {
        const auto places = SheetPlaces(t);
        PlaceControls(*this, places);
        StringGrid* g = Grid[t];
        // Column widths and row heights are set apart from the placing, so they are scaled here by
        // hand when the form is rescaled.
        g->setColumnWidth(0, Rescaled() ? ByScale(kTitleWidth) : kTitleWidth);
        g->setColumnWidth(1, Rescaled() ? ByScale(kValueWidth) : kValueWidth);
        g->SetDefaultRowHeight(Rescaled() ? ByScale(kRowHeight) : kRowHeight);
    }

    // The tables are all zero at start-up.
    main_.Data.DelayTable = {};
    for (StringGrid* g : Grid)
        for (int r = 1; r <= kDelayRows; ++r)
            g->SetCell(1, r, "0");

    // Connected after the fields and boxes have their first values, so that setting those values
    // runs no handler.
    for (int t = 0; t < kTables; ++t) {
        connect(AskButton[t], &QPushButton::clicked, this, [this, t] { AskTable(t); });
        connect(SetButton[t], &QPushButton::clicked, this, [this, t] { SendDelayTable(t); });
        connect(LoadButton[t], &QPushButton::clicked, this, [this] { ButtonLoad(); });
        connect(AutoBox[t], &QCheckBox::toggled, this, [this, t] { AutoClick(t); });
        connect(Grid[t], &StringGrid::EditTextSet, this,
                [this, t](int, int row, const QString& text) { GridEditText(t, row, text); });
        Y1Edit[t]->installEventFilter(this);
        Y2Edit[t]->installEventFilter(this);
    }
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button28, &QPushButton::clicked, this, [this] { Button28Click(); });
    connect(Button29, &QPushButton::clicked, this, [this] { Button29Click(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
}

Packeta0_a1TabForm::~Packeta0_a1TabForm() {
    // The program ends: so does a load's sending.
    if (loadStep_ >= 0)
        main_.Sched().cancel(loadTask_);
}

void Packeta0_a1TabForm::SetGridTitles(int t) {
    StringGrid& g = *Grid[t];
    g.SetCell(0, 0, QString::fromUtf8("Литер"));
    g.SetCell(1, 0, QString::fromUtf8("Кор. ГВЗ"));
    // Row r of the table stands in grid row r + 1 and carries the number r - 7, so the titles
    // start at -7; the last row is the GPS one.
    for (int r = 0; r < kDelayRows - 1; ++r)
        g.SetCell(0, r + 1, QString::number(r - 7));
    g.SetCell(0, kDelayRows, "GPS");
}

// Brings the window to a known start. The fields are disabled directly as well, because unchecking
// a box that is already clear emits no toggled signal. The plots are blanked and all tables marked
// for redrawing, so the next drawing of each builds its scale and grid anew.
void Packeta0_a1TabForm::FormShow() {
    CheckBox1->setChecked(false);
    LabeledEdit1->setEnabled(false);
    UpDown1->setEnabled(false);
    LabeledEdit2->setEnabled(false);
    RedrawNeeded.fill(1);
    for (int t = 0; t < kTables; ++t) {
        AutoClick(t);
        SetGridTitles(t);
        Image[t]->Picture().fill(Qt::white);
        Image[t]->update();
    }
}

// Clears the boxes and disables their fields. A load that is still sending is not stopped here;
// its steps go on from the scheduler.
void Packeta0_a1TabForm::FormClose() {
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    LabeledEdit1->setEnabled(false);
    UpDown1->setEnabled(false);
    LabeledEdit2->setEnabled(false);
}

void Packeta0_a1TabForm::CheckBox1Click() {
    LabeledEdit1->setEnabled(CheckBox1->isChecked());
    UpDown1->setEnabled(CheckBox1->isChecked());
}

void Packeta0_a1TabForm::CheckBox2Click() {
    LabeledEdit2->setEnabled(CheckBox2->isChecked());
}

// Three outcomes: no value with ok true when the box is clear, a value with ok true, and no value
// with ok false after a warning. Callers must therefore test ok and not the optional, or a refused
// entry would pass as a start without averaging.
std::optional<uint8_t> Packeta0_a1TabForm::Averaging(bool* ok) {
    *ok = true;
    if (!CheckBox1->isChecked())
        return std::nullopt;
    const QString text = LabeledEdit1->text();
    *ok = false;
    if (!AllDigits(text)) {
        Warn(kIntegerText);
        return std::nullopt;
    }
    // Saturates at 256, so a digit string of any length can be compared and narrowed to a byte.
    const int64_t v = DigitsValue(text, 255);
    if (v > 255) {
        Warn(kAveragingRange);
        LabeledEdit1->setText("10");
        return std::nullopt;
    }
    *ok = true;
    return static_cast<uint8_t>(v);
}

bool Packeta0_a1TabForm::SendStart(uint8_t kind, std::optional<uint8_t> averaging) {
    std::vector<uint8_t> data = {kind};
    if (averaging)
        data.push_back(*averaging);
    // The four bytes are the frame around the data: 0x10, the id, 0x10 and 0x03. A start without
    // averaging has length 5, one with averaging 6.
    StartRequestLength = static_cast<int32_t>(data.size()) + 4;
    return main_.SendRequest(main_.Templates.TemplateA0, data);
}

// Starts a full calibration, once or in cycles. The cycle count and then the averaging are checked
// first, and a refusal of either returns with the earlier run's state untouched.
void Packeta0_a1TabForm::Button3Click() {
    const bool cyclic = CheckBox2->isChecked();
    int32_t count = CycleCount;
    if (cyclic) {
        const QString text = LabeledEdit2->text();
        // A count beyond 32 bits is no integer, as the conversion of typed numbers says.
        const auto v = AllDigits(text) ? WholeNumber(text) : std::nullopt;
        if (!v) {
            Warn(kIntegerText);
            return;
        }
        if (*v < 1) {
            Warn(kAboveZero);
            LabeledEdit2->setText("1");
            return;
        }
        // Held in a local until the averaging has passed too; CycleCount itself is set further
        // down.
        count = *v;
    }
    bool ok = false;
    const auto averaging = Averaging(&ok);
    if (!ok)
        return;
    // Only a start that goes out changes the cyclic state.
    CyclicCalibration = cyclic ? 1 : 0;
    if (cyclic) {
        // The counter restarts together with the new count, so cycles of an earlier run are not
        // included.
        main_.Data.CalibrationCycle = 0;
        CycleCount = count;
    }
    SendStart(0x01, averaging);
    // Keeps the frame of this start as bytes, in step with what SendStart was given: averaging 10
    // gives 10 A0 01 0A 10 03.
    StartRequest = {0x10, 0xA0, 0x01};
    if (averaging)
        StartRequest.push_back(*averaging);
    StartRequest.insert(StartRequest.end(), {0x10, 0x03});
}

void Packeta0_a1TabForm::Button4Click() {
    bool ok = false;
    const auto averaging = Averaging(&ok);
    if (!ok)
        return;
    // A background start ends the cyclic state, but only after the averaging was accepted.
    CyclicCalibration = 0;
    BackgroundCalibration = 1;
    SendStart(0x02, averaging);
}

void Packeta0_a1TabForm::Button2Click() {
    // Cancel ends a cyclic run too: a finished answer after it neither counts nor resends.
    BackgroundCalibration = 0;
    CyclicCalibration = 0;
    main_.SendRequest(main_.Templates.TemplateA0, {0x00});
}

void Packeta0_a1TabForm::Button28Click() {
    main_.SendRequest(main_.Templates.TemplateA0, {0x09});
}

void Packeta0_a1TabForm::AskTable(int t) {
    if (t < 0 || t >= kTables)
        return;
    // Tables are numbered from 1 on the wire. The same two bytes followed by values set the table
    // instead, as in SendDelayTable.
    main_.SendRequest(main_.Templates.TemplateA0, {0x03, static_cast<uint8_t>(t + 1)});
}

// Sends one table as it stands in main_.Data.DelayTable at this moment, not as the grid shows it.
// The data are 0x03, the table number and one 32-bit float for each row.
void Packeta0_a1TabForm::SendDelayTable(int t) {
    if (t < 0 || t >= kTables)
        return;
    std::vector<uint8_t> data(2 + 4 * kDelayRows);
    data[0] = 0x03;
    data[1] = static_cast<uint8_t>(t + 1);
    // The stored values are scaled by 1e-6 for the wire, so 700 goes out as 0.0007; the product is
    // formed in double and rounded to float once.
    for (int r = 0; r < kDelayRows; ++r)
        wire::WriteF32(data.data() + 2 + 4 * r,
                       static_cast<float>(static_cast<double>(main_.Data.DelayTable[r][t]) * 1e-6));
    main_.SendRequest(main_.Templates.TemplateA0, data);
}

// Writes the table into its grid and draws its curve. With RedrawNeeded set, the picture is
// cleared and gets a new scale and grid lines; otherwise the curve is laid over the earlier ones,
// so that successive answers can be compared.
void Packeta0_a1TabForm::DrawDelayTable(int t) {
    if (t < 0 || t >= kTables)
        return;
    const auto& table = main_.Data.DelayTable;
    std::optional<int64_t> y1 = WholeNumber(Y1Edit[t]->text());
    std::optional<int64_t> y2 = WholeNumber(Y2Edit[t]->text());
    const bool automatic = AutoBox[t]->isChecked();
    const bool redraw = RedrawNeeded[t] != 0;
    // The flag is used up by one drawing; FormShow, AutoClick and an accepted Y value set it
    // again.
    RedrawNeeded[t] = 0;
    for (int r = 0; r < kDelayRows; ++r)
        Grid[t]->SetCell(1, r + 1, DelayCellText(table[r][t]));

    if (automatic) {
        if (redraw) {
            std::tie(y1, y2) = DelayAutoRange(table, t);
            AutoRangeLow[t] = static_cast<int32_t>(*y1);
            AutoRangeHigh[t] = static_cast<int32_t>(*y2);
        } else {
            // Curves laid over each other must share one scale, so the range of the last redraw is
            // used and not that of the new values.
            y1 = AutoRangeLow[t];
            y2 = AutoRangeHigh[t];
        }
    }
    // Without a range (the edits hold no whole numbers, or Y2 is not above Y1) only the grid
    // shows the table.
    if (!y1 || !y2 || *y2 <= *y1)
        return;
    const DelayPlotScale scale = DelayPlotScaleOf(*y1, *y2);
    const int64_t low = scale.low;
    const float s = scale.s;

    QImage& pic = Image[t]->Picture();
    QPainter p(&pic);
    // The picture is made in design pixels and stretched when painted, so its font stays unscaled.
    p.setFont(FormFont(1.0));
    const QColor yellow(255, 255, 0), blue(0, 0, 255);
    if (redraw) {
        pic.fill(Qt::white);
        p.setPen(yellow);
        // Column x carries the number x / 20 - 8, so 40 is -6 and 400 is 12. The number -7 belongs
        // to the axis at x = 20 and is written with it below.
        for (int x = 40; x <= 460; x += 20) {
            p.drawLine(x, 0, x, 479);
            TextAt(p, x - 4, 484, QString::number(x / 20 - 8));
        }
        for (const DelayPlotScale::Line& line : scale.lines) {
            p.drawLine(21, line.y, 460, line.y);
            TextAt(p, 0, line.labelY, QString::number(line.label));
        }
    }
    p.setPen(blue);
    TextAt(p, 18, 484, "-7");
    TextAt(p, 0, 474, QString::number(low));
    p.drawLine(470, 480, 20, 480);
    p.drawLine(20, 480, 20, 0);

    p.setPen(Qt::black);
    // With low 700 and s 4.8 a value of 750 lies 240 pixels up, at y = 240. The clamp keeps the
    // cast to int defined for a wild value, which then falls outside the picture.
    auto pointY = [&](float value) {
        const double off = (static_cast<double>(value) - static_cast<double>(low)) * s;
        return static_cast<int>(480 - ClampTrunc(off, kPixelLimit));
    };
    QPoint from(20, pointY(table[0][t]));
    // Twenty points, rows 0 to 19, at x = 20 to 400. The rows after them appear in the grid only.
    for (int r = 1; r < 20; ++r) {
        const QPoint to(20 + 20 * r, pointY(table[r][t]));
        p.drawLine(from, to);
        from = to;
    }
    p.end();
    Image[t]->update();
}

// Takes a typed value into the table and redraws. row counts from 1, because grid row 0 holds the
// titles.
void Packeta0_a1TabForm::SetDelayCell(int t, int row, const QString& text) {
    if (t < 0 || t >= kTables || row < 1 || row > kDelayRows)
        return;
    const QByteArray bytes = text.toUtf8();
    const auto v = ScanFloat(bytes.constData());
    // Written as a negated range check so that NaN, which fails every comparison, is refused as
    // well.
    if (!v || !(*v >= -5000.0f && *v <= 5000.0f)) {
        Warn("Invalid value", "Error!");
        return;
    }
    main_.Data.DelayTable[row - 1][t] = *v;
    DrawDelayTable(t);
}

// Takes a text only when it is as long as that of the event before. After an empty text, events
// with 7, 70, 700 and 700 store just the last one, so a value still growing is left alone.
// LastEditLength is one for all tables and rows.
void Packeta0_a1TabForm::GridEditText(int t, int row, const QString& text) {
    const int length = static_cast<int>(text.size());
    if (!text.isEmpty() && length == LastEditLength)
        SetDelayCell(t, row, text);
    LastEditLength = length;
}

// Typed limits count only without the automatic range, so the fields are enabled just then. Either
// change alters the scale, hence the redraw mark.
void Packeta0_a1TabForm::AutoClick(int t) {
    const bool on = AutoBox[t]->isChecked();
    Y1Edit[t]->setEnabled(!on);
    Y2Edit[t]->setEnabled(!on);
    RedrawNeeded[t] = 1;
}

// Checks a Y field when the focus leaves it and keeps Y1 below Y2. A refused value is replaced by
// one 150 away from the other field: with Y1 at 700, a Y2 of 600 becomes 850; with Y2 at 800, an
// unreadable Y1 becomes 650.
void Packeta0_a1TabForm::YEditExit(int t, bool second) {
    if (t < 0 || t >= kTables || exiting_)
        return;
    exiting_ = true; // the message box takes the focus; that is no second exit
    LabeledEdit* self = second ? Y2Edit[t] : Y1Edit[t];
    LabeledEdit* other = second ? Y1Edit[t] : Y2Edit[t];
    const auto own = WholeNumber(self->text());
    const auto theirs = WholeNumber(other->text());
    auto reset = [&] {
        // The other field's value, or its default when it holds no whole number either.
        const int64_t base = theirs ? *theirs : (second ? kDefaultY1[t] : kDefaultY2[t]);
        self->setText(QString::number(second ? base + 150 : base - 150));
    };
    if (!own) {
        Warn(kNumberText);
        // The check of the order is skipped when the other field holds no whole number; that field
        // is judged at its own exit.
        reset();
    } else if (theirs && (second ? *theirs >= *own : *own >= *theirs)) {
        Warn(kOrderText);
        reset();
    } else {
        RedrawNeeded[t] = 1;
    }
    exiting_ = false;
}

bool Packeta0_a1TabForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the window (another window active, a menu) is no exit from the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            for (int t = 0; t < kTables; ++t) {
                if (watched == Y1Edit[t])
                    YEditExit(t, false);
                else if (watched == Y2Edit[t])
                    YEditExit(t, true);
            }
    }
    // The event is only observed; it goes on to the base class, so the field still handles its
    // loss of focus.
    return Form::eventFilter(watched, event);
}

void Packeta0_a1TabForm::Button29Click() {
    const QString name = WithDefaultExtension(
        AskSaveFileName(this, main_.Mode.StartDirectory + "/kalibr.txt", kFileFilter));
    if (name.isEmpty())
        return;
    // Remembered for ButtonLoad, whose dialog then opens at this file.
    fileName_ = name;
    if (!AppendToFile(name, DelayRecord(main_.Data.DelayTable)))
        Warn("Can't create file", "Error!");
}

void Packeta0_a1TabForm::ButtonLoad() {
    // A second load during the sending would restart loadStep_ while the earlier task is still
    // pending.
    if (Loading())
        return;
    const QString initial = fileName_.isEmpty() ? main_.Mode.StartDirectory : fileName_;
    const QString name = WithDefaultExtension(AskOpenFileName(this, initial, kFileFilter));
    if (name.isEmpty())
        return;
    fileName_ = name;
    const DelayFileRead read = ReadDelayTableFile(name);
    // A failed read leaves all tables as they were, though the chosen name is already remembered.
    if (!read.rows) {
        Warn(read.error, "Error!");
        return;
    }
    for (int r = 0; r < kDelayRows; ++r)
        for (int t = 0; t < kDelayFileTables; ++t)
            main_.Data.DelayTable[r][t] = (*read.rows)[r][t];
    // Tables 1 to 6 go out twice each, 300 ms apart, the load button disabled meanwhile.
    EnableLoad(false);
    loadStep_ = 0;
    LoadStep();
}

// Does one step of the load and schedules the next. Steps 0 and 1 send table 1, steps 2 and 3
// table 2, and so on; the step after the last sending sets loadStep_ back to -1 and enables the
// buttons. The table is read at each step, so an edit made in between goes out with the sendings
// that follow.
void Packeta0_a1TabForm::LoadStep() {
    if (loadStep_ >= 2 * kDelayFileTables) {
        loadStep_ = -1;
        EnableLoad(true);
        return;
    }
    SendDelayTable(loadStep_ / 2);
    ++loadStep_;
    // Renewed at each step, so that the destructor cancels the task that is really pending; that
    // task holds this.
    loadTask_ = main_.Sched().after(300, [this] { LoadStep(); });
}

void Packeta0_a1TabForm::EnableLoad(bool on) {
    for (QPushButton* b : LoadButton)
        b->setEnabled(on);
}

} // namespace zc
