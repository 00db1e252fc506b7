/*
 * Shows the direction and level of 32 lines in a 33 by 3 grid and sets one line at a time. The
 * query and the setting use the same template: without data it asks, with four data bytes it sets.
 * ShowGpioState turns the two words of an answer into cell texts, which DrawCell then paints. The
 * poll takes a path of its own: CheckBox1Click starts TimerGPIO and locks the manual controls, and
 * each tick writes a ready frame straight to the port.
 */
#include "service/PacketEA_DA.h"

#include <QPainter>

#include <array>

#include "core/CPModuleMainForm.h"
#include "core/KeyFilter.h"
#include "ui/Layout.h"

namespace zc {

namespace {

constexpr int kLines = 32;
constexpr int kCell = 20;
// 33 cells of 20 pixels and their lines.
constexpr int kGridWidth = (kLines + 1) * (kCell + 1) + 3, kGridHeight = 3 * (kCell + 1) + 3;

// Design pixels. The lower controls hang from kGridHeight, which is 3 * 21 + 3 = 66, so GroupBox2
// starts at 104 and Button1 at 168; a change of kCell moves them along.
const ControlPlace kPlaces[] = {
    {"GroupBox1", 6, 4, kGridWidth + 16, kGridHeight + 28, "Значение GPIO"},
    {"StringGrid1", 8, 20, kGridWidth, kGridHeight},
    {"GroupBox2", 6, kGridHeight + 38, 400, 96, "Установить"},
    {"Label2", 10, 22, 80, 13, "Номер GPIO"},
    {"ComboBox1", 10, 40, 80, 21},
    {"RadioGroup1", 100, 14, 140, 74},
    {"RadioGroup2", 250, 14, 140, 74, "Значение "},
    {"Button2", 420, kGridHeight + 46, 100, 25, "Запросить"},
    {"Button1", 420, kGridHeight + 102, 100, 25, "Установить"},
    {"CheckBox1", 540, kGridHeight + 46, 80, 17, "Периодич"},
    {"Label1", 540, kGridHeight + 70, 70, 13, "Темп перед"},
    {"MaskEdit1", 540, kGridHeight + 86, 40, 21},
    {"UpDown1", 580, kGridHeight + 86, 16, 21},
};
// With kGridWidth = 33 * 21 + 3 = 696 this gives 724 x 208, which leaves 8 pixels under GroupBox2
// (104 + 96 = 200).
constexpr int kClientWidth = kGridWidth + 28, kClientHeight = kGridHeight + 142;

// A whole frame with its opening 0x10, the id, no data and the closing 0x10 0x03, because
// WritePort gets it without SendRequest.
constexpr uint8_t kQuery[] = {0x10, 0xDA, 0x10, 0x03};
constexpr int kSecond = 1000, kLongestPeriod = 255;
constexpr QColor kGreyText{128, 128, 128};

// Rows and columns past the first: the column of line i.
constexpr int ColumnOfLine(int line) {
    return kLines - line;
}

} // namespace

PacketEA_DAForm::PacketEA_DAForm(ComPortModuleForm& main) : Form("PacketEA_DAForm"), main_(main) {
    setFont(FormFont(1.0)); // the window keeps its design pixels at every scale
    GroupBox1 = new GroupBox("GroupBox1", this);
    StringGrid1 = new StringGrid("StringGrid1", kLines + 1, 3, GroupBox1);
    StringGrid1->SetDefaultRowHeight(kCell);
    StringGrid1->SetDefaultColWidth(kCell);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setBold(true);
    courier.setPointSize(10);
    StringGrid1->setFont(courier);
    StringGrid1->SetCell(0, 0, QString::fromUtf8("№"));
    StringGrid1->SetCell(0, 1, "IO");
    StringGrid1->SetCell(0, 2, "V");
    for (int line = 0; line < kLines; ++line)
        StringGrid1->SetCell(ColumnOfLine(line), 0, QString::number(line));
    // The hook paints from the grid's stored texts, so SetCell stays the one way to change what a
    // cell shows.
    StringGrid1->SetDrawCellHook(
        [this](QPainter& p, int column, int row, const QRect& rect) {
            return DrawCell(p, column, row, rect);
        });

    GroupBox2 = new GroupBox("GroupBox2", this);
    Label2 = NewControl<QLabel>(GroupBox2, "Label2");
    ComboBox1 = NewControl<QComboBox>(GroupBox2, "ComboBox1");
    for (int line = 0; line < kLines; ++line)
        ComboBox1->addItem(QString::number(line));
    RadioGroup1 = new RadioGroup("RadioGroup1", GroupBox2);
    RadioGroup1->SetItems({QString::fromUtf8("Вход/Input"), QString::fromUtf8("Выход/Output")});
    RadioGroup1->SetItemIndex(0);
    RadioGroup2 = new RadioGroup("RadioGroup2", GroupBox2);
    RadioGroup2->SetItems({"0", "1"});
    RadioGroup2->SetItemIndex(0);
    Button2 = NewControl<QPushButton>(this, "Button2");
    Button1 = NewControl<QPushButton>(this, "Button1");

    CheckBox1 = NewControl<QCheckBox>(this, "CheckBox1");
    Label1 = NewControl<QLabel>(this, "Label1");
    MaskEdit1 = NewControl<QLineEdit>(this, "MaskEdit1");
    MaskEdit1->setText("1");
    FilterKeys(MaskEdit1, 1);
    UpDown1 = new UpDown("UpDown1", MaskEdit1, this);
    UpDown1->SetRange(1, kLongestPeriod, 1);
    TimerGPIO = new IntervalTimer("TimerGPIO", main.Sched(), this);
    PlaceControlsAtDesignSize(*this, kPlaces);
    resize(kClientWidth, kClientHeight);
    // Hidden and disabled, so the user cannot start the poll; its signals are connected all the
    // same.
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, Label1, MaskEdit1, UpDown1}) {
        w->hide();
        w->setEnabled(false);
    }

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // clicked comes from a click and not from setChecked, so checking the box in code does not
    // start the timer.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(TimerGPIO, &IntervalTimer::timeout, this, [this] { TimerGPIOTimer(); });
}

bool PacketEA_DAForm::DrawCell(QPainter& p, int column, int row, const QRect& rect) {
    p.fillRect(rect, row == 0 || column == 0 ? palette().color(QPalette::Button) : Qt::white);
    p.setPen(Qt::black);
    p.drawText(rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               StringGrid1->Cell(column, row));
    return true;
}

void PacketEA_DAForm::Button2Click() {
    main_.SendRequest(main_.Templates.TemplateDA);
}

void PacketEA_DAForm::Button1Click() {
    // The items are the plain numbers 0 to 31, so the text converts directly and fits a byte.
    const auto line = static_cast<uint8_t>(ComboBox1->currentText().toInt());
    const std::array<uint8_t, 4> data = {line, static_cast<uint8_t>(RadioGroup1->ItemIndex()),
                                         static_cast<uint8_t>(RadioGroup2->ItemIndex()), 0};
    main_.SendRequest(main_.Templates.TemplateDA, data);
}

void PacketEA_DAForm::CheckBox1Click() {
    const bool polling = CheckBox1->isChecked();
    if (polling) {
        bool ok = false;
        const int n = MaskEdit1->text().toInt(&ok);
        // Text that is no number, or a number below 1, gives 1 second; 300 gives 255, so the timer
        // gets 1000 to 255000.
        const int period = !ok || n < 1 ? 1 : n > kLongestPeriod ? kLongestPeriod : n;
        TimerGPIO->start(period * kSecond);
    } else {
        TimerGPIO->stop();
    }
    // While the poll runs, the manual query and setting are locked; clearing the box releases
    // them.
    GroupBox2->setEnabled(!polling);
    QPalette pal = GroupBox2->palette();
    pal.setColor(QPalette::WindowText, polling ? kGreyText : QColor(Qt::black));
    GroupBox2->setPalette(pal);
    Button2->setEnabled(!polling);
    Button1->setEnabled(!polling);
}

void PacketEA_DAForm::TimerGPIOTimer() {
    // Written as it stands: the poll never carries the CRC block.
    main_.WritePort(kQuery, sizeof kQuery);
}

void PacketEA_DAForm::FormClose() {
    // Without this a running poll would go on writing to the port after the dialog is closed.
    TimerGPIO->stop();
}

void PacketEA_DAForm::ShowGpioState(uint32_t directions, uint32_t levels) {
    for (int line = 0; line < kLines; ++line) {
        const int c = ColumnOfLine(line);
        StringGrid1->SetCell(c, 1, (directions >> line) & 1 ? "O" : "I");
        StringGrid1->SetCell(c, 2, (levels >> line) & 1 ? "1" : "0");
    }
}

} // namespace zc
