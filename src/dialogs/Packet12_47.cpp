/*
 * Shows the satellite states in a grid and sends the request that allows or bans one satellite.
 * FormShow labels the rows and asks for the states with a request without data; the buttons check
 * the typed number and pass it to SendUse, which adds the system from the combo box. Allowing
 * takes numbers of the chosen system's range, while banning takes any byte value.
 */
#include "dialogs/Packet12_47.h"

#include <QKeyEvent>
#include <QPainter>

#include "core/CPModuleMainForm.h"
#include "core/KeyFilter.h"
#include "ui/DialogTexts.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The grid on the left, the choice of the satellite and the two buttons beside it.
const ControlPlace kPlaces[] = {
    {"StringGrid1", 4, 4, 134, 533},
    {"StaticText1", 148, 8, 108, 17, "Спутн. система", "SNS"},
    {"ComboBox1", 148, 26, 108, 21},
    {"LabeledEdit1", 148, 72, 92, 21, "Бортовой №", "SV number"},
    {"UpDown1", 240, 72, 16, 21},
    {"Label2", 148, 108, 108, 17, "Использование", "Tracking"},
    {"BitBtn1", 148, 128, 108, 25, "Разрешить", "Allow"},
    {"BitBtn2", 148, 162, 108, 25, "Запретить", "Ban"},
};

constexpr int kRows = 33; // the title row and satellites 1 to 32
constexpr int kGpsCount = 32;
constexpr int kGlonassCount = 24;

constexpr LanguagePairTable kRange1To32 = {"Введите число от 1 до 32!", "Value range is 1 .. 32!"};
constexpr LanguagePairTable kRange1To24 = {"Введите число от 1 до 24!", "Value range is 1 .. 24!"};

// An empty text passes too, so the callers test for it separately.
bool AllDigits(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A digit string as a number; one beyond 32 bits counts as the largest, which every range
// check refuses.
uint32_t DigitValue(const QString& digits) {
    // On failure toUInt returns 0, which the ban's check against 255 would let through; hence the
    // replacement by the largest value.
    bool ok = false;
    const uint32_t v = digits.toUInt(&ok, 10);
    return ok ? v : UINT32_MAX;
}

} // namespace

Packet12_47Form::Packet12_47Form(ComPortModuleForm& main) : Form("Packet12_47Form"), main_(main) {
    StaticText1 = NewControl<QLabel>(this, "StaticText1");
    ComboBox1 = NewControl<QComboBox>(this, "ComboBox1");
    ComboBox1->addItems({"GPS", "GLONASS"});
    ComboBox1->setCurrentIndex(0);
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", QString::fromUtf8("Бортовой №"), this);
    LabeledEdit1->setText("1");
    FilterKeys(LabeledEdit1, 1);
    UpDown1 = new UpDown("UpDown1", LabeledEdit1, this);
    UpDown1->SetRange(1, kGpsCount, 1);
    Label2 = NewControl<QLabel>(this, "Label2");
    BitBtn1 = NewControl<QPushButton>(this, "BitBtn1");
    BitBtn2 = NewControl<QPushButton>(this, "BitBtn2");

    StringGrid1 = new StringGrid("StringGrid1", 3, kRows, this);
    StringGrid1->SetFixed(0, 1);
    StringGrid1->SetDefaultRowHeight(Rescaled() ? ByScale(14) : 16);
    const int widths[3] = {29, 50, 49};
    for (int c = 0; c < 3; ++c)
        StringGrid1->setColumnWidth(c, ByScale(widths[c]));
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // In Russian the states are drawn on white, at the left and vertically centred, cut with an
    // ellipsis when they do not fit.
    StringGrid1->SetDrawCellHook([this](QPainter& p, int column, int row, const QRect& rect) {
        // False declines the cell: in English, in the title row and in the number column the hook
        // paints nothing.
        if (English() || row == 0 || (column != 1 && column != 2))
            return false;
        p.fillRect(rect, Qt::white);
        const QString text = p.fontMetrics().elidedText(StringGrid1->Cell(column, row),
                                                        Qt::ElideRight, rect.width());
        p.setPen(StringGrid1->palette().color(QPalette::Text));
        p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        return true;
    });

    PlaceControls(*this, kPlaces);
    // Connected after the combo box is filled, since ComboBox1Change uses LabeledEdit1 and
    // UpDown1, which are created later than the list.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void Packet12_47Form::FormShow() {
    StringGrid1->SetCell(0, 0, "  №");
    StringGrid1->SetCell(1, 0, "   GPS");
    StringGrid1->SetCell(2, 0, "   GLN");
    // Row and satellite number are the same, so all 32 rows are numbered although GLONASS has 24
    // satellites here.
    for (int row = 1; row < kRows; ++row)
        StringGrid1->SetCell(0, row, "  " + QString::number(row));
    main_.SendRequest(main_.Templates.Template12);
    SetControlTexts(*this, kPlaces, English());
}

void Packet12_47Form::ComboBox1Change() {
    // The number goes back to 1 with the new range: a GPS number such as 30 would lie outside the
    // 1 to 24 of GLONASS.
    UpDown1->SetRange(1, ComboBox1->currentIndex() == 1 ? kGlonassCount : kGpsCount, 1);
    LabeledEdit1->setText("1");
}

uint8_t Packet12_47Form::System() const {
    return ComboBox1->currentIndex() == 1 ? 2 : 1;
}

// The cast keeps the low byte, so callers must pass at most 255; use is 1 to allow and 2 to ban.
void Packet12_47Form::SendUse(uint32_t number, uint8_t use) {
    main_.SendRequest(main_.Templates.Template12, {System(), static_cast<uint8_t>(number), use});
}

// An empty field is left empty for typing, while other refused texts are reset to "1". With
// GLONASS chosen, 24 is sent and 25 is refused.
void Packet12_47Form::BitBtn1Click() {
    const QString text = LabeledEdit1->text();
    if (text.isEmpty()) {
        BadInput(kIntegerRequired);
        return;
    }
    if (!AllDigits(text)) {
        BadInput(kIntegerRequired);
        LabeledEdit1->setText("1");
        return;
    }
    const uint32_t number = DigitValue(text);
    const bool gps = System() == 1;
    if (number < 1 || number > uint32_t(gps ? kGpsCount : kGlonassCount)) {
        BadInput(gps ? kRange1To32 : kRange1To24);
        LabeledEdit1->setText("1");
        return;
    }
    SendUse(number, 1);
}

// The digit test comes first and lets an empty text through, which the test after it then catches.
void Packet12_47Form::BitBtn2Click() {
    const QString text = LabeledEdit1->text();
    if (!AllDigits(text)) {
        BadInput(kIntegerRequired);
        return;
    }
    if (text.isEmpty()) {
        StrToIntOrMessage(text); // the conversion's own message; nothing is sent
        return;
    }
    // A ban takes any number the byte holds, also one beyond the system's satellites.
    const uint32_t number = DigitValue(text);
    if (number > 255) {
        BadInput(kRange0To255);
        LabeledEdit1->setText("1");
        return;
    }
    SendUse(number, 2);
}

// Esc bans the satellite instead of reaching the base class. The keys go through click(), so a
// disabled button ignores them.
void Packet12_47Form::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BitBtn1->click();
        return;
    case Qt::Key_Escape:
        BitBtn2->click();
        return;
    default:
        Form::keyPressEvent(e);
    }
}

} // namespace zc
