/*
 * Lets the operator pick one receiver parameter from a list, query it and set it, with a request
 * panel and an answer panel for each. The list row gives an id through kItems, and the id selects
 * the panels and form size in kLayouts. Choosing a row hides the old panels, lays out the new ones
 * and sends a query at once. Setting goes through SetData, which turns the fields into bytes or
 * refuses them, and a refusal stops the send. The current id is not stored but read from the list
 * each time.
 */
#include "dialogs/PacketD7_E7.h"

#include <QPainter>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/KeyFilter.h"
#include "ui/DialogTexts.h"
#include "ui/Layout.h"
#include "ui/Texts.h"

namespace zc {

namespace {

// Places inside the panels (design pixels at 96 pixels per inch); the panels' own places are
// set by the layout of the chosen parameter, their sizes stand here.
const ControlPlace kPlaces[] = {
    {"ComboBox2", 8, 8, 200, 21},
    {"BitBtn1", 8, 150, 75, 25, "Запрос", "Query"},
    {"BitBtn2", 93, 150, 75, 25, "Установить", "Set"},
    // 1
    {"GroupBox1", 8, 31, 220, 60, "Запрос", "Query"},
    {"LabeledEdit1", 8, 32, 100, 21, "м/с2", "m/s2"},
    {"GroupBox13", 8, 93, 220, 60, "Ответ", "Reply"},
    {"LabeledEdit7", 8, 32, 100, 21, "м/с2", "m/s2"},
    // 2
    {"GroupBox14", 8, 31, 220, 50, "Запрос", "Query"},
    {"ComboBox1", 8, 20, 100, 21},
    {"Label12", 114, 24, 40, 13, "Гц", "Hz"},
    {"GroupBox15", 8, 83, 220, 60, "Ответ", "Reply"},
    {"LabeledEdit8", 8, 32, 100, 21, "Гц", "Hz"},
    // 3
    {"GroupBox17", 8, 31, 220, 50, "Запрос", "Query"},
    {"MaskEdit2", 8, 20, 100, 21},
    {"Label1", 114, 24, 40, 13, "с.", "s."},
    {"GroupBox18", 8, 83, 220, 60, "Ответ", "Reply"},
    {"LabeledEdit9", 8, 32, 100, 21, "с.", "s."},
    // 4
    {"Panel1", 8, 31, 230, 50},
    {"LabeledEdit3", 8, 22, 80, 21, "По несущей", "FAP"},
    {"UpDown1", 88, 22, 16, 21},
    {"LabeledEdit4", 120, 22, 80, 21, "По коду", "Code"},
    {"UpDown2", 200, 22, 16, 21},
    {"Panel3", 8, 83, 230, 50},
    {"LabeledEdit10", 8, 22, 80, 21, "По несущей", "FAP"},
    {"LabeledEdit11", 120, 22, 80, 21, "По коду", "Code"},
    // 5
    {"Panel2", 5, 31, 280, 62},
    {"Label7", 8, 6, 60, 13, "Код(Hex)", "Cfg(Hex)"},
    {"MaskEdit1", 8, 22, 50, 21},
    {"RadioGroup1", 66, 2, 86, 58, "Удерж. шк.", "Sync. time"},
    {"Label8", 160, 6, 116, 13, "Длит. прог. метки, нс", "Pulse lenght, ns"},
    {"MaskEdit3", 160, 22, 112, 21},
    {"Panel4", 5, 95, 280, 50},
    {"LabeledEdit12", 8, 22, 60, 21, "Код(Hex)", "Cfg(Hex)"},
    {"LabeledEdit13", 76, 22, 60, 21, "Удерж. шк", "Sync. time"},
    {"LabeledEdit14", 144, 22, 128, 21, "Длит. прог. метки, нс", "Pulse lenght,ns"},
    // 6
    {"GroupBox16", 8, 31, 215, 50, "Запрос", "Query"},
    {"Edit1", 8, 20, 150, 21},
    {"StaticText6", 164, 24, 30, 13, "нс", "ns"},
    {"GroupBox2", 8, 83, 215, 50, "Ответ", "Reply"},
    {"Edit2", 8, 20, 150, 21},
    {"StaticText7", 164, 24, 30, 13, "нс", "ns"},
    // 7
    {"Panel5", 5, 31, 294, 68},
    {"GroupBox4", 4, 4, 68, 60, "RAIM"},
    {"RadioButton13", 6, 16, 58, 17, "вкл", "on"},
    {"RadioButton14", 6, 38, 58, 17, "выкл", "off"},
    {"GroupBox30", 76, 4, 68, 60},
    {"RadioButton15", 6, 16, 58, 17, "FDE"},
    {"RadioButton16", 6, 38, 58, 17, "Robust"},
    {"GroupBox5", 148, 4, 68, 60, "2D"},
    {"RadioButton17", 6, 16, 58, 17, "раз", "en"},
    {"RadioButton18", 6, 38, 58, 17, "зап", "dis"},
    {"GroupBox6", 220, 4, 70, 60, "Исп 1 сп", "Single Sat"},
    {"RadioButton19", 6, 16, 58, 17, "разр", "en"},
    {"RadioButton20", 6, 38, 58, 17, "запр", "dis"},
    {"Panel9", 5, 101, 294, 52},
    {"GroupBox8", 4, 4, 68, 44, "RAIM"},
    {"Edit3", 6, 17, 56, 21},
    {"GroupBox31", 76, 4, 68, 44},
    {"Edit4", 6, 17, 56, 21},
    {"GroupBox9", 148, 4, 68, 44, "2D"},
    {"Edit5", 6, 17, 56, 21},
    {"GroupBox10", 220, 4, 70, 44, "Исп 1 сп", "Single Sat"},
    {"Edit6", 6, 17, 58, 21},
    // 8
    {"GroupBox7", 8, 31, 270, 64, "Разрешить", "Allow"},
    {"CheckBox1", 8, 18, 84, 17, "RTCM"},
    {"CheckBox2", 96, 18, 84, 17, "SBAS"},
    {"CheckBox3", 184, 18, 80, 17, "GBAS"},
    {"CheckBox7", 8, 40, 84, 17, "BlockIono"},
    {"CheckBox8", 96, 40, 84, 17, "BlockTropo"},
    {"CheckBox9", 184, 40, 80, 17, "TropoRTCA"},
    {"GroupBox11", 8, 97, 270, 64, "Разрешить", "Allow"},
    {"CheckBox6", 8, 18, 84, 17, "RTCM"},
    {"CheckBox5", 96, 18, 84, 17, "SBAS"},
    {"CheckBox4", 184, 18, 80, 17, "GBAS"},
    {"CheckBox10", 8, 40, 84, 17, "BlockIono"},
    {"CheckBox11", 96, 40, 84, 17, "BlockTropo"},
    {"CheckBox12", 184, 40, 80, 17, "TropoRTCA"},
    // 9
    {"Panel7", 8, 31, 270, 50},
    {"Label9", 8, 6, 80, 13, "Кан. для GLN", "GLN"},
    {"MaskEdit4", 8, 22, 80, 21},
    {"Label10", 96, 6, 80, 13, "Кан. для GPS", "GPS"},
    {"MaskEdit5", 96, 22, 80, 21},
    {"Label11", 184, 6, 80, 13, "Кан. для SBAS", "SBAS"},
    {"MaskEdit6", 184, 22, 80, 21},
    {"Panel11", 8, 83, 270, 50},
    {"LabeledEdit23", 8, 22, 80, 21, "Кан. для GLN", "GLN"},
    {"LabeledEdit24", 96, 22, 80, 21, "Кан. для GPS", "GPS"},
    {"LabeledEdit25", 184, 22, 80, 21, "Кан. для SBAS", "SBAS"},
    // 10
    {"GroupBox12", 8, 31, 220, 44, "Запрос", "Query"},
    {"RadioButton22", 8, 19, 100, 17, "Уровневый", "Wide"},
    {"RadioButton23", 110, 19, 106, 17, "Узкостробовый", "Narrow"},
    {"Panel14", 8, 77, 220, 32},
    {"Edit7", 8, 5, 150, 21},
    // 11
    {"GroupBox19", 8, 31, 220, 48, "Запрос", "Query"},
    {"Label6", 8, 24, 14, 13, "№"},
    {"MaskEdit7", 24, 20, 80, 21},
    {"GroupBox3", 8, 81, 220, 48, " Ответ", " Reply"},
    {"eSBAS0out", 8, 20, 100, 21},
    // 14
    {"GroupBox20", 8, 31, 220, 100, "Запрос", "Query"},
    {"StringGrid1", 8, 16, 200, 42},
    {"LabeledEdit5", 8, 74, 60, 21, "№сообщ.", "№ msg"},
    {"GroupBox21", 8, 133, 220, 100, "Ответ", "Reply"},
    {"StringGrid2", 8, 16, 200, 42},
    {"LabeledEdit15", 8, 74, 60, 21, "№сообщ.", "№ msg"},
    // 15
    {"RadioGroup2", 6, 34, 307, 48, "Запрос", "Query"},
    {"StringGrid3", 6, 87, 291, 70},
    {"GroupBox29", 6, 162, 307, 130, "Ответ", "Reply"},
    {"StringGrid4", 8, 16, 291, 70},
    {"LabeledEdit16", 8, 104, 120, 21, "Статус", "Status"},
    // 16
    {"Panel13", 8, 31, 255, 50},
    {"LabeledEdit2", 8, 22, 235, 21, "Фазовая поправка", "Phase correction"},
    {"GroupBox22", 8, 83, 255, 60, "Ответ", "Reply"},
    {"LabeledEdit6", 8, 32, 235, 21, "Фазовая поправка", "Phase correction"},
    // 17 .. 19
    {"GroupBox23", 5, 31, 112, 108, "Запрос", "Query"},
    {"CheckListBox1", 6, 16, 100, 86},
    {"GroupBox24", 122, 31, 112, 108, "Ответ", "Reply"},
    {"RichEdit1", 6, 16, 100, 86},
    {"GroupBox25", 5, 31, 112, 124, "Запрос", "Query"},
    {"CheckListBox2", 6, 16, 100, 102},
    {"GroupBox26", 122, 31, 112, 124, "Ответ", "Reply"},
    {"RichEdit2", 6, 16, 100, 102},
    {"GroupBox27", 5, 31, 112, 124, "Запрос", "Query"},
    {"CheckListBox3", 6, 16, 100, 102},
    {"GroupBox28", 122, 31, 112, 124, "Ответ", "Reply"},
    {"RichEdit3", 6, 16, 100, 102},
    // 100
    {"Panel12", 4, 180, 232, 90},
    {"LabeledEdit26", 6, 20, 66, 21, "porog"},
    {"LabeledEdit27", 82, 20, 66, 21, "rpu_speed"},
    {"LabeledEdit28", 158, 20, 66, 21, "porog_sn"},
    {"LabeledEdit29", 6, 62, 66, 21, "alarm_sn"},
    {"LabeledEdit30", 82, 62, 66, 21, "lock_sn"},
};

// One row of the parameter list; its position in kItems is also its row in ComboBox2.
struct ListItem {
    uint8_t id;
    const char* russian;
    const char* english;
};
// The ids have a gap, so a row is not simply the id less one: id 11 stands in row 10 and id 14 in
// row 11. ParameterId and ItemOf do the conversion both ways.
const ListItem kItems[] = {
    {1, " 1- Максимал. ускорение", " 1- Max. acceleration"},
    {2, " 2- Темп решения", " 2- Navigate rate"},
    {3, " 3- Интерв. сглаж. псевдод.", " 3- PR filtration period"},
    {4, " 4- Категория затяг. кольца", " 4- Max category FAP & Code"},
    {5, " 5- Упр. меткой времени", " 5- PPS config. time"},
    {6, " 6- Врем. задерж. в антен.", " 6- Cable delay"},
    {7, " 7- Реж. раб. навиг. задачи", " 7- NAV config."},
    {8, " 8- Реж. раб. с дифф. попр.", " 8- DIFF config."},
    {9, " 9- Приоритеты спутн. сис.", " 9- Channels map"},
    {10, "10- Дискриминатор", "10- DLL config."},
    {11, "11- Замена msg#0 в SBAS", "11- SBAS msg#0 exchange"},
    {14, "14- Настройка QZSS", "14- Setting QZSS"},
    {15, "15- Настройка GALILEO", "15- Setting GALILEO"},
    {16, "16- Поправка фазы", "16- Phase correction"},
    {17, "17- Сигналы GPS", "17- Signals GPS"},
    {18, "18- Сигналы ГЛОНАСС", "18- Signals GLONASS"},
    {19, "19- Сигналы GALILEO", "19- Signals GALILEO"},
};

// How a parameter's panels stand: request over answer, the Galileo column, or side by side.
enum class Arrangement : uint8_t { Stacked, Galileo, SideBySide };
// The panels are given by object name and found with FindControl when needed. Lefts and sizes are
// design pixels, scaled in LayOut.
struct ParameterLayout {
    uint8_t id;
    const char* request;
    const char* answer;
    int listLeft, panelLeft;
    int width, height; // the form's size while the parameter is shown
    Arrangement arrangement = Arrangement::Stacked;
};
// Each id in kItems needs a row here, since LayOut shows nothing for an id it cannot find.
// HideParameterPanels also walks this table, so a panel left out of it would stay visible under
// the next parameter.
const ParameterLayout kLayouts[] = {
    {1, "GroupBox1", "GroupBox13", 8, 8, 240, 200},
    {2, "GroupBox14", "GroupBox15", 8, 8, 240, 200},
    {3, "GroupBox17", "GroupBox18", 8, 8, 240, 200},
    {4, "Panel1", "Panel3", 8, 8, 250, 180},
    {5, "Panel2", "Panel4", 8, 5, 290, 205},
    {6, "GroupBox16", "GroupBox2", 8, 8, 235, 193},
    {7, "Panel5", "Panel9", 8, 5, 307, 235},
    {8, "GroupBox7", "GroupBox11", 8, 8, 290, 213},
    {9, "Panel7", "Panel11", 8, 8, 290, 207},
    {10, "GroupBox12", "Panel14", 8, 8, 240, 182},
    {11, "GroupBox19", "GroupBox3", 8, 8, 240, 192},
    {14, "GroupBox20", "GroupBox21", 8, 8, 240, 285},
    {15, "RadioGroup2", "GroupBox29", 8, 6, 320, 335, Arrangement::Galileo},
    {16, "Panel13", "GroupBox22", 8, 8, 275, 197},
    {17, "GroupBox23", "GroupBox24", 8, 5, 240, 220, Arrangement::SideBySide},
    {18, "GroupBox25", "GroupBox26", 8, 5, 240, 230, Arrangement::SideBySide},
    {19, "GroupBox27", "GroupBox28", 8, 5, 240, 230, Arrangement::SideBySide},
};

// The result points into the static table and stays valid. It is null for an unknown id, including
// the 0 that ParameterId gives when no row is selected.
const ParameterLayout* LayoutOf(uint8_t id) {
    for (const ParameterLayout& l : kLayouts)
        if (l.id == id)
            return &l;
    return nullptr;
}

// The messages of refused values.
constexpr LanguagePairTable kRangeByte = {"Введите число от 0 до 255!", "Value range is [0..255]!"};
constexpr LanguagePairTable kRangeU16 = {"Введите число от 0 до 65535!",
                                         "Value range is [0 .. 65535]!"};
constexpr LanguagePairTable kRangeU32 = {"Введите число от 0 до 4294967295!",
                                         "Value range is [0 .. 4294967295]!"};
constexpr LanguagePairTable kRangeF64 = {"Введите число от -1.7e+308 до 1.7e+308!",
                                         "Value range is -1.7e+308 .. 1.7e+308!"};
constexpr LanguagePairTable kPhaseRequired = {"Введите значение фазовой поправки!",
                                              "Enter a value of phase correction!"};

// The cap is also low enough for FieldHex to go on multiplying: 2^40 * 16 + 15 is far below the
// int64_t limit.
constexpr int64_t kSaturated = int64_t{1} << 40; // beyond every field of the dialog

// The integer of a field: leading blanks, an optional sign and decimal digits, up to the first
// other character; no digits give 0. A value past every field's range stays past it (never
// wrapped).
int64_t FieldInteger(const QString& text) {
    return LenientInteger(text);
}

// The hexadecimal value of a field (a character that is no hexadecimal digit counts as 0),
// saturated as FieldInteger.
int64_t FieldHex(const QString& text) {
    int64_t v = 0;
    for (QChar c : text) {
        // A failed conversion returns 0 and the digit still takes its place, so "1G2" reads as 1,
        // then 16, then 258.
        const int d = QString(c).toInt(nullptr, 16);
        // Capping after every digit, not once at the end, keeps a long text from overflowing on
        // the way.
        v = std::min(kSaturated, v * 16 + d);
    }
    return v;
}

// The type of the argument decides how many bytes go out, so callers cast to the field's exact
// width first. The bytes are copied in the machine's own order: on a little-endian machine the
// uint32_t 10000000 (0x00989680) becomes 80 96 98 00.
template <class T> void Append(std::vector<uint8_t>& out, T value) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &value, sizeof(T));
    out.insert(out.end(), b, b + sizeof(T));
}

// Called on the 64-bit value before it is narrowed; after a cast to uint8_t, 256 would already
// look like a valid 0.
bool InByte(int64_t v) {
    return v >= 0 && v <= 255;
}

const QColor kButtonFace(0xF0, 0xF0, 0xF0);

// The bit grids: the fixed column black on the button face, the bit-number rows red on the
// button face, the value rows black on `values`; every text centred.
void DrawBitGrid(StringGrid& grid, const QColor& values) {
    // The hook captures a pointer because capturing the reference by value would try to copy the
    // widget. The text is read from the grid at each painting, so the hook need not be set again
    // when cells change.
    StringGrid* g = &grid;
    grid.SetDrawCellHook([g, values](QPainter& p, int column, int row, const QRect& rect) {
        // Even rows hold bit numbers and odd rows hold values, the same arrangement that
        // WriteBitGridLabels writes and GridMask reads.
        const bool numbers = row % 2 == 0;
        const QColor back = column == 0 || numbers ? kButtonFace : values;
        const QColor ink = column != 0 && numbers ? QColor(Qt::red) : QColor(Qt::black);
        p.fillRect(rect, back);
        p.setPen(ink);
        p.drawText(rect, Qt::AlignCenter, g->Cell(column, row));
        return true;
    });
}

// The labels of a bit grid of `bits` bits in rows of 16 (or all in one): "№" over "V", the bit
// numbers, and "0" in the value cells when `zeros`.
void WriteBitGridLabels(StringGrid& grid, int bits, bool zeros) {
    // Row pair r takes the bits from r * perRow on. With 32 bits, bit 20 falls in pair 1 at k = 4,
    // so its number stands in column 5 of row 2 and its value just below in row 3.
    const int perRow = std::min(bits, 16);
    for (int r = 0; r < bits / perRow; ++r) {
        grid.SetCell(0, 2 * r, QStringLiteral("№"));
        grid.SetCell(0, 2 * r + 1, QStringLiteral("V"));
        for (int k = 0; k < perRow; ++k) {
            grid.SetCell(k + 1, 2 * r, QString::number(r * perRow + k));
            // The grids the operator edits need a starting "0", because ToggleGridBitCell changes
            // a cell only if it already holds "0" or "1". The answer grids are left empty.
            if (zeros)
                grid.SetCell(k + 1, 2 * r + 1, QStringLiteral("0"));
        }
    }
}

// Column 0 is for the labels, hence the extra column: 8 bits give 9 columns by 2 rows and 32 bits
// give 17 by 4. The row count is right for these two sizes; another size would need this
// expression and WriteBitGridLabels to agree.
StringGrid* NewBitGrid(QWidget* parent, const char* name, int bits) {
    auto* g = new StringGrid(QString::fromLatin1(name), std::min(bits, 16) + 1,
                             bits > 8 ? 4 : 2, parent);
    g->SetFixed(1, 0);
    return g;
}

// The mask of a bit grid's value cells: bit k is set when its cell holds "1".
uint32_t GridMask(const StringGrid& grid, int bits) {
    // The cell position is the inverse of WriteBitGridLabels: bit 20 is read from column 5, row 3.
    // A cell with any text other than "1", an empty one included, counts as 0.
    uint32_t mask = 0;
    const int perRow = std::min(bits, 16);
    for (int k = 0; k < bits; ++k)
        if (grid.Cell(k % perRow + 1, 2 * (k / perRow) + 1) == QLatin1String("1"))
            mask |= uint32_t{1} << k;
    return mask;
}

// Row k of the list becomes bit k, so the order of the SetRows texts fixes the meaning of the
// byte. Ticks in rows 0 and 3 give 1 + 8 = 9. The limit of 8 keeps the mask within its byte.
uint8_t CheckListMask(const CheckList& list) {
    uint8_t mask = 0;
    for (int k = 0; k < list.count() && k < 8; ++k)
        if (list.Checked(k))
            mask |= uint8_t(1u << k);
    return mask;
}

QCheckBox* NewCheck(QWidget* parent, const char* name) {
    return NewControl<QCheckBox>(parent, name);
}

QRadioButton* NewRadio(QWidget* parent, const char* name) {
    return NewControl<QRadioButton>(parent, name);
}

QLineEdit* NewAnswerField(QWidget* parent, const char* name) {
    auto* e = NewControl<QLineEdit>(parent, name);
    e->setReadOnly(true);
    return e;
}

// Without wrapping, a long line stays one line in the narrow view. Disabling the view also keeps
// it out of the focus order, while code can still write to it.
QTextEdit* NewSignalView(QWidget* parent, const char* name) {
    auto* e = NewControl<QTextEdit>(parent, name);
    e->setReadOnly(true);
    e->setEnabled(false);
    e->setLineWrapMode(QTextEdit::NoWrap);
    return e;
}

} // namespace

// No parameter has the id 0, so it stands for "nothing selected". The range test covers the -1
// that a combo box reports when it has no current row.
uint8_t PacketD7_E7Form::ParameterId(int item) {
    return item >= 0 && item < static_cast<int>(std::size(kItems)) ? kItems[item].id : 0;
}

// The reverse of ParameterId: 14 gives row 11, and an id that is not in the list gives -1.
int PacketD7_E7Form::ItemOf(uint8_t id) {
    for (int i = 0; i < static_cast<int>(std::size(kItems)); ++i)
        if (kItems[i].id == id)
            return i;
    return -1;
}

// Creates the panels of every parameter at once, so switching parameters later only hides, moves
// and shows them, and what was typed into a panel is still there on return. The object names must
// match kPlaces and kLayouts, which refer to controls by name.
PacketD7_E7Form::PacketD7_E7Form(ComPortModuleForm& main) : Form("PacketD7_E7Form"), main_(main) {
    ComboBox2 = NewControl<QComboBox>(this, "ComboBox2");
    BitBtn1 = NewControl<QPushButton>(this, "BitBtn1");
    BitBtn2 = NewControl<QPushButton>(this, "BitBtn2");

    GroupBox1 = new GroupBox("GroupBox1", this);
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", {}, GroupBox1);
    LabeledEdit1->setText("9.8");
    GroupBox13 = new GroupBox("GroupBox13", this);
    LabeledEdit7 = NewAnswerEdit(GroupBox13, "LabeledEdit7");

    GroupBox14 = new GroupBox("GroupBox14", this);
    ComboBox1 = NewControl<QComboBox>(GroupBox14, "ComboBox1");
    // SetData uses the row and not the text, so these entries must stay in step with its kRates
    // table.
    ComboBox1->addItems({"1", "2", "5", "10", "20", "25", "50", "100"});
    Label12 = NewControl<QLabel>(GroupBox14, "Label12");
    GroupBox15 = new GroupBox("GroupBox15", this);
    LabeledEdit8 = NewAnswerEdit(GroupBox15, "LabeledEdit8");

    GroupBox17 = new GroupBox("GroupBox17", this);
    MaskEdit2 = NewControl<QLineEdit>(GroupBox17, "MaskEdit2");
    MaskEdit2->setText("1");
    Label1 = NewControl<QLabel>(GroupBox17, "Label1");
    GroupBox18 = new GroupBox("GroupBox18", this);
    LabeledEdit9 = NewAnswerEdit(GroupBox18, "LabeledEdit9");

    Panel1 = NewControl<QFrame>(this, "Panel1");
    LabeledEdit3 = new LabeledEdit("LabeledEdit3", {}, Panel1);
    UpDown1 = new UpDown("UpDown1", LabeledEdit3, Panel1);
    // The arrows stay within a byte, but text can also be typed into the edit, so SetData checks
    // the range again.
    UpDown1->SetRange(0, 255, 1);
    LabeledEdit4 = new LabeledEdit("LabeledEdit4", {}, Panel1);
    UpDown2 = new UpDown("UpDown2", LabeledEdit4, Panel1);
    UpDown2->SetRange(0, 255, 1);
    Panel3 = NewControl<QFrame>(this, "Panel3");
    LabeledEdit10 = NewAnswerEdit(Panel3, "LabeledEdit10");
    LabeledEdit11 = NewAnswerEdit(Panel3, "LabeledEdit11");

    Panel2 = NewControl<QFrame>(this, "Panel2");
    Label7 = NewControl<QLabel>(Panel2, "Label7");
    MaskEdit1 = NewControl<QLineEdit>(Panel2, "MaskEdit1");
    MaskEdit1->setText("1");
    RadioGroup1 = new RadioGroup("RadioGroup1", Panel2);
    // The row number itself is the byte that SetData sends, so the order of these two items
    // matters.
    RadioGroup1->SetItems({"0", "1"});
    RadioGroup1->SetItemIndex(0);
    Label8 = NewControl<QLabel>(Panel2, "Label8");
    MaskEdit3 = NewControl<QLineEdit>(Panel2, "MaskEdit3");
    MaskEdit3->setText("10000000");
    Panel4 = NewControl<QFrame>(this, "Panel4");
    LabeledEdit12 = NewAnswerEdit(Panel4, "LabeledEdit12");
    LabeledEdit13 = NewAnswerEdit(Panel4, "LabeledEdit13");
    LabeledEdit14 = NewAnswerEdit(Panel4, "LabeledEdit14");

    GroupBox16 = new GroupBox("GroupBox16", this);
    Edit1 = NewControl<QLineEdit>(GroupBox16, "Edit1");
    Edit1->setText("0");
    StaticText6 = NewControl<QLabel>(GroupBox16, "StaticText6");
    GroupBox2 = new GroupBox("GroupBox2", this);
    Edit2 = NewAnswerField(GroupBox2, "Edit2");
    StaticText7 = NewControl<QLabel>(GroupBox2, "StaticText7");

    Panel5 = NewControl<QFrame>(this, "Panel5");
    GroupBox4 = new GroupBox("GroupBox4", Panel5);
    RadioButton13 = NewRadio(GroupBox4, "RadioButton13");
    RadioButton14 = NewRadio(GroupBox4, "RadioButton14");
    GroupBox30 = new GroupBox("GroupBox30", Panel5);
    RadioButton15 = NewRadio(GroupBox30, "RadioButton15");
    RadioButton16 = NewRadio(GroupBox30, "RadioButton16");
    GroupBox5 = new GroupBox("GroupBox5", Panel5);
    RadioButton17 = NewRadio(GroupBox5, "RadioButton17");
    RadioButton18 = NewRadio(GroupBox5, "RadioButton18");
    GroupBox6 = new GroupBox("GroupBox6", Panel5);
    RadioButton19 = NewRadio(GroupBox6, "RadioButton19");
    RadioButton20 = NewRadio(GroupBox6, "RadioButton20");
    // Each pair has its own group box as parent, so all four can be ticked together. With these
    // starting ticks SetData builds the word 1 + 2 = 3.
    for (QRadioButton* b : {RadioButton13, RadioButton15, RadioButton17, RadioButton19})
        b->setChecked(true);
    Panel9 = NewControl<QFrame>(this, "Panel9");
    GroupBox8 = new GroupBox("GroupBox8", Panel9);
    Edit3 = NewAnswerField(GroupBox8, "Edit3");
    GroupBox31 = new GroupBox("GroupBox31", Panel9);
    Edit4 = NewAnswerField(GroupBox31, "Edit4");
    GroupBox9 = new GroupBox("GroupBox9", Panel9);
    Edit5 = NewAnswerField(GroupBox9, "Edit5");
    GroupBox10 = new GroupBox("GroupBox10", Panel9);
    Edit6 = NewAnswerField(GroupBox10, "Edit6");

    GroupBox7 = new GroupBox("GroupBox7", this);
    CheckBox1 = NewCheck(GroupBox7, "CheckBox1");
    CheckBox2 = NewCheck(GroupBox7, "CheckBox2");
    CheckBox3 = NewCheck(GroupBox7, "CheckBox3");
    CheckBox7 = NewCheck(GroupBox7, "CheckBox7");
    CheckBox8 = NewCheck(GroupBox7, "CheckBox8");
    CheckBox9 = NewCheck(GroupBox7, "CheckBox9");
    GroupBox11 = new GroupBox("GroupBox11", this);
    // The answer boxes are numbered against the request boxes: CheckBox6 is the RTCM answer and
    // CheckBox4 the GBAS one, while CheckBox1 and CheckBox3 are their request counterparts. The
    // captions in kPlaces settle which is which.
    CheckBox6 = NewCheck(GroupBox11, "CheckBox6");
    CheckBox5 = NewCheck(GroupBox11, "CheckBox5");
    CheckBox4 = NewCheck(GroupBox11, "CheckBox4");
    CheckBox10 = NewCheck(GroupBox11, "CheckBox10");
    CheckBox11 = NewCheck(GroupBox11, "CheckBox11");
    CheckBox12 = NewCheck(GroupBox11, "CheckBox12");
    // Disabling the group disables the boxes inside it, so the answer cannot be clicked, yet code
    // can still tick them.
    GroupBox11->setEnabled(false);

    Panel7 = NewControl<QFrame>(this, "Panel7");
    Label9 = NewControl<QLabel>(Panel7, "Label9");
    MaskEdit4 = NewControl<QLineEdit>(Panel7, "MaskEdit4");
    MaskEdit4->setText("12");
    Label10 = NewControl<QLabel>(Panel7, "Label10");
    MaskEdit5 = NewControl<QLineEdit>(Panel7, "MaskEdit5");
    MaskEdit5->setText("24");
    Label11 = NewControl<QLabel>(Panel7, "Label11");
    MaskEdit6 = NewControl<QLineEdit>(Panel7, "MaskEdit6");
    MaskEdit6->setText("0");
    Panel11 = NewControl<QFrame>(this, "Panel11");
    LabeledEdit23 = NewAnswerEdit(Panel11, "LabeledEdit23");
    LabeledEdit24 = NewAnswerEdit(Panel11, "LabeledEdit24");
    LabeledEdit25 = NewAnswerEdit(Panel11, "LabeledEdit25");

    GroupBox12 = new GroupBox("GroupBox12", this);
    RadioButton22 = NewRadio(GroupBox12, "RadioButton22");
    RadioButton23 = NewRadio(GroupBox12, "RadioButton23");
    Panel14 = NewControl<QFrame>(this, "Panel14");
    Edit7 = NewAnswerField(Panel14, "Edit7");

    GroupBox19 = new GroupBox("GroupBox19", this);
    Label6 = NewControl<QLabel>(GroupBox19, "Label6");
    MaskEdit7 = NewControl<QLineEdit>(GroupBox19, "MaskEdit7");
    MaskEdit7->setText("0");
    GroupBox3 = new GroupBox("GroupBox3", this);
    eSBAS0out = NewAnswerField(GroupBox3, "eSBAS0out");

    GroupBox20 = new GroupBox("GroupBox20", this);
    StringGrid1 = NewBitGrid(GroupBox20, "StringGrid1", 8);
    LabeledEdit5 = new LabeledEdit("LabeledEdit5", {}, GroupBox20);
    LabeledEdit5->setText("10");
    GroupBox21 = new GroupBox("GroupBox21", this);
    StringGrid2 = NewBitGrid(GroupBox21, "StringGrid2", 8);
    LabeledEdit15 = NewAnswerEdit(GroupBox21, "LabeledEdit15");

    RadioGroup2 = new RadioGroup("RadioGroup2", this);
    // This grid is a child of the form and not of RadioGroup2, so hiding the request panel does
    // not hide it. HideParameterPanels and LayOut handle it separately.
    StringGrid3 = NewBitGrid(this, "StringGrid3", 32);
    GroupBox29 = new GroupBox("GroupBox29", this);
    StringGrid4 = NewBitGrid(GroupBox29, "StringGrid4", 32);
    StringGrid4->setEnabled(false);
    LabeledEdit16 = NewAnswerEdit(GroupBox29, "LabeledEdit16");

    Panel13 = NewControl<QFrame>(this, "Panel13");
    LabeledEdit2 = new LabeledEdit("LabeledEdit2", {}, Panel13);
    GroupBox22 = new GroupBox("GroupBox22", this);
    LabeledEdit6 = NewAnswerEdit(GroupBox22, "LabeledEdit6");

    GroupBox23 = new GroupBox("GroupBox23", this);
    CheckListBox1 = new CheckList("CheckListBox1", GroupBox23);
    // The row order is the bit order of the mask sent for parameter 17; a row inserted in the
    // middle would shift the bits after it. The same holds for the two lists below.
    CheckListBox1->SetRows({"GPS L1", "GPS L2C-M", "GPS L2C-L", "GPS L5 I", "GPS L5 Q"});
    GroupBox24 = new GroupBox("GroupBox24", this);
    RichEdit1 = NewSignalView(GroupBox24, "RichEdit1");
    GroupBox25 = new GroupBox("GroupBox25", this);
    CheckListBox2 = new CheckList("CheckListBox2", GroupBox25);
    CheckListBox2->SetRows(
        {"GLN L1 ", "GLN L1 PC", "GLN L2 ", "GLN L2 PC", "GLN L3 D", "GLN L3 P"});
    GroupBox26 = new GroupBox("GroupBox26", this);
    RichEdit2 = NewSignalView(GroupBox26, "RichEdit2");
    GroupBox27 = new GroupBox("GroupBox27", this);
    CheckListBox3 = new CheckList("CheckListBox3", GroupBox27);
    CheckListBox3->SetRows(
        {"GAL E1 D", "GAL E1 P", "GAL E5a D", "GAL E5a P", "GAL E5b D", "GAL E5b P"});
    GroupBox28 = new GroupBox("GroupBox28", this);
    RichEdit3 = NewSignalView(GroupBox28, "RichEdit3");

    Panel12 = NewControl<QFrame>(this, "Panel12");
    Panel12->setFrameShape(QFrame::StyledPanel);
    LabeledEdit26 = NewAnswerEdit(Panel12, "LabeledEdit26");
    LabeledEdit27 = NewAnswerEdit(Panel12, "LabeledEdit27");
    LabeledEdit28 = NewAnswerEdit(Panel12, "LabeledEdit28");
    LabeledEdit29 = NewAnswerEdit(Panel12, "LabeledEdit29");
    LabeledEdit30 = NewAnswerEdit(Panel12, "LabeledEdit30");

    // Controls are looked up by name, so this comes after the last of them is created.
    PlaceControls(*this, kPlaces);

    // The bit grids: 8 bits in one row pair, 32 in two.
    for (StringGrid* g : {StringGrid1, StringGrid2}) {
        // Nine columns of 22 pixels take 198 of the 200 that kPlaces gives these grids, and two
        // rows of 20 take 40 of 42.
        g->SetDefaultColWidth(ByScale(22));
        g->SetDefaultRowHeight(ByScale(20));
    }
    for (StringGrid* g : {StringGrid3, StringGrid4}) {
        // Seventeen columns of 17 pixels take 289 of 291, and four rows take 68 of 70, so all 32
        // bits fit in view.
        g->SetDefaultColWidth(ByScale(17));
        g->SetDefaultRowHeight(ByScale(17));
    }
    WriteBitGridLabels(*StringGrid1, 8, true);
    WriteBitGridLabels(*StringGrid2, 8, false);
    WriteBitGridLabels(*StringGrid3, 32, true);
    WriteBitGridLabels(*StringGrid4, 32, false);
    DrawBitGrid(*StringGrid1, QColor(Qt::white));
    DrawBitGrid(*StringGrid2, kButtonFace);
    DrawBitGrid(*StringGrid3, QColor(Qt::white));
    DrawBitGrid(*StringGrid4, kButtonFace);
    // Only the two request grids react to the mouse. A click on a bit-number row is ignored, and a
    // click on the "V" label reaches ToggleGridBitCell but changes nothing there.
    for (StringGrid* g : {StringGrid1, StringGrid3}) {
        g->SetCellSelection(true);
        connect(g, &StringGrid::SelectCell, this, [g](int column, int row) {
            if (row % 2 == 1)
                ToggleGridBitCell(*g, column, row);
        });
    }

    for (QLineEdit* e : {LabeledEdit1, LabeledEdit2})
        FilterKeys(e, 2);
    for (QLineEdit* e : {MaskEdit2, MaskEdit3, Edit1, MaskEdit4, MaskEdit5, MaskEdit6, MaskEdit7})
        FilterKeys(e, 1);
    FilterKeys(LabeledEdit5, 1);
    // Character 8 is the backspace and passes whatever the length, so a full field can still be
    // corrected. The filter judges single keys and not the value, so SetData still has to check
    // that the code fits a byte.
    FilterKeysWith(MaskEdit1, [](QChar key, const QString& text) {
        if (key == QChar(8))
            return true;
        const bool hex = (key >= QLatin1Char('0') && key <= QLatin1Char('9')) ||
                         (key >= QLatin1Char('a') && key <= QLatin1Char('f')) ||
                         (key >= QLatin1Char('A') && key <= QLatin1Char('F'));
        return hex && text.size() < 3;
    });

    // The activated signal comes only from a choice by the user, not from setCurrentIndex.
    // FormShow can therefore refill the list and select a row without sending a query, and
    // choosing the current row again does send one.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // Leaves the first parameter's panels visible, which agrees with the row that FormShow
    // selects.
    HideParameterPanels();
    GroupBox1->show();
    GroupBox13->show();
}

// Hides the panels of all parameters rather than only the last one shown, so no record of the
// previous choice is needed. It must run before LayOut, which only shows.
void PacketD7_E7Form::HideParameterPanels() {
    for (const ParameterLayout& l : kLayouts)
        for (const char* name : {l.request, l.answer})
            if (QWidget* w = FindControl(*this, name))
                w->hide();
    // Neither of these two is named in kLayouts, so the loop above does not reach them.
    StringGrid3->hide();
    Panel12->hide();
}

// Every showing starts again at the first parameter, whatever was selected before. It sends
// nothing: the first query waits for the button or for a choice in the list.
void PacketD7_E7Form::FormShow() {
    const bool english = English();
    HideParameterPanels();
    SetControlTexts(*this, kPlaces, english);
    // Without clearing, a second showing would append the parameters again, and rows past the end
    // of kItems would map to id 0.
    ComboBox2->clear();
    for (const ListItem& item : kItems)
        ComboBox2->addItem(Tr(english, item.russian, item.english));
    ComboBox2->setCurrentIndex(0);
    // The captions depend on the language, so they are set here and not in the constructor; the
    // selection then goes back to "disable".
    RadioGroup2->SetItems(english ? QStringList{"0 - Disable", "1 - Enable"}
                                  : QStringList{"0 - Запретить", "1 - Разрешить"});
    RadioGroup2->SetItemIndex(0);
    LayOut(1);
}

// Places and shows one parameter's controls and sizes the form for it. Panels shown earlier are
// left alone, so callers hide them first. For an id without a layout nothing changes.
void PacketD7_E7Form::LayOut(uint8_t id) {
    const ParameterLayout* l = LayoutOf(id);
    if (!l)
        return;
    QWidget* request = FindControl(*this, l->request);
    QWidget* answer = FindControl(*this, l->answer);
    // Only the left edge comes from the table; the list keeps its height on the form, and
    // everything below is measured from its bottom edge.
    ComboBox2->move(ByScale(l->listLeft), ComboBox2->y());
    const int listBottom = ComboBox2->y() + ComboBox2->height();
    const int left = ByScale(l->panelLeft);
    int buttonsTop = 0;
    int gap = ByScale(10);
    switch (l->arrangement) {
    case Arrangement::Stacked:
        // For parameter 1 at design scale the list ends at 8 + 21 = 29, so the request goes to 31.
        // It is 60 high, which puts the answer at 93 and the buttons at 93 + 60 + 5 = 158.
        request->move(left, listBottom + ByScale(2));
        answer->move(left, request->y() + request->height() + ByScale(2));
        buttonsTop = answer->y() + answer->height() + ByScale(5);
        break;
    case Arrangement::Galileo:
        // At design scale the request goes to 29 + 5 = 34, the bit grid to 34 + 48 + 5 = 87, the
        // answer to 87 + 70 + 5 = 162 and the buttons to 162 + 130 + 5 = 297.
        request->move(left, listBottom + ByScale(5));
        StringGrid3->move(left, request->y() + request->height() + ByScale(5));
        answer->move(left, StringGrid3->y() + StringGrid3->height() + ByScale(5));
        buttonsTop = answer->y() + answer->height() + ByScale(5);
        gap = ByScale(50);
        // The grid is part of the request but not inside its panel, so the common code after the
        // switch would not show it.
        StringGrid3->show();
        break;
    case Arrangement::SideBySide:
        request->move(left, listBottom + ByScale(2));
        answer->move(request->x() + request->width() + ByScale(5), request->y());
        // The buttons go below the taller of the two panels, so they clear both even if the
        // heights differ.
        buttonsTop = std::max(request->y() + request->height(), answer->y() + answer->height()) +
                     ByScale(5);
        gap = ByScale(23);
        break;
    }
    request->show();
    answer->show();
    BitBtn1->move(left, buttonsTop);
    BitBtn2->move(BitBtn1->x() + BitBtn1->width() + gap, buttonsTop);
    // The size is set outright, not only enlarged, so a form that ShowPanel12 made taller returns
    // to the parameter's own height.
    resize(Rescaled() ? ByScale(l->width) + 15 : l->width,
           Rescaled() ? ByScale(l->height) + 15 : l->height);
}

// The panel hangs below the buttons, so LayOut must already have placed them. For parameter 1 at
// design scale it starts at 158 + 25 + 5 = 188 and needs a height of 188 + 90 + 5 = 283, so the
// form grows from 200. The form is enlarged only when it is too short, and the panel stays until
// HideParameterPanels runs.
void PacketD7_E7Form::ShowPanel12() {
    Panel12->move(ByScale(4), BitBtn1->y() + BitBtn1->height() + ByScale(5));
    Panel12->show();
    const int bottom = Panel12->y() + Panel12->height() + ByScale(5);
    if (height() < bottom)
        resize(width(), bottom);
}

// Hiding comes first because LayOut does not remove the previous panels. The query follows at
// once, so the operator need not press the button after a choice.
void PacketD7_E7Form::ComboBox2Change() {
    HideParameterPanels();
    LayOut(ParameterId(ComboBox2->currentIndex()));
    SendQuery();
}

void PacketD7_E7Form::BitBtn1Click() {
    SendQuery();
}

// A query carries the id as its only data byte. A set uses the same template with the value's
// bytes after the id, so a query must not have anything appended.
void PacketD7_E7Form::SendQuery() {
    const uint8_t id = ParameterId(ComboBox2->currentIndex());
    if (id != 0)
        main_.SendRequest(main_.Templates.TemplateD7, {id});
}

// Nothing goes out unless every field of the parameter was accepted. No query follows the set
// here.
void PacketD7_E7Form::BitBtn2Click() {
    const uint8_t id = ParameterId(ComboBox2->currentIndex());
    if (id == 0)
        return;
    const std::optional<std::vector<uint8_t>> data = SetData(id);
    if (!data)
        return;
    // SetData returns the value without the id, so the id is put in front here. For parameter 3
    // with the value 1 on a little-endian machine, the data is 03 01 00.
    std::vector<uint8_t> request = {id};
    request.insert(request.end(), data->begin(), data->end());
    main_.SendRequest(main_.Templates.TemplateD7, request);
}

// Reads the fields of one parameter and encodes them in the order and width its request needs. A
// refused field returns nullopt, and bytes already gathered in d are dropped with it, so a partly
// valid form is not sent.
std::optional<std::vector<uint8_t>> PacketD7_E7Form::SetData(uint8_t id) {
    std::vector<uint8_t> d;
    switch (id) {
    case 1: {
        QString text = LabeledEdit1->text();
        if (!CheckFloatText(text))
            return std::nullopt;
        const std::optional<double> v = StrToFloatOrMessage(text);
        if (!v)
            return std::nullopt;
        // StrToFloatOrMessage gives a double, but this parameter travels as a four-byte float.
        // Without the cast, Append would write eight bytes.
        Append(d, static_cast<float>(*v));
        break;
    }
    case 2: {
        static const uint8_t kRates[] = {1, 2, 5, 10, 20, 25, 50, 100};
        const int i = ComboBox1->currentIndex();
        // The row selects the rate, so row 3 sends 10. With no row selected the index is -1, and
        // the rate falls back to 1.
        d.push_back(kRates[i >= 0 && i < 8 ? i : 0]);
        break;
    }
    case 3: {
        // An empty field reads as 0 and is accepted. A value such as 70000 is refused, and this
        // case also puts the field back to "1", while the other integer fields keep what was
        // typed.
        const int64_t v = FieldInteger(MaskEdit2->text());
        if (v < 0 || v > 65535) {
            BadInput(kRangeU16);
            MaskEdit2->setText("1");
            return std::nullopt;
        }
        Append(d, static_cast<uint16_t>(v));
        break;
    }
    case 4: {
        // The carrier value goes first and the code value second, each as one byte.
        for (QLineEdit* e : {static_cast<QLineEdit*>(LabeledEdit3), static_cast<QLineEdit*>(LabeledEdit4)}) {
            const int64_t v = FieldInteger(e->text());
            if (!InByte(v)) {
                BadInput(kRangeByte);
                return std::nullopt;
            }
            d.push_back(static_cast<uint8_t>(v));
        }
        break;
    }
    case 5: {
        // The code is read as hexadecimal and the pulse length below as decimal: "FF" is 255 and
        // passes, while "100" is 256 and is refused. The data is six bytes long: code, hold
        // choice, then four bytes of length.
        const int64_t code = FieldHex(MaskEdit1->text());
        if (!InByte(code)) {
            BadInput(kRangeByte);
            return std::nullopt;
        }
        const int64_t pulse = FieldInteger(MaskEdit3->text());
        // The comparison needs the 64-bit value, since 4294967296 cut to 32 bits would pass as 0.
        if (pulse < 0 || pulse > 4294967295LL) {
            BadInput(kRangeU32);
            return std::nullopt;
        }
        d.push_back(static_cast<uint8_t>(code));
        // A group with no selection would give a negative index, which is sent as 0.
        d.push_back(static_cast<uint8_t>(std::max(0, RadioGroup1->ItemIndex())));
        Append(d, static_cast<uint32_t>(pulse));
        break;
    }
    case 6: {
        QString text = Edit1->text();
        if (!CheckFloatText(text))
            return std::nullopt;
        const std::optional<double> v = StrToFloatOrMessage(text);
        if (!v)
            return std::nullopt;
        // The field is in nanoseconds and the factor turns it into milliseconds, so 50 becomes
        // 0.00005. It goes out as an eight-byte double, with no narrowing as in case 1.
        Append(d, *v * 1e-6);
        break;
    }
    case 7: {
        // The bits do not all follow the first button of a pair. Bits 0 and 1 are set by "on" and
        // "FDE", but bits 2 and 3 are set by the "disable" buttons, so a 1 there turns the feature
        // off. RAIM on, Robust, 2D disabled and single satellite enabled give 1 + 4 = 5.
        uint16_t word = 0;
        if (RadioButton13->isChecked())
            word |= 1;
        if (RadioButton15->isChecked())
            word |= 2;
        if (RadioButton18->isChecked())
            word |= 4;
        if (RadioButton20->isChecked())
            word |= 8;
        Append(d, word);
        break;
    }
    case 8: {
        // The bit numbers are listed because they have gaps: 3 and 6 to 8 are not used by any box.
        // RTCM with TropoRTCA gives 1 + 512 = 513, which is why the word needs 16 bits.
        const struct {
            QCheckBox* box;
            int bit;
        } bits[] = {{CheckBox1, 0}, {CheckBox2, 1}, {CheckBox3, 2},
                    {CheckBox7, 4}, {CheckBox8, 5}, {CheckBox9, 9}};
        uint16_t word = 0;
        for (const auto& b : bits)
            if (b.box->isChecked())
                word |= uint16_t(1u << b.bit);
        Append(d, word);
        break;
    }
    // Both parameters are plain lists of bytes and share the checks. Parameter 9 sends three in
    // the order GLONASS, GPS, SBAS, so the starting values give 12, 24, 0; parameter 11 sends one.
    case 9:
    case 11: {
        const std::vector<QLineEdit*> fields =
            id == 9 ? std::vector<QLineEdit*>{MaskEdit4, MaskEdit5, MaskEdit6}
                    : std::vector<QLineEdit*>{MaskEdit7};
        for (QLineEdit* e : fields) {
            const int64_t v = FieldInteger(e->text());
            if (!InByte(v)) {
                BadInput(kRangeByte);
                return std::nullopt;
            }
            d.push_back(static_cast<uint8_t>(v));
        }
        break;
    }
    case 10:
        d.push_back(RadioButton22->isChecked() ? 0 : 1);
        break;
    case 14: {
        // The emptiness test is needed here because FieldInteger turns an empty text into 0, which
        // would pass as a valid message number.
        const int64_t v = FieldInteger(LabeledEdit5->text());
        if (LabeledEdit5->text().isEmpty() || !InByte(v)) {
            BadInput(kRangeByte);
            return std::nullopt;
        }
        // The bit mask goes before the message number, as the grid stands above the edit. Bits 0
        // and 2 set with message 10 give the bytes 5 and 10.
        d.push_back(static_cast<uint8_t>(GridMask(*StringGrid1, 8)));
        d.push_back(static_cast<uint8_t>(v));
        break;
    }
    case 15:
        // Five bytes: the enable choice, then the 32-bit mask of the grid. The mask is sent even
        // when the choice is 0.
        d.push_back(static_cast<uint8_t>(std::max(0, RadioGroup2->ItemIndex())));
        Append(d, GridMask(*StringGrid3, 32));
        break;
    case 16: {
        const std::string s = LabeledEdit2->text().toStdString();
        if (s.empty()) {
            BadInput(kPhaseRequired);
            return std::nullopt;
        }
        // The longest leading number, with "." as the point; none gives 0.
        double v = 0;
        // std::from_chars ignores the locale and stops at the first character that does not fit,
        // so "1,5" is read as 1. It skips no leading blanks and accepts no plus sign, so "+1.5"
        // yields no number and is sent as 0.
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // A single error code reports both ends of the range, and v is left unchanged in either
        // case, so the text itself is examined to decide between a refusal and 0.
        if (r.ec == std::errc::result_out_of_range) {
            // Too large, or too small to be told from 0.
            const size_t integer = s.find_first_not_of("-0");
            if (integer != std::string::npos && s[integer] != '.') {
                BadInput(kRangeF64);
                return std::nullopt;
            }
            v = 0;
        }
        if (r.ec != std::errc())
            v = 0;
        Append(d, v);
        break;
    }
    // Each of the three signal parameters sends one byte with a bit for each list row. All five
    // GPS rows ticked give 31, and all six rows of the other two lists give 63.
    case 17:
        d.push_back(CheckListMask(*CheckListBox1));
        break;
    case 18:
        d.push_back(CheckListMask(*CheckListBox2));
        break;
    case 19:
        d.push_back(CheckListMask(*CheckListBox3));
        break;
    // An id without an encoding is dropped with no message, and BitBtn2Click then sends nothing. A
    // new entry in kItems therefore needs a case here before it can be set.
    default:
        return std::nullopt;
    }
    return d;
}

// Flips a cell between "0" and "1" and leaves other texts alone, so an empty cell or a "V" label
// is unaffected. It cannot tell a value from a bit number: the cells numbering bits 0 and 1 hold
// the same texts, so callers must pass value rows only, as the click handler does with its odd-row
// test.
void PacketD7_E7Form::ToggleGridBitCell(StringGrid& grid, int column, int row) {
    const QString t = grid.Cell(column, row);
    if (t == QLatin1String("0"))
        grid.SetCell(column, row, QStringLiteral("1"));
    else if (t == QLatin1String("1"))
        grid.SetCell(column, row, QStringLiteral("0"));
}

} // namespace zc
