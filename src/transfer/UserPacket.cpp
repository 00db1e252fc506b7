/*
 * Runs the dialog in which an operator composes a request packet, stores it in a text file and
 * sends stored packets by ticking them. A change of a field count resizes its grid, and the
 * controls below it are then laid out again from top to bottom. The add button passes the editor
 * through CheckedDefinition, appends the formatted block to the file at ConfigPath and loads the
 * list again, which also refreshes the ids that the duplicate check uses. A tick reads the same
 * file, has the frame built by name and hands it to the main form; SendingItem carries the row
 * over to the timer that clears the tick.
 */
#include "transfer/UserPacket.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "platform/Cp1251.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "transfer/UserPacketFile.h"
#include "ui/CheckList.h"
#include "ui/DialogTexts.h"
#include "ui/IntervalTimer.h"
#include "ui/LabeledEdit.h"
#include "ui/Layout.h"
#include "ui/StringGrid.h"
#include "ui/Texts.h"
#include "ui/UpDown.h"
#include "ui/ValueGrid.h"

namespace zc {

namespace {

// The design client area is 418 x 612: the file button and the list on the left, the editor on
// the right. Rectangles inside a panel are the panel's own; the editor's lower part moves with
// the sizes of its grids.
const ControlPlace kPlaces[] = {
    {"BitBtn4", 8, 8, 185, 25, "Config-file: userpack.cfg"},
    {"CheckListBox1", 8, 40, 185, 230},
    {"CheckBox1", 204, 12, 160, 17, "Создание пакета", "Make packet"},
    {"Panel1", 200, 34, 212, 360},
    {"StaticText2", 8, 6, 150, 17, "Запросный пакет:", "Request packet:"},
    {"LabeledEdit1", 8, 42, 192, 21, "Название пакета", "Name"},
    {"LabeledEdit2", 8, 84, 40, 21, "ID"},
    {"LabeledEdit3", 70, 84, 50, 21, "Кол-во парам.", "Number of params"},
    {"UpDown1", 120, 84, 16, 21},
    {"StringGrid1", 8, 112, 153, 24},
    {"BitBtn1", 8, 145, 110, 25, "Очистка таблицы", "Clear table"},
    {"CheckBox2", 8, 182, 130, 17, "Ответный пакет:", "Answer packet:"},
    // Below the add button until its box shows it under the box.
    {"Panel2", 4, 244, 204, 109},
    {"LabeledEdit4", 4, 18, 40, 21, "ID"},
    {"LabeledEdit5", 66, 18, 50, 21, "Кол-во парам.", "Number of params"},
    {"UpDown2", 116, 18, 16, 21},
    {"StringGrid2", 4, 46, 84, 24},
    {"BitBtn2", 4, 79, 110, 25, "Очистка таблицы", "Clear table"},
    {"BitBtn3", 8, 211, 110, 25, "Добавить пакет", "Add"},
};

// Limits both the up-downs and the row count that SizeFieldGrid takes from the edit's text.
constexpr int kMaxFields = 2048;
constexpr int kRowHeight = 20;

constexpr LanguagePairTable kEnterMessage = {"Введите название сообщения!", "Enter message!"};
// A name is one word: the sender walks the file word by word.
constexpr LanguagePairTable kNameOneWord = {"Название пакета не должно содержать пробелов!",
                                            "Name must not contain blanks!"};
constexpr LanguagePairTable kIdExists = {"Сообщение с таким ID уже существует!",
                                         "Message with this ID already exists!"};
constexpr LanguagePairTable kImpossibleId = {"Недопустимый ID!", "Impossible ID!"};
constexpr LanguagePairTable kImpossibleData = {"Недопустимые данные!", "Impossible data!"};
constexpr LanguagePairTable kEnterNumber = {"Введите число!", "Enter number!"};
constexpr LanguagePairTable kCountRequired = {"Введите целое число!", "Integer value is required!"};
constexpr LanguagePairTable kCantOpenForAppend = {"Can't open file!", "Can't open file!"};
constexpr LanguagePairTable kFp80Range = {"Введите: -3.4e+38 <= Число <= 3.4e+38!",
                                          "value range is -3.4e+38 .. 3.4e+38F!"};
// One text for both languages. It is UTF-8, so it has to go through QString::fromUtf8 before it is
// shown.
constexpr const char kBadFile[] = "Ошибочные данные в файле!";

// The integer types: the characters they take, their range and its message.
struct IntegerRule {
    // The code from the field type table. Codes 7 to 9 have no rule here, so CheckedValue handles
    // them after its loop over the rules.
    int code;
    bool sign; // '-' is taken at any place
    // Both bounds are inclusive: for code 1, 255 passes and 256 is refused. 64 bits are needed
    // because the range of code 5 does not fit a signed 32-bit integer.
    int64_t low, high;
    LanguagePairTable range;
};
constexpr IntegerRule kIntegerRules[] = {
    {1, false, 0, 255, {"Введите: 0 <= Число < 256!", "Value range is 0 .. 255!"}},
    {2, true, -128, 127, {"Введите: -128 <= Число < 128!", "Value range is -128 .. 127!"}},
    {3, false, 0, 65535, {"Введите: 0 <= Число < 65536!", "Value range is 0 .. 65535!"}},
    {4,
     true,
     -32768,
     32767,
     {"Введите: -32768 <= Число < 32768!", "Value range is -32768 .. 32767!"}},
    {5,
     false,
     0,
     4294967294,
     {"Введите: 0 <= Число < 4294967295!", "Value range is 0 .. 4294967294!"}},
    {6,
     true,
     -2147483648LL,
     2147483647,
     {"Введите: -2147483648 <= Число < 2147483648!", "Value range is -2147483648 .. 2147483647!"}},
};

// ASCII digits only. QChar::isDigit would also take the digits of other scripts, which must not
// reach the packet file.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsHexDigit(QChar c) {
    return IsDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The empty text is refused explicitly, because std::all_of is true for an empty range.
bool AllDigits(const QString& t) {
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), IsDigit);
}

// The value of an integer text whose characters passed their check: a digit string beyond 64
// bits counts as the nearest 64-bit bound, so the range check refuses it; a text that is no
// number gets the class library's message.
std::optional<int64_t> IntegerValue(const QString& text) {
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    if (ok)
        return v;
    // toLongLong fails both for malformed text and for overflow. Digits alone after an optional
    // '-' mean overflow, so "99999999999999999999" becomes the 64-bit maximum and the caller
    // answers with its range message.
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (AllDigits(negative ? text.mid(1) : text))
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    // Reached by texts such as "", "-" or "1-2": they can pass the caller's character check but
    // hold no number.
    return StrToIntOrMessage(text);
}

// The longest case is "%f" of the largest double: 309 digits, the point, six decimals and a sign
// make 317 characters, which fit the buffer.
QString Printed(const char* format, auto value) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, value);
    return QString::fromLatin1(buf);
}

void PlainMessage(ComPortModuleForm& main, const QString& text) {
    TheMessages().show(main.ApplicationTitle(), text, MsgIcon::None);
}

void ErrorBox(const QString& caption, const QString& text) {
    TheMessages().show(caption, text, MsgIcon::Warning);
}

// Builds one column per width and two rows. Row 0 takes the titles and column 0 the row numbers,
// so the code that clears or reads the fields starts at row 1 and column 1.
StringGrid* NewFieldGrid(Form& form, QWidget* parent, const char* name,
                         std::initializer_list<int> widths) {
    auto* g = new StringGrid(QString::fromLatin1(name), int(widths.size()), 2, parent);
    int c = 0;
    for (int w : widths)
        g->setColumnWidth(c++, w);
    g->SetFixed(1, 1);
    g->SetDefaultRowHeight(form.ByScale(kRowHeight));
    g->SetCellSelection(true);
    g->SetEditing(true);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetGridFontForScale(form, *g, 10);
    g->setAutoScroll(false); // no fields yet
    return g;
}

void SetHeader(StringGrid* g, std::initializer_list<QString> titles) {
    int c = 0;
    for (const QString& t : titles)
        g->SetCell(c++, 0, t);
}

// A field count: read-only, stepped by its up-down from 0 to 2048.
LabeledEdit* NewCountEdit(QWidget* parent, const char* name, const char* upDown, UpDown** u) {
    auto* e = new LabeledEdit(QString::fromLatin1(name), {}, parent);
    e->setReadOnly(true);
    // Set before the constructor connects textChanged, so no layout handler runs on a half-built
    // form.
    e->setText("0");
    *u = new UpDown(QString::fromLatin1(upDown), e, parent);
    (*u)->SetRange(0, kMaxFields, 0);
    return e;
}

// Empties the cells outside the fixed row and column.
void ClearFieldCells(StringGrid* g) {
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 1; c < g->columnCount(); ++c)
            g->SetCell(c, r, QString());
}

// The first coordinate below the widget, one more than QRect::bottom() gives. It is in the
// parent's coordinates, so only values of siblings may be compared or combined.
int Bottom(const QWidget* w) {
    return w->y() + w->height();
}

} // namespace

// Creates the controls, places them and connects them last, so that nothing set during
// construction calls a handler. SendFrame gets its full size here once; later sends copy into it
// and never resize it.
UserPacketForm::UserPacketForm(ComPortModuleForm& main)
    : Form("UserPacketForm"), SendFrame(kSendFrameSize, 0), main_(main) {
    BitBtn4 = NewControl<QPushButton>(this, "BitBtn4");
    CheckListBox1 = new CheckList("CheckListBox1", this);
    CheckBox1 = NewControl<QCheckBox>(this, "CheckBox1");
    Panel1 = NewControl<QFrame>(this, "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    StaticText2 = NewControl<QLabel>(Panel1, "StaticText2");
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", {}, Panel1);
    LabeledEdit2 = new LabeledEdit("LabeledEdit2", {}, Panel1);
    LabeledEdit3 = NewCountEdit(Panel1, "LabeledEdit3", "UpDown1", &UpDown1);
    StringGrid1 = NewFieldGrid(*this, Panel1, "StringGrid1", {30, 51, 63});
    BitBtn1 = NewControl<QPushButton>(Panel1, "BitBtn1");
    CheckBox2 = NewControl<QCheckBox>(Panel1, "CheckBox2");
    Panel2 = NewControl<QFrame>(Panel1, "Panel2");
    LabeledEdit4 = new LabeledEdit("LabeledEdit4", {}, Panel2);
    LabeledEdit5 = NewCountEdit(Panel2, "LabeledEdit5", "UpDown2", &UpDown2);
    StringGrid2 = NewFieldGrid(*this, Panel2, "StringGrid2", {32, 47});
    BitBtn2 = NewControl<QPushButton>(Panel2, "BitBtn2");
    BitBtn3 = NewControl<QPushButton>(Panel1, "BitBtn3");
    Timer1 = new IntervalTimer("Timer1", *Sched(), this);
    SetHeader(StringGrid1,
              {QString::fromUtf8("№"), QString::fromUtf8("Тип"), QString::fromUtf8("Значение")});
    SetHeader(StringGrid2, {QString::fromUtf8("№"), QString::fromUtf8("Тип")});

    PlaceControls(*this, kPlaces);
    Panel1->hide();
    // Panel2 lies inside Panel1 but is hidden in its own right. Otherwise showing Panel1 would
    // bring it up as well.
    Panel2->hide();

    SendFrame[0] = 0x10;
    // Only names the default file. Nothing is read until LoadPacketList runs, so the list starts
    // empty.
    ConfigPath = main.Mode.StartDirectory + "/userpack.cfg";

    // toggled also fires when code changes the state, but not when setChecked repeats the current
    // one. The handlers therefore serve the operator and FormShow alike.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connect(LabeledEdit3, &QLineEdit::textChanged, this, [this] { LabeledEdit3Change(); });
    connect(LabeledEdit5, &QLineEdit::textChanged, this, [this] { LabeledEdit5Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(CheckListBox1, &CheckList::ClickCheck, this, [this] { CheckListBox1ClickCheck(); });
    connect(Timer1, &IntervalTimer::timeout, this, [this] { Timer1Timer(); });
}

void UserPacketForm::FormShow() {
    // If the box was ticked, this calls CheckBox1Click, which hides the editor, so the dialog
    // opens with the editor closed.
    CheckBox1->setChecked(false);
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    LabeledEdit1->setToolTip(english ? QString()
                                     : QString::fromUtf8("Названия пакетов должны отличаться!"));
    const QString types = "INT8U, INT8S, INT16U, INT16S, INT32U, INT32S, FP32, FP64, FP80";
    StringGrid1->setToolTip(Tr(english, "Тип: ", "Type: ") + types);
    SetHeader(StringGrid1, {QString::fromUtf8("№"), Tr(english, "Тип", "Type"),
                            Tr(english, "Значение", "Value")});
    SetHeader(StringGrid2, {QString::fromUtf8("№"), Tr(english, "Тип", "Type")});
    StringGrid1->scrollToTop();
    StringGrid2->scrollToTop();
}

// Opening the editor starts it without an answer part and with both counts at 0. The name and the
// two ids keep their earlier text.
void UserPacketForm::CheckBox1Click() {
    if (!CheckBox1->isChecked()) {
        Panel1->hide();
        return;
    }
    Panel1->show();
    CheckBox2->setChecked(false);
    Panel2->hide();
    LabeledEdit3->setText("0");
    LabeledEdit5->setText("0");
    // The lower part is laid out explicitly for two reasons: setting "0" over "0" emits no
    // textChanged, and a real change of LabeledEdit5 puts the add button below Panel2, which is
    // hidden here.
    CheckBox2->move(CheckBox2->x(), Bottom(BitBtn1) + 12);
    Panel2->move(Panel2->x(), CheckBox2->y() + CheckBox1->height());
    BitBtn3->move(BitBtn3->x(), Bottom(CheckBox2) + 12);
    Panel1->resize(Panel1->width(), Bottom(BitBtn3) + 8);
    FitFormHeight(Rescaled());
}

void UserPacketForm::CheckBox2Click() {
    if (!CheckBox2->isChecked()) {
        Panel2->hide();
        return;
    }
    Panel2->show();
    LabeledEdit5->setText("0");
    // Panel2 has to be in place before PlaceAddButton measures from its bottom edge. The call is
    // needed even when the count was already "0" and LabeledEdit5Change did not run.
    Panel2->move(Panel2->x(), CheckBox2->y() + CheckBox1->height());
    PlaceAddButton();
}

bool UserPacketForm::SizeFieldGrid(LabeledEdit* count, StringGrid* grid, int smallWidth,
                                   int scrollWidth) {
    const QString text = count->text();
    if (!AllDigits(text)) {
        BadInput(kCountRequired);
        return false;
    }
    // A digit string too long for int makes toInt return 0 and so counts as no fields; 3000 is cut
    // to 2048.
    const int n = std::min(text.toInt(), kMaxFields);
    const int rh = grid->DefaultRowHeight();
    if (n > 0) {
        const int rows = n + 1;
        grid->SetRowCount(rows);
        // The numbers shown here are the row numbers that CheckedDefinition writes at the start of
        // each field line.
        for (int r = 1; r < rows; ++r)
            grid->SetCell(0, r, QString::number(r));
        // rows includes the title row, so up to four fields are shown whole and more get a scroll
        // bar. With a row height of 20, four fields need 5 * 21 + 4 = 109 and five or more get 5 *
        // 20 + 9 = 109, so the height stops growing without a jump.
        if (rows < 6) {
            grid->resize(smallWidth, rows * (rh + 1) + 4);
            grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        } else {
            grid->resize(scrollWidth, 5 * rh + 9);
            grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    } else {
        // Row 1 stays in the grid, out of sight below the title row, and may still hold text. A
        // reader must therefore look at the count and not at the number of rows.
        grid->SetRowCount(2);
        grid->resize(smallWidth, rh + 4);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Without fields the grid shows its title row alone: the current cell does not scroll it.
    grid->setAutoScroll(n > 0);
    grid->scrollToTop();
    return true;
}

void UserPacketForm::LabeledEdit3Change() {
    if (!SizeFieldGrid(LabeledEdit3, StringGrid1, 153, ByScale(169)))
        return;
    // Each position is measured from the control moved just before it, so the order matters.
    // Unscaled and without fields, the grid ends at 136, which puts BitBtn1 at 145, CheckBox2 at
    // 182, Panel2 at 199 and BitBtn3 at 211, the places given in kPlaces.
    BitBtn1->move(BitBtn1->x(), Bottom(StringGrid1) + 9);
    CheckBox2->move(CheckBox2->x(), Bottom(BitBtn1) + 12);
    Panel2->move(Panel2->x(), CheckBox2->y() + CheckBox1->height());
    BitBtn3->move(BitBtn3->x(),
                  CheckBox2->isChecked() ? Bottom(Panel2) + 6 : Bottom(CheckBox2) + 12);
    Panel1->resize(Panel1->width(), Bottom(BitBtn3) + 8);
    // The form follows whichever reaches lower, the list or the editor. Unscaled and without
    // fields, Panel1 ends at 34 + 244 = 278, below the list's 270, so the height becomes 278 + 40
    // = 318.
    FitFormHeight(Bottom(Panel1) <= Bottom(CheckListBox1));
}

void UserPacketForm::LabeledEdit5Change() {
    if (!SizeFieldGrid(LabeledEdit5, StringGrid2, 84, ByScale(102)))
        return;
    // Panel2 must have its new height before PlaceAddButton runs. Without fields the grid ends at
    // 70, BitBtn2 goes to 79 and the panel gets 104 + 5 = 109.
    BitBtn2->move(BitBtn2->x(), Bottom(StringGrid2) + 9);
    Panel2->resize(Panel2->width(), Bottom(BitBtn2) + 5);
    PlaceAddButton();
}

// Measures from Panel2 whether or not it is visible. A caller that leaves the panel hidden has to
// move the button up again itself, as CheckBox1Click does.
void UserPacketForm::PlaceAddButton() {
    BitBtn3->move(BitBtn3->x(), Bottom(Panel2) + 6);
    Panel1->resize(Panel1->width(), Bottom(BitBtn3) + 8);
    FitFormHeight(false);
}

void UserPacketForm::FitFormHeight(bool byList) {
    resize(width(), byList ? Bottom(CheckListBox1) + 50 : Bottom(Panel1) + ByScale(40));
}

void UserPacketForm::BitBtn1Click() {
    ClearFieldCells(StringGrid1);
}

void UserPacketForm::BitBtn2Click() {
    ClearFieldCells(StringGrid2);
}

void UserPacketForm::BitBtn4Click() {
    const QString name = AskOpenFileName(this, ConfigPath);
    if (name.isEmpty())
        return;
    // From here on adding and sending use this file too. The path stays even when the load below
    // fails.
    ConfigPath = name;
    BitBtn4->setText("Config-file: " + QFileInfo(name).fileName());
    LoadPacketList(ConfigPath);
}

// On failure the shown list and RequestIdList stay as they were. On success both are replaced from
// the same read, so the duplicate check matches what the operator sees.
void UserPacketForm::LoadPacketList(const QString& path) {
    if (!QFileInfo::exists(path)) {
        PlainMessage(main_, "Can't find file!");
        return;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        PlainMessage(main_, "Can't open file!");
        return;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    const UserPacketList list =
        ReadPacketList(std::string_view(bytes.constData(), size_t(bytes.size())));
    CheckListBox1->SetRows(list.names);
    RequestIdList = list.requestIds;
}

// Checks an id in three steps: the typed characters against the standard ids, the form of two hex
// digits, then the value against the ids already in use. Each refusal shows its own message.
std::optional<uint8_t> UserPacketForm::CheckedId(const QString& text, const QStringList& standard,
                                                 const QStringList& known) {
    if (standard.contains(text)) {
        BadInput(kIdExists);
        return std::nullopt;
    }
    // A character that is no hex digit would count as 0.
    if (text.size() != 2 || !IsHexDigit(text[0]) || !IsHexDigit(text[1])) {
        BadInput(kImpossibleId);
        return std::nullopt;
    }
    const QByteArray latin = text.toLatin1();
    const auto id = static_cast<uint8_t>(HexTextToInt(latin.constData(), 2));
    // known holds decimal texts, so the typed "1A" is looked up as "26".
    if (known.contains(QString::number(id))) {
        BadInput(kIdExists);
        return std::nullopt;
    }
    return id;
}

// Returns the value in the form in which it is stored, not as typed. typeName must be a name from
// the type table, since the lookup result is used without a null check; CheckedDefinition skips
// unknown names beforehand.
std::optional<QString> UserPacketForm::CheckedValue(const QString& typeName, const QString& text) {
    const UserPacketFieldType* type = FieldTypeByName(typeName);
    for (const IntegerRule& rule : kIntegerRules) {
        if (rule.code != type->code)
            continue;
        for (QChar c : text)
            if (!IsDigit(c) && !(rule.sign && c == QLatin1Char('-'))) {
                BadInput(kImpossibleData);
                return std::nullopt;
            }
        const std::optional<int64_t> v = IntegerValue(text);
        if (!v)
            return std::nullopt;
        if (*v < rule.low || *v > rule.high) {
            BadInput(rule.range);
            return std::nullopt;
        }
        // Printing the number again normalizes the text: "007" is stored as "7".
        return QString::number(*v);
    }
    if (type->code == 7 || type->code == 8) {
        QString t = text;
        if (!CheckFloatText(t))
            return std::nullopt;
        const std::optional<double> v = ReadDecimalText(t);
        if (!v)
            return std::nullopt;
        return Printed("%f", *v);
    }
    // FP80: digits and one inner '.', a '-' in first place.
    const qsizetype n = text.size();
    // Exponents are refused, as 'e' is neither a digit nor a point. A lone "-" passes this test
    // and is left to StrToFloatOrMessage below.
    bool bad = n == 0 || text[0] == QLatin1Char('.') || text.count(QLatin1Char('.')) > 1 ||
               text[n - 1] == QLatin1Char('.');
    for (qsizetype i = 0; i < n && !bad; ++i)
        bad = !IsDigit(text[i]) && text[i] != QLatin1Char('.') &&
              !(i == 0 && text[i] == QLatin1Char('-'));
    if (bad) {
        BadInput(kEnterNumber);
        return std::nullopt;
    }
    // Called only for its verdict and its message. The value is parsed again as long double,
    // because a double may hold fewer digits than FP80 can carry.
    if (!StrToFloatOrMessage(text))
        return std::nullopt;
    const long double v = std::strtold(text.toLatin1().constData(), nullptr);
    // Written as a negated range test so that anything not provably inside is refused, including
    // the infinity that strtold returns for an overlong number.
    if (!(v >= -3.4e38L && v <= 3.4e38L)) {
        BadInput(kFp80Range);
        return std::nullopt;
    }
    return Printed("%Lf", v);
}

// Collects the editor's contents into a definition ready for FormatUserPacketBlock. The field
// lines are already in file form when this returns.
std::optional<UserPacketDefinition> UserPacketForm::CheckedDefinition() {
    UserPacketDefinition d;
    d.name = LabeledEdit1->text();
    if (d.name.isEmpty()) {
        BadInput(kEnterMessage);
        return std::nullopt;
    }
    if (std::any_of(d.name.begin(), d.name.end(), [](QChar c) { return c.isSpace(); })) {
        BadInput(kNameOneWord);
        return std::nullopt;
    }
    const auto requestId = CheckedId(LabeledEdit2->text(), main_.Mode.RequestIds, RequestIdList);
    if (!requestId)
        return std::nullopt;
    if (ImpossibleRequestId(*requestId)) {
        BadInput(kImpossibleId);
        return std::nullopt;
    }
    d.requestId = *requestId;
    // With a count of 0 the grid still has its hidden row 1, which must not enter the packet.
    if (LabeledEdit3->text().toInt() > 0)
        for (int r = 1; r < StringGrid1->rowCount(); ++r) {
            const QString type = StringGrid1->Cell(1, r);
            const UserPacketFieldType* t = FieldTypeByName(type);
            // A row without a known type name is left out and its value is not checked. The other
            // rows keep their numbers, so filling rows 1 and 3 gives lines that start with "1:"
            // and "3:".
            if (!t)
                continue;
            const auto value = CheckedValue(type, StringGrid1->Cell(2, r));
            if (!value)
                return std::nullopt;
            // Row 2 of type INT16U with the value 500 becomes "2:3=500", the form that AppendField
            // takes apart when sending.
            d.requestLines << QString("%1:%2=%3").arg(r).arg(t->code).arg(*value);
        }
    if (CheckBox2->isChecked()) {
        const auto answerId = CheckedId(LabeledEdit4->text(), main_.Mode.ResponseIds, AnswerIdList);
        if (!answerId)
            return std::nullopt;
        d.answer = true;
        d.answerId = *answerId;
        if (LabeledEdit5->text().toInt() > 0)
            for (int r = 1; r < StringGrid2->rowCount(); ++r)
                if (const UserPacketFieldType* t = FieldTypeByName(StringGrid2->Cell(1, r)))
                    d.answerLines << QString("%1:%2").arg(r).arg(t->code);
    }
    return d;
}

// The file is opened only after the whole definition has passed, so a refused entry leaves it
// untouched. Append mode creates a missing file and keeps the blocks already there.
void UserPacketForm::BitBtn3Click() {
    const std::optional<UserPacketDefinition> d = CheckedDefinition();
    if (!d)
        return;
    QFile f(ConfigPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        BadInput(kCantOpenForAppend);
        return;
    }
    f.write(FormatUserPacketBlock(*d));
    f.close();
    // The file has to be closed first so that the new block is written out. Reading it back puts
    // the new id into RequestIdList, and a second click with the same id is refused.
    LoadPacketList(ConfigPath);
}

// Walks all ticked rows, not just the one that changed, and sends them in list order. SendingItem
// and AnswerLineCount are overwritten for each, so afterwards they belong to the last ticked row
// reached.
void UserPacketForm::CheckListBox1ClickCheck() {
    QFile f(ConfigPath);
    if (!f.open(QIODevice::ReadOnly)) {
        PlainMessage(main_, "Can't open file!");
        return;
    }
    if (f.size() > qint64(kUserFileLimit)) {
        ErrorBox("Error!", "File size is bigger than 4Kb!");
        return;
    }
    const qint64 size = f.size();
    const QByteArray text = f.readAll();
    f.close();
    if (text.size() != size) {
        ErrorBox("Error!", "Can't read file");
        return;
    }
    // file only points into text, and text must live as long as the loop uses it.
    const std::string_view file(text.constData(), size_t(text.size()));
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        if (!CheckListBox1->Checked(i))
            continue;
        SendingItem = i;
        // Cleared before the build, so a row that yields no frame does not keep the previous row's
        // count.
        AnswerLineCount = 0;
        // The list holds Unicode and the file CP1251; the name goes back to file bytes because
        // BuildUserRequest compares bytes.
        const QByteArray name = ToCp1251(CheckListBox1->item(i)->text());
        const UserRequest r =
            BuildUserRequest(file, std::string_view(name.constData(), size_t(name.size())));
        if (r.outcome == UserRequest::Outcome::NotFound)
            continue;
        if (r.outcome == UserRequest::Outcome::Bad) {
            ErrorBox("Error", QString::fromUtf8(kBadFile));
            return;
        }
        // Only the start of SendFrame is overwritten and older bytes may follow, so SendLength
        // marks the valid part. The copy fits because AppendField keeps a frame within
        // kSendFrameSize.
        std::copy(r.frame.begin(), r.frame.end(), SendFrame.begin());
        SendLength = static_cast<int>(r.frame.size());
        AnswerLineCount = r.answerLineCount;
        main_.SendBinrPacket(SendFrame, size_t(SendLength));
        Timer1->setInterval(200);
    }
}

void UserPacketForm::Timer1Timer() {
    // Fires for the row stored by the last send and sets the interval back to 0; the next send
    // sets it to 200 again.
    CheckListBox1->SetChecked(SendingItem, false);
    Timer1->setInterval(0);
}

} // namespace zc
