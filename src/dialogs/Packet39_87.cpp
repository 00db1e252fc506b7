/*
 * Shows the receiver's channels in a grid of two column groups and spells out a status word in a
 * pop-up. The constructor builds the rate controls, the grid and the hidden pop-up, and ties the
 * controls to a PeriodicRequest. Each showing sets the language and lays the grid out for the main
 * form's channel count. Mouse moves arrive through an event filter on the grid's viewport, and the
 * position they leave in mouseX_ and mouseY_ is where a later cell selection opens the pop-up.
 */
#include "dialogs/Packet39_87.h"

#include <QMouseEvent>

#include "core/CPModuleMainForm.h"
#include "dialogs/ChannelDialogs.h"
#include "ui/DialogTexts.h"

namespace zc {

namespace {

// The request controls in a box above the grid.
const ControlPlace kPlaces[] = {
    {"GroupBox1", 10, 4, 340, 42},
    {"Button1", 8, 10, 90, 25, "Однократ.", "Single Update"},
    {"CheckBox2", 106, 14, 90, 17, "Периодич.", "AutoUpdate"},
    {"Label1", 200, 16, 76, 15, "Темп выдачи", "Update Rate"},
    {"MaskEdit1", 278, 12, 40, 21},
    {"UpDown1", 318, 12, 16, 21},
};
constexpr int kGridLeft = 10, kGridTop = 52, kMargin = 4;

constexpr int kGroupColumns = 9;
// Counted from 0 within the first group: the column titled Status, just after Mode.
constexpr int kStatusColumn = 5;
// Indexed by grid column, so entry c + 9 belongs to the same title as entry c: PR is 62 wide at 6
// and 64 at 15.
constexpr int kWidths[2 * kGroupColumns] = {25, 63, 43, 29, 41, 38, 62, 46, 55,
                                            26, 64, 43, 32, 41, 40, 64, 47, 55};
constexpr GridTitle kTitles[kGroupColumns] = {
    {"Кан", "Ch"},       {"Система", "SNS"}, {"Л/Ном", "SVn/Fn"}, {"С/Ш", "SNR"},
    {"Статус", "Mode"},  {"Сост.", "Status"}, {"Дальность", "PR"}, {"Доплер", "PD"},
    {"Призн. д.", "reserved"},
};
constexpr LanguagePairTable kRateRange = {"Введите число от 1 до 255!", "Value range is 1 .. 255!"};

// The index is the bit number, bit 0 being the lowest, so the order must stay as it is.
constexpr const char* kBitTexts[16] = {
    "SN",        "meas",       "smooth range", "phase",         "time",
    "synchro bit", "strob",    "reserve",      "eph data",      "alm data",
    "pcode data", "GLN-M",     "in solution",  "use solution",  "reserve",
    "RAIM block",
};
constexpr int kSignWidth = 160, kSignHeight = 270;

// One to four hexadecimal digits, or none.
std::optional<uint16_t> StatusWord(const QString& text) {
    // The limit of four digits is what keeps the sum below within 16 bits.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    uint16_t v = 0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        if (d < 0)
            return std::nullopt;
        // "1A3" runs through 1, then 1 * 16 + 10 = 26, then 26 * 16 + 3 = 419, which is 0x1A3.
        v = uint16_t(v * 16 + d);
    }
    return v;
}

} // namespace

// Gives 18 lines: a heading, one line per bit from bit 0 up, and an empty one. For the word 5 the
// first bit lines are " 00 = 1 - SN", " 01 = 0 - meas" and " 02 = 1 - smooth range".
QStringList StatusBitLines(uint16_t word) {
    QStringList lines{"bit = val - descr"};
    for (int n = 0; n < 16; ++n)
        lines << QString(" %1 = %2 - %3")
                     .arg(n, 2, 10, QLatin1Char('0'))
                     .arg((word >> n) & 1)
                     .arg(QLatin1String(kBitTexts[n]));
    lines << QString();
    return lines;
}

Packet39_87Form::Packet39_87Form(ComPortModuleForm& main) : Form("Packet39_87Form"), main_(main) {
    GroupBox1 = new GroupBox("GroupBox1", this);
    const ChannelRateControls c = NewChannelRateControls(GroupBox1, "CheckBox2", 10000);
    Button1 = c.single;
    CheckBox2 = c.box;
    Label1 = c.label;
    MaskEdit1 = c.rate;
    UpDown1 = c.upDown;

    StringGrid1 = NewChannelGrid(*this, this, {kGroupColumns, kWidths, 17, 15});
    StringGrid1->move(ByScale(kGridLeft), ByScale(kGridTop));
    StringGrid1->SetCellSelection(true);
    // Without tracking, Qt reports moves only while a button is held, and the pop-up would open at
    // an outdated position.
    StringGrid1->viewport()->setMouseTracking(true);
    StringGrid1->viewport()->installEventFilter(this);
    // Doppler right-aligned; mode and data flag centred.
    SetChannelCellDrawing(*StringGrid1, {{0, 9}, {7, 16}, {4, 8, 13, 17}});
    connect(StringGrid1, &StringGrid::SelectCell, this,
            [this](int column, int row) { StringGrid1SelectCell(column, row); });

    // On the form over the grid, so that a short grid does not clip it; it takes its size when
    // it opens.
    mSign = new QPlainTextEdit(this);
    mSign->setObjectName("mSign");
    mSign->setReadOnly(true);
    mSign->setLineWrapMode(QPlainTextEdit::NoWrap);
    mSign->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mSign->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mSign->setGeometry(0, 0, 1, 1);
    mSign->hide();

    PlaceControls(*this, kPlaces);
    // Unticking sends P(0) and clears SingleAnswerWanted; ticking leaves it.
    Periodic = new PeriodicRequest(*this, SingleAnswerWanted, {Button1, CheckBox2, MaskEdit1},
                                   {.clearSingleOnUntick = true, .leadingNumberRate = true,
                                    .rangeMessage = &kRateRange});
}

void Packet39_87Form::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    SetChannelGridTitles(*StringGrid1, kTitles, english);
    SingleAnswerWanted = 0;
    RowsPerGroup =
        LayOutChannelGrid(*StringGrid1, main_.Data.ChannelCount, kGroupColumns, true).rowsPerGroup;
    // Comes last because the window's size depends on the grid as laid out above.
    FitToContents(*this, ByScale(kMargin));
}

bool Packet39_87Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseMove) {
        // The event's position is relative to the viewport, while the pop-up is placed in the
        // grid's own pixels.
        const QPoint p = StringGrid1->viewport()->mapTo(
            StringGrid1, static_cast<QMouseEvent*>(event)->position().toPoint());
        StringGrid1MouseMove(p.x(), p.y());
    }
    return Form::eventFilter(watched, event);
}

void Packet39_87Form::StringGrid1MouseMove(int x, int y) {
    // The distance is taken from the previous move, so a jitter of one pixel keeps the pop-up
    // open: from (100, 50) a move to (101, 51) leaves it, one to (102, 50) hides it.
    if (std::abs(x - mouseX_) >= 2 || std::abs(y - mouseY_) >= 2)
        mSign->hide();
    mouseX_ = x;
    mouseY_ = y;
}

void Packet39_87Form::StringGrid1SelectCell(int column, int row) {
    if (column != kStatusColumn) {
        mSign->hide();
        return;
    }
    // A status cell that holds no status word (the blank of a connection start) opens nothing.
    const QString text = StringGrid1->Cell(column, row);
    const std::optional<uint16_t> word = StatusWord(text);
    // Only the exact text "0" is skipped here; "0000" is also zero but does open the pop-up.
    if (!word || text == "0")
        return;
    mSign->setPlainText(StatusBitLines(*word).join('\n'));
    const int h = ByScale(kSignHeight);
    // Moves the pop-up up when it would pass the grid's lower edge. Unscaled, with a grid 400 high
    // and the pointer at 200, 200 + 270 exceeds 400, so the top becomes 400 - 270 - 3 = 127.
    const int top = mouseY_ + h > StringGrid1->height() ? StringGrid1->height() - h - 3 : mouseY_;
    // The pop-up is a child of the form, so the grid's position is added to the pointer's; the 20
    // pixels keep it clear of the pointer.
    mSign->setGeometry(QRect(StringGrid1->pos() + QPoint(mouseX_ + 20, top),
                             QSize(ByScale(kSignWidth), h)));
    mSign->show();
    mSign->raise();
}

} // namespace zc
