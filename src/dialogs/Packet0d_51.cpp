/*
 * Builds the dialog for request 0x0D, shows it in Russian or English and turns the chosen group's
 * fields into one request. FormShow fills the texts and lists, locks the set controls and sends
 * the template without data; choosing a group unlocks its fields, and Button1Click reads them and
 * sends them behind a group byte. The item tables serve both directions: FillItems lists them, and
 * CodeOf turns a row back into the code on the wire. Typed values are checked before sending, and
 * a refused one ends the click with nothing sent.
 */
#include "dialogs/Packet0d_51.h"

#include <QKeyEvent>

#include <cmath>
#include <cstring>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/KeyFilter.h"
#include "decoder/tables/MainPreferenceNames.h"
#include "ui/DialogTexts.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 379 x 374: the answer panel on the left, the set controls in a
// column beside it. The panel's edits sit in the panel.
const ControlPlace kPlaces[] = {
    {"Panel1", 8, 8, 153, 358},
    {"LabeledEdit1", 8, 24, 137, 21, "Навигационная система:", "SNS"},
    {"LabeledEdit2", 8, 72, 137, 21, "Резерв", "reserved"},
    {"LabeledEdit3", 8, 120, 137, 21, "Система координат:", "Datum"},
    {"LabeledEdit7", 8, 168, 137, 21, "Угол возвыш. спутника:", "Elevation mask"},
    {"LabeledEdit5", 8, 216, 137, 21, "Мин. SNR", "Min.SNR"},
    {"LabeledEdit4", 8, 264, 137, 21, "Макс. величина СКО:", "RMS mask"},
    {"LabeledEdit6", 8, 312, 137, 21, "Степень фильтрации:", "Filtration factor"},
    {"RadioGroup1", 168, 8, 203, 100, "Параметры работы", "Settings"},
    {"ComboBox1", 168, 118, 203, 21},
    {"ComboBox2", 168, 150, 203, 21},
    {"LabeledEdit8", 168, 200, 41, 21, "Угол возв.", "El.mask"},
    {"UpDown1", 209, 200, 16, 21},
    {"LabeledEdit9", 240, 200, 49, 21, "СКО", "RMS"},
    {"UpDown2", 289, 200, 16, 21},
    {"LabeledEdit11", 168, 248, 41, 21, "Мин.SNR", "Min.SNR"},
    {"UpDown3", 209, 248, 16, 21},
    {"LabeledEdit10", 168, 296, 203, 21, "Устан. парам. фильтрации решения:", "Filtration factor"},
    {"Button1", 168, 332, 203, 25, "Установить параметры", "Apply settings"},
};

// The order fixes the group numbers: RadioGroup1Click and Button1Click test the index 0 to 3, so
// both languages must keep the same order.
const char* const kGroupsRussian[] = {"Устан. сис. координат", "Устан. навигационной сис.",
                                      "Настройка навигацион. задачи", "Устан. парам. фильтрации"};
const char* const kGroupsEnglish[] = {"Set datum", "Set SNS", "Set mask", "Set Filtration factor"};

// A list item: the code it sends and its texts; an item without an English text is in the
// Russian list only.
using ListItem = CodeName;

// The position in the table is the key: CodeOf indexes it with the combo box's row, so row 6 gives
// 255 although the codes are out of numeric order. The item without an English text has to stay
// last; in the middle it would shift the English rows below it against the table.
const ListItem kDatumItems[] = {
    {0, "0 - WGS-84", "0 - WGS-84"},
    {1, "1 - ПЗ-90", "1 - PZ-90"},
    {2, "2 - Сис. координат 1942 г.", "2 - SK-1942 г."},
    {3, "3 - Сис. координат 1995 г.", "3 - SK-1995 г."},
    {4, "4 - ПЗ-90.02", "4 - PZ-90.02"},
    {249, "249 - Польз. сис. коорд. №1", "249 - User datum №1"},
    {255, "255 - Польз. сис. коорд. №1", "255 - User datum №1"},
    {250, "250 - Польз. сис. коорд. №2", "250 - User datum №2"},
    {251, "251 - Польз. сис. коорд. №3", "251 - User datum №3"},
    {252, "252 - Польз. сис. коорд. №4", "252 - User datum №4"},
    {253, "253 - Польз. сис. коорд. №5", "253 - User datum №5"},
    {254, "254 - Пр. Гаусса-Крюг. на СК-42", nullptr},
};

// Row 3 sends 10 and row 6 sends 3, so the row number must not be sent in place of the code.
const ListItem kNavSystemItems[] = {
    {0, "0 - GPS, ГЛОНАСС", "0 - GPS + GLN"},
    {1, "1 - GPS", "1 - GPS"},
    {2, "2 - ГЛОНАСС", "2 - GLN"},
    {10, "10 - GPS, ГЛОНАСС, SBAS", "10 - GPS + GLN + SBAS"},
    {11, "11 - GPS, SBAS", "11 - GPS + SBAS"},
    {12, "12 - ГЛОНАСС, SBAS", "12 - GLN + SBAS"},
    {3, "3 - Galileo", "3 - Galileo"},
};

// Rebuilds the list from the table, leaving out items without a text when English is asked for.
// Clearing first lets the constructor and FormShow fill the same box without doubling its items.
template <size_t N> void FillItems(QComboBox* box, const ListItem (&items)[N], bool english) {
    box->clear();
    for (const ListItem& item : items)
        if (!english || item.english)
            box->addItem(QString::fromUtf8(english ? item.english : item.russian));
    box->setCurrentIndex(0);
}

// An index outside the table, such as the -1 of a combo box with nothing chosen, yields the first
// item's code instead of reading past the array.
template <size_t N> uint8_t CodeOf(const ListItem (&items)[N], int item) {
    return item >= 0 && static_cast<size_t>(item) < N ? items[item].code : items[0].code;
}

// A mask field: its range, message and the text put back when its value is refused.
struct MaskField {
    int min, max;
    LanguagePairTable message;
    const char* defaultText;
};
// The ranges include both ends: an elevation of 90 passes and 91 is refused. The default texts 5,
// 25 and 200 equal the third SetRange arguments in the constructor, so change both together.
const MaskField kElevation = {
    0, 90, {"Введите число от [0 до 90]!", "Value range is [0 .. 90]!"}, "5"};
const MaskField kMinSnr = {0, 255, kRange0To255, "25"};
const MaskField kRms = {
    0, 32767, {"Введите число от [0 до 32767]!", "Value range is [0 .. 32767]!"}, "200"};

// The largest magnitude a 32-bit float field takes; 10^39 and beyond have more than 39 digits
// before the point, which no double conversion needs to see.
constexpr double kF32Limit = 3.4e38;
// 3.4e38 written out has 39 digits before the point, so 39 digits must still pass here and are
// left to the comparison with kF32Limit.
constexpr int kF32IntegerDigits = 39;

// Counts the characters before the point that carry magnitude, leaving out '-' and leading zeros:
// "-007.5" gives 1 and "0.25" gives 0. Otherwise a long run of leading zeros would be refused as
// too large. Whether the characters are digits is left to the conversion that follows.
int IntegerDigits(const QString& text) {
    int digits = 0;
    bool leading = true;
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            break;
        if (c == QLatin1Char('-') || (leading && c == QLatin1Char('0')))
            continue;
        leading = false;
        ++digits;
    }
    return digits;
}

int RightEdge(const QWidget* w) {
    return w->x() + w->width();
}

} // namespace

Packet0d_51Form::Packet0d_51Form(ComPortModuleForm& main) : Form("Packet0d_51Form"), main_(main) {
    Panel1 = NewControl<QFrame>(this, "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    LabeledEdit1 = NewAnswerEdit(Panel1, "LabeledEdit1");
    LabeledEdit2 = NewAnswerEdit(Panel1, "LabeledEdit2");
    LabeledEdit3 = NewAnswerEdit(Panel1, "LabeledEdit3");
    LabeledEdit7 = NewAnswerEdit(Panel1, "LabeledEdit7");
    LabeledEdit5 = NewAnswerEdit(Panel1, "LabeledEdit5");
    LabeledEdit4 = NewAnswerEdit(Panel1, "LabeledEdit4");
    LabeledEdit6 = NewAnswerEdit(Panel1, "LabeledEdit6");
    Panel1->hide();

    RadioGroup1 = new RadioGroup("RadioGroup1", this);
    RadioGroup1->hide();
    ComboBox1 = NewControl<QComboBox>(this, "ComboBox1");
    ComboBox2 = NewControl<QComboBox>(this, "ComboBox2");
    LabeledEdit8 = new LabeledEdit("LabeledEdit8", {}, this);
    UpDown1 = new UpDown("UpDown1", LabeledEdit8, this);
    UpDown1->SetRange(kElevation.min, kElevation.max, 5);
    LabeledEdit9 = new LabeledEdit("LabeledEdit9", {}, this);
    UpDown2 = new UpDown("UpDown2", LabeledEdit9, this);
    UpDown2->SetRange(kRms.min, kRms.max, 200);
    LabeledEdit11 = new LabeledEdit("LabeledEdit11", {}, this);
    UpDown3 = new UpDown("UpDown3", LabeledEdit11, this);
    UpDown3->SetRange(kMinSnr.min, kMinSnr.max, 25);
    LabeledEdit10 = new LabeledEdit("LabeledEdit10", {}, this);
    LabeledEdit10->setText("0");
    Button1 = NewControl<QPushButton>(this, "Button1");
    // Placement needs the controls to exist, and the rescaled adjustments below start from the
    // positions it sets.
    PlaceControls(*this, kPlaces);
    // Russian texts serve from construction on; FormShow sets them again in the language in force
    // at that showing.
    RadioGroup1->SetItems(
        {kGroupsRussian[0], kGroupsRussian[1], kGroupsRussian[2], kGroupsRussian[3]});
    FillItems(ComboBox1, kDatumItems, false);
    FillItems(ComboBox2, kNavSystemItems, false);

    if (Rescaled()) {
        // The set column keeps its distance from the panel's right edge, and the RMS field its
        // distance from the elevation mask's arrows.
        Panel1->resize(ByScale(153), Panel1->height());
        // At design scale this is 8 + 153 + 7 = 168, the left edge that kPlaces gives the set
        // column.
        const int column = ByScale(7) + RightEdge(Panel1);
        for (QWidget* w : {static_cast<QWidget*>(RadioGroup1), static_cast<QWidget*>(ComboBox1),
                           static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(Button1)})
            w->move(column, w->y());
        for (LabeledEdit* e : {LabeledEdit8, LabeledEdit10})
            e->Place(column, e->y(), e->width(), e->height());
        // The order matters from here, as each control starts from the right edge of the one just
        // moved. At design scale LabeledEdit8 ends at 168 + 41 = 209, UpDown1 at 225, and 15 more
        // gives LabeledEdit9 its 240.
        UpDown1->move(RightEdge(LabeledEdit8), UpDown1->y());
        LabeledEdit9->Place(RightEdge(UpDown1) + ByScale(15), LabeledEdit9->y(),
                            LabeledEdit9->width(), LabeledEdit9->height());
        UpDown2->move(RightEdge(LabeledEdit9), UpDown2->y());
    }

    // The mask fields take the digits and Backspace only.
    for (QLineEdit* e : {LabeledEdit8, LabeledEdit9, LabeledEdit11})
        FilterKeys(e, 1);
    connect(RadioGroup1, &RadioGroup::Clicked, this, [this] { RadioGroup1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // textChanged also reports pasted text and setText calls, so the filtration field is cleaned
    // however its text arrives.
    connect(LabeledEdit10, &QLineEdit::textChanged, this, [this] { LabeledEdit10Change(); });
}

uint8_t Packet0d_51Form::DatumCode(int item) {
    return CodeOf(kDatumItems, item);
}

uint8_t Packet0d_51Form::NavSystemCode(int item) {
    return CodeOf(kNavSystemItems, item);
}

// Starts a showing from a fixed state: texts of the current language, first list items, no group
// and locked fields. The mask and filtration values are not touched here, so they keep what was
// entered before.
void Packet0d_51Form::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    const auto& groups = english ? kGroupsEnglish : kGroupsRussian;
    RadioGroup1->SetItems({groups[0], groups[1], groups[2], groups[3]});
    FillItems(ComboBox1, kDatumItems, english);
    FillItems(ComboBox2, kNavSystemItems, english);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, LabeledEdit8,
                                                      LabeledEdit9, LabeledEdit10, LabeledEdit11,
                                                      UpDown1, UpDown2, UpDown3, Button1})
        w->setEnabled(false);
    // Index -1 stands for no group; Button1Click sends nothing for it.
    RadioGroup1->SetItemIndex(-1);
    RadioGroup1->show();
    // Without data bytes the request asks for the current settings; the requests from Button1Click
    // carry data and set them.
    main_.SendRequest(main_.Templates.Template0D);
}

void Packet0d_51Form::FormClose() {
    // Hiding the panel keeps an old answer from being seen at the next showing before a new one
    // arrives.
    Panel1->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{ComboBox1, ComboBox2, LabeledEdit8, LabeledEdit9,
                                         LabeledEdit10, UpDown1, UpDown2, Button1})
        w->setEnabled(false);
}

// With index -1 none of the comparisons holds, so all the set controls are locked.
void Packet0d_51Form::RadioGroup1Click() {
    const int group = RadioGroup1->ItemIndex();
    ComboBox1->setEnabled(group == 0);
    ComboBox2->setEnabled(group == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{LabeledEdit8, UpDown1, LabeledEdit11, UpDown3,
                                                      LabeledEdit9, UpDown2})
        w->setEnabled(group == 2);
    LabeledEdit10->setEnabled(group == 3);
    Button1->setEnabled(group >= 0);
}

// The first data byte is the group index plus one, 0x01 to 0x04. The combo box groups need no
// check, since CodeOf returns a code from its table for any index; the typed groups are checked in
// their own methods.
void Packet0d_51Form::Button1Click() {
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        main_.SendRequest(main_.Templates.Template0D, {0x01, DatumCode(ComboBox1->currentIndex())});
        break;
    case 1:
        main_.SendRequest(main_.Templates.Template0D,
                          {0x02, NavSystemCode(ComboBox2->currentIndex())});
        break;
    case 2:
        SendMasks();
        break;
    case 3:
        SendFiltration();
        break;
    default:
        break;
    }
}

// Checks the three fields in wire order, elevation, SNR, RMS, and sends them together, so one bad
// field holds back all three. An empty field ends the method quietly. A value out of range is
// replaced by the field's default, which is not sent until the button is pressed again.
void Packet0d_51Form::SendMasks() {
    const struct {
        LabeledEdit* edit;
        const MaskField& field;
    } fields[] = {{LabeledEdit8, kElevation}, {LabeledEdit11, kMinSnr}, {LabeledEdit9, kRms}};
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        LabeledEdit* e = fields[i].edit;
        const MaskField& f = fields[i].field;
        if (e->text().isEmpty())
            return;
        const std::optional<int64_t> v = StrToIntForRangeOrMessage(e->text());
        if (!v)
            return;
        if (*v < f.min || *v > f.max) {
            BadInput(f.message);
            e->setText(QString::fromLatin1(f.defaultText));
            return;
        }
        values[i] = static_cast<int>(*v);
    }
    // RMS goes low byte first: 5, 25 and 1000 give 03 05 19 E8 03. The range checks above make the
    // casts lossless, RMS being at most 32767 and so fitting two bytes.
    main_.SendRequest(main_.Templates.Template0D,
                      {0x03, static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]),
                       static_cast<uint8_t>(values[2] & 0xFF),
                       static_cast<uint8_t>(values[2] >> 8)});
}

void Packet0d_51Form::SendFiltration() {
    const QString text = LabeledEdit10->text();
    // A number of 40 digits or more is refused before any conversion, as is one beyond the
    // float's range after it: never an infinity or an undefined conversion on the wire.
    if (IntegerDigits(text) > kF32IntegerDigits) {
        BadInput(kRangeF32);
        return;
    }
    const std::optional<double> v = StrToFloatOrMessage(text);
    if (!v)
        return;
    if (std::fabs(*v) > kF32Limit) {
        BadInput(kRangeF32);
        return;
    }
    const float factor = static_cast<float>(*v);
    uint8_t bytes[4];
    // Copies the float's bytes in the host's order; on a little-endian host 1.0 goes out as 04 00
    // 00 80 3F.
    std::memcpy(bytes, &factor, 4);
    main_.SendRequest(main_.Templates.Template0D, {0x04, bytes[0], bytes[1], bytes[2], bytes[3]});
}

// Judges a character by its index in the input, not in the result: "1.2.3" becomes "1.23", "5-3"
// becomes "53" and ".5" becomes "5". The result may be no number yet, such as a lone "-", so that
// typing can go on.
QString Packet0d_51Form::CleanFiltrationText(const QString& text) {
    if (text.isEmpty())
        return QStringLiteral("0");
    QString out;
    bool pointKept = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.')) {
            if (i > 0 && !pointKept) {
                out += c;
                pointKept = true;
            }
        } else if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                   (i == 0 && c == QLatin1Char('-'))) {
            out += c;
        }
    }
    return out;
}

void Packet0d_51Form::LabeledEdit10Change() {
    const QString text = LabeledEdit10->text();
    const QString clean = CleanFiltrationText(text);
    // Ends the recursion: a text that is already clean is not set again.
    if (clean == text)
        return;
    // The cursor stays after the character it followed; the new text runs this again (a text
    // that cleans to nothing becomes "0").
    const int cursor =
        std::max(0, LabeledEdit10->cursorPosition() - static_cast<int>(text.size() - clean.size()));
    // setText runs this method again before the cursor line below is reached: "a.5" becomes ".5"
    // and then "5". A pass either shortens the text or turns an empty one into "0", so the passes
    // come to an end.
    LabeledEdit10->setText(clean);
    // With the cursor behind the "a" of "12a3", one character is removed and the cursor goes from
    // 3 to 2, still behind the "2". The limit keeps it inside the cleaned text.
    LabeledEdit10->setCursorPosition(std::min(cursor, static_cast<int>(clean.size())));
}

} // namespace zc
