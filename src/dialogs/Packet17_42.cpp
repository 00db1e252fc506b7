/*
 * Asks for the channel states and sends channel settings, either from the fields or line by line
 * from a text file. SettingData turns the fields into data bytes; Button2Click sends one setting
 * or starts a run over a channel range, in which RangeStep sends and RangeWait schedules the next
 * look at AnswerReceived. A file run is driven by TimerAutoSet: Button3Click opens the file and
 * locks the controls, a tick handles at most one line, and the controls are freed when the run
 * ends. The range runs live in runs_, whose entries the scheduled callbacks refer to.
 */
#include "dialogs/Packet17_42.h"

#include <QFileInfo>
#include <QPainter>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "decoder/tables/ChannelCodes.h"
#include "decoder/tables/ChannelGrid.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "ui/DialogTexts.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The setting fields in their box on the left, the buttons and the file box below it, the grid
// on the right (its size follows the receiver's channel count).
const ControlPlace kPlaces[] = {
    {"GroupBox1", 4, 4, 200, 178, "Запрос", "Status"},
    {"StaticText1", 8, 18, 80, 15, "Каналы", "Channels"},
    {"StaticText2", 8, 37, 28, 15, "От", "From"},
    {"Edit2", 38, 34, 38, 21},
    {"UpDown2", 76, 34, 16, 21},
    {"StaticText3", 102, 37, 28, 15, "До", "To"},
    {"Edit3", 132, 34, 40, 21},
    {"UpDown3", 172, 34, 16, 21},
    {"Label1", 8, 62, 184, 15, "Спутниковая система", "SNS"},
    {"ComboBox1", 8, 78, 120, 21},
    {"LabeledEdit1", 8, 120, 60, 21, "Бортовой номер", "SV number"},
    {"UpDown1", 68, 120, 16, 21},
    {"Label2", 96, 104, 98, 15, "Состояние канала", "Mode"},
    {"ComboBox2", 96, 120, 98, 21},
    {"CheckBox1", 8, 150, 110, 17, "Вставка доплера", "Doppler"},
    {"Edit1", 120, 148, 72, 21},
    {"Button1", 4, 188, 200, 25, "Запрос состояния", "Request status"},
    {"Button2", 4, 217, 200, 25, "Изменить состояние", "Apply status"},
    {"ButtonCopy", 4, 246, 200, 25, "Копировать в буфер", "Copy bufer"},
    {"GroupBox2", 4, 276, 200, 76, "Наведение каналов из файла", "From file"},
    {"SpeedButton1", 8, 20, 23, 22},
    {"Panel1", 36, 20, 156, 22},
    {"Button3", 8, 46, 184, 23, "Установить", "Set"},
};
constexpr int kGridLeft = 210;
constexpr int kGridTop = 4;

// The grid is two groups of six columns side by side, so column c and column c + 6 hold the same
// field; kDesignWidths and kTitles follow that layout.
constexpr int kGroupColumns = 6;
constexpr int kColumns = 12;
// Both halves add up to 252, so without its frame a grid of two groups is 504 wide at design
// scale.
constexpr int kDesignWidths[kColumns] = {28, 63, 34, 31, 42, 54, 28, 62, 33, 32, 43, 54};

struct Title {
    const char* russian;
    const char* english;
};
constexpr Title kTitles[kColumns] = {
    {"№", "№"},         {"Система", "SNS"}, {"Борт.", "SVn"}, {"С/Ш", "SNR"},
    {"Статус", "Mode"}, {"Псевдод.", "PR"}, {"Кан.", "Ch"},   {"Система", "SNS"},
    {"Борт.", "SVn"},   {"С/Ш", "SNR"},     {"Статус", "Mode"}, {"Псевдод.", "PR"},
};

constexpr LanguagePairTable kSatelliteRange = {"Введите число от -128 до 255!",
                                               "Value range is -128 .. 255!"};
constexpr LanguagePairTable kEnterNumber = {"Введите число!", "Enter number!"};
constexpr LanguagePairTable kCannotOpen = {"Нельзя открыть файл!", "Can't open this file!"};
const char kNoAnswer[] = "Процесс уставки каналов из файла был прерван\n из-за отсутствия "
                         "ответного сообщения!!!";

constexpr int kFileTickMs = 500;
constexpr int kQueryAfterRangeMs = 1000;
// The waits for one channel of a range run follow one another, so the looks come 300, 800 and 1800
// ms after sending; the other set gives 200, 500 and 1100 ms.
constexpr int kStagesUpDoppler[3] = {300, 500, 1000};
constexpr int kStagesOther[3] = {200, 300, 600};

// isDigit accepts digits of other scripts as well; the comparison with '9' leaves the ASCII ones.
// An empty text passes.
bool AllDigits(const QString& t) {
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    return true;
}

// Digits with an optional '-' in front (a lone '-' passes and fails the conversion after).
bool IntegerText(const QString& t) {
    // Refused here because AllDigits would accept it. After this, "-5" passes and "5-" does not.
    if (t.isEmpty())
        return false;
    return AllDigits(t.startsWith('-') ? t.mid(1) : t);
}

// A digit string's value; beyond 32 bits it counts as the largest, which every range refuses.
int64_t DigitValue(const QString& digits) {
    // The 64-bit result can exceed INT32_MAX by one and be negated by the callers without
    // overflow. An empty text fails the conversion and so counts as too large.
    bool ok = false;
    const qlonglong v = digits.toLongLong(&ok, 10);
    return ok && v <= INT32_MAX ? v : int64_t(INT32_MAX) + 1;
}

// Digits, at most one '.' neither first nor last, a '-' only in front.
bool DecimalText(const QString& t) {
    // "-2.5" passes; ".5", "5." and "1.2.3" do not. An empty body passes, so a lone "-" is left to
    // the conversion in SettingData.
    const QString body = t.startsWith('-') ? t.mid(1) : t;
    const qsizetype dot = body.indexOf('.');
    if (dot >= 0 && (dot == 0 || dot == body.size() - 1 || body.indexOf('.', dot + 1) >= 0))
        return false;
    for (QChar c : body)
        if (c != '.' && (!c.isDigit() || c.unicode() > '9'))
            return false;
    return true;
}

} // namespace

Packet17_42Form::Packet17_42Form(ComPortModuleForm& main) : Form("Packet17_42Form"), main_(main) {
    GroupBox1 = new GroupBox("GroupBox1", this);
    StaticText1 = NewControl<QLabel>(GroupBox1, "StaticText1");
    StaticText2 = NewControl<QLabel>(GroupBox1, "StaticText2");
    Edit2 = NewControl<QLineEdit>(GroupBox1, "Edit2");
    Edit2->setText("1");
    UpDown2 = new UpDown("UpDown2", Edit2, GroupBox1);
    UpDown2->SetRange(1, 64, 1);
    StaticText3 = NewControl<QLabel>(GroupBox1, "StaticText3");
    Edit3 = NewControl<QLineEdit>(GroupBox1, "Edit3");
    UpDown3 = new UpDown("UpDown3", Edit3, GroupBox1);
    // 0 has a meaning of its own in the upper field: Button2Click then sets the channel in Edit2
    // alone.
    UpDown3->SetRange(0, 64, 0);
    Label1 = NewControl<QLabel>(GroupBox1, "Label1");
    ComboBox1 = NewControl<QComboBox>(GroupBox1, "ComboBox1");
    // Item order equals table order, which SettingData relies on to find the code and
    // ComboBox1Change to find the number range.
    for (const SignalInput& s : kSignalInputs)
        ComboBox1->addItem(QString::fromLatin1(s.item));
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", QString::fromUtf8("Бортовой номер"), GroupBox1);
    LabeledEdit1->setText("1");
    UpDown1 = new UpDown("UpDown1", LabeledEdit1, GroupBox1);
    UpDown1->SetRange(1, 32, 1);
    Label2 = NewControl<QLabel>(GroupBox1, "Label2");
    ComboBox2 = NewControl<QComboBox>(GroupBox1, "ComboBox2");
    ComboBox2->setEditable(true);
    // Typed text stays out of the list, which keeps its two items as modes 0 and 1.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->addItems({QString::fromUtf8("0 - авто"), QString::fromUtf8("1 - ручное")});
    CheckBox1 = NewControl<QCheckBox>(GroupBox1, "CheckBox1");
    Edit1 = NewControl<QLineEdit>(GroupBox1, "Edit1");
    Edit1->setText("0");
    Edit1->hide();

    Button1 = NewControl<QPushButton>(this, "Button1");
    Button2 = NewControl<QPushButton>(this, "Button2");
    ButtonCopy = NewControl<QPushButton>(this, "ButtonCopy");
    GroupBox2 = new GroupBox("GroupBox2", this);
    SpeedButton1 = NewControl<QToolButton>(GroupBox2, "SpeedButton1");
    SpeedButton1->setText("...");
    Panel1 = NewControl<QLabel>(GroupBox2, "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);
    Button3 = NewControl<QPushButton>(GroupBox2, "Button3");
    Button3->setEnabled(false);
    // Button3Click starts the ticks by setting an interval, and an interval of 0 ends them.
    TimerAutoSet = new IntervalTimer("TimerAutoSet", main_.Sched(), this);

    StringGrid1 = new StringGrid("StringGrid1", kColumns, 33, this);
    StringGrid1->SetFixed(0, 1);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->SetDefaultRowHeight(ByScale(15));
    StringGrid1->SetDefaultColWidth(ByScale(50));
    if (!Rescaled())
        for (int c = 0; c < kColumns; ++c)
            StringGrid1->setColumnWidth(c, kDesignWidths[c]);
    // The channel numbers on the button face in both languages, the pseudorange states on white
    // in Russian: centred on one line, cut with an ellipsis.
    StringGrid1->SetDrawCellHook([this](QPainter& p, int column, int row, const QRect& rect) {
        const bool number = column == 0 || column == kGroupColumns;
        // Columns 5 and 11 are the pseudorange columns of the two groups. The number columns are
        // painted in the title row too, the states below it only.
        const bool state = !English() && row > 0 && (column == 5 || column == 11);
        if (!number && !state)
            return false;
        p.fillRect(rect, number ? StringGrid1->palette().color(QPalette::Button) : Qt::white);
        const QString text = p.fontMetrics().elidedText(StringGrid1->Cell(column, row),
                                                        Qt::ElideRight, rect.width());
        p.setPen(StringGrid1->palette().color(QPalette::Text));
        p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
        return true;
    });

    PlaceControls(*this, kPlaces);
    StringGrid1->move(ByScale(kGridLeft), ByScale(kGridTop));
    GroupBox2->hide();
    ButtonCopy->hide();

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // activated reports the user's choices and not setCurrentIndex calls, so code can change the
    // item without resetting the satellite number.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(ButtonCopy, &QPushButton::clicked, this, [this] { ButtonCopyClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(TimerAutoSet, &IntervalTimer::timeout, this, [this] { TimerAutoSetTimer(); });
}

// The scheduled callbacks hold this and an iterator into runs_, so a pending task must be
// cancelled before the members go. A run has at most one task waiting, and its task field is
// overwritten with the latest.
Packet17_42Form::~Packet17_42Form() {
    // The program ends: so do the runs.
    for (const RangeRun& r : runs_)
        main_.Sched().cancel(r.task);
}

void Packet17_42Form::FormShow() {
    const bool english = English();
    SetControlTexts(*this, kPlaces, english);
    LabeledEdit1->SetLabel(QString::fromUtf8(english ? "SV number" : "Бортовой номер"));
    ComboBox2->clear();
    if (english)
        ComboBox2->addItems({"0 - auto", "1 - manual"});
    else
        ComboBox2->addItems({QString::fromUtf8("0 - авто"), QString::fromUtf8("1 - ручное")});
    ComboBox2->setCurrentIndex(0);
    for (int c = 0; c < kColumns; ++c)
        StringGrid1->SetCell(c, 0, QString::fromUtf8(english ? kTitles[c].english : kTitles[c].russian));

    GroupBox2->hide();
    ButtonCopy->hide();
    if (main_.Mode.ServiceMode) {
        GroupBox2->show();
        ButtonCopy->show();
    }
    {
        // Item 0 is chosen without signals; the label and the number range that belong to it are
        // set directly in this method.
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    // The number is saved across SetRange so that the one entered before survives a new showing.
    const QString satellite = LabeledEdit1->text();
    UpDown1->SetRange(1, 32, 1);
    LabeledEdit1->setText(satellite);
    // A showing ends up in manual mode; this replaces the item 0 chosen after the list was filled.
    ComboBox2->setCurrentIndex(1);
    CheckBox1->setChecked(false);
    Edit1->hide();
    SendQuery();
    // Comes after the service controls are shown or hidden, because LayOutGrid sizes the window by
    // childrenRect, which leaves out hidden children.
    LayOutGrid();
}

// Fits the grid to the receiver's channel count, with one group of columns or two, and then the
// window to the grid.
void Packet17_42Form::LayOutGrid() {
    const ChannelGridShape shape = ChannelGridShapeFor(main_.Data.ChannelCount);
    StringGrid& g = *StringGrid1;
    g.SetRowCount(shape.rows);
    if (!Rescaled())
        g.setRowHeight(0, 17);
    const int h = g.DefaultRowHeight();
    // Columns beyond the shown ones are not removed; they fall outside the grid's width, and its
    // scroll bars are off.
    const int shown = shape.bothGroups ? kColumns : kGroupColumns;
    int gridWidth = 2 * g.frameWidth();
    for (int c = 0; c < shown; ++c)
        gridWidth += g.columnWidth(c);
    g.resize(gridWidth, ChannelGridHeight(shape, h));
    RowsPerGroup = shape.rowsPerGroup;
    // The window grows to its contents (a grid of many channels); it keeps its own size where
    // the contents fit.
    const QRect content = childrenRect();
    const int margin = ByScale(4);
    // QRect::right() and bottom() give the last pixel inside the rectangle, hence the + 1.
    const int right = content.right() + 1, bottom = content.bottom() + 1;
    resize(right > width() ? right + margin : width(), bottom > height() ? bottom + margin : height());
}

void Packet17_42Form::SendQuery() {
    main_.SendRequest(main_.Templates.Template17);
}

void Packet17_42Form::Button1Click() {
    SendQuery();
}

// Builds the data bytes of one setting from the fields: channel, signal code, satellite and mode,
// and with the Doppler box ticked four bytes of a float. Channel 5 with satellite -7 in manual
// mode gives 04, the code, F9 and 01. The first field that fails ends it without a result. With
// messages false it shows no message and changes no field, which lets a running range call it
// unattended.
std::optional<std::vector<uint8_t>> Packet17_42Form::SettingData(int channel, bool messages) {
    auto bad = [&](const LanguagePairTable& pair) {
        if (messages)
            BadInput(pair);
    };
    std::vector<uint8_t> data(4);
    // Channels count from 1 in the fields and from 0 on the wire; the limits in Button2Click keep
    // this within 0 to 254.
    data[0] = static_cast<uint8_t>(channel - 1);
    const int item = ComboBox1->currentIndex();
    data[1] = kSignalInputs[item >= 0 && item < int(kSignalInputs.size()) ? item : 0].code;

    const QString satellite = LabeledEdit1->text();
    if (!IntegerText(satellite)) {
        bad(kIntegerRequired);
        return std::nullopt;
    }
    // IntegerText lets a lone "-" through. The conversion is called for its message, and its
    // result is not used.
    if (satellite == "-") {
        if (messages)
            StrToIntOrMessage(satellite);
        return std::nullopt;
    }
    const bool negative = satellite.startsWith('-');
    const int64_t magnitude = DigitValue(negative ? satellite.mid(1) : satellite);
    const int64_t value = negative ? -magnitude : magnitude;
    // The range joins the signed and the unsigned byte values, so -1 and 255 both become FF.
    if (value < -128 || value > 255) {
        bad(kSatelliteRange);
        return std::nullopt;
    }
    data[2] = static_cast<uint8_t>(value);

    // Typed text that is no item keeps the mode byte of the previous setting.
    const int mode = ComboBox2->findText(ComboBox2->currentText());
    const auto& t = main_.Templates.Template17;
    // Index 5 is the fourth data byte, behind two leading bytes; a template too short to have it
    // gives 0.
    data[3] = mode == 0 ? 0 : mode == 1 ? 1 : (t.size() > 5 ? t[5] : 0);

    if (CheckBox1->isChecked()) {
        const QString text = Edit1->text();
        if (text.isEmpty()) {
            bad(kEnterNumber);
            if (messages)
                Edit1->setText("0");
            return std::nullopt;
        }
        if (!DecimalText(text)) {
            bad(kEnterNumber);
            return std::nullopt;
        }
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok) {
            if (messages)
                StrToFloatOrMessage(text);
            return std::nullopt;
        }
        // Written as a negated <= so that a NaN would be refused as well.
        if (!(std::fabs(v) <= 3.4e38)) {
            bad(kRangeF32);
            return std::nullopt;
        }
        const float f = static_cast<float>(v);
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        // Shifting puts the low byte first whatever the host's byte order: 1.0 is 0x3F800000 and
        // goes out as 00 00 80 3F.
        for (int k = 0; k < 4; ++k)
            data.push_back(static_cast<uint8_t>(bits >> (8 * k)));
    }
    return data;
}

// Sets one channel at once or starts a run over several. An upper field of 0, or one equal to the
// lower, means a single channel; an upper value below the lower runs downwards, so 5 to 2 sets 5,
// 4, 3 and 2.
void Packet17_42Form::Button2Click() {
    const QString from = Edit2->text();
    if (from.isEmpty() || !AllDigits(from)) {
        BadInput(kIntegerRequired);
        return;
    }
    const int64_t first = DigitValue(from);
    if (first < 1 || first > 255) {
        BadInput(kRange1To255);
        Edit2->setText("1");
        return;
    }
    const QString to = Edit3->text();
    if (to.isEmpty() || !AllDigits(to)) {
        BadInput(kIntegerRequired);
        return;
    }
    const int64_t last = DigitValue(to);
    if (last > 255) {
        BadInput(kRange1To255);
        Edit3->setText("0");
        return;
    }
    // The setting's own checks run before a range too, so a bad field stops it at once.
    const std::optional<std::vector<uint8_t>> data = SettingData(int(first), true);
    if (!data)
        return;
    // Stored after the checks, so refused input leaves the previous limits alone.
    ChannelFrom = int32_t(first);
    ChannelTo = int32_t(last);
    if (ChannelTo == 0 || ChannelTo == ChannelFrom) {
        main_.SendRequest(main_.Templates.Template17, *data);
        return;
    }
    runs_.push_back({ChannelFrom, ChannelFrom < ChannelTo ? 1 : -1});
    // The callbacks keep this iterator, so runs_ has to be a container whose iterators survive
    // adding and erasing other runs.
    RangeStep(std::prev(runs_.end()));
}

// Sends the setting for the run's next channel and starts the wait for its answer; past the last
// channel it schedules a closing state query. The fields are read again for each channel, so edits
// made during a run apply to the channels still to come.
void Packet17_42Form::RangeStep(RunIt run) {
    const bool past = run->step > 0 ? run->channel > ChannelTo : run->channel < ChannelTo;
    if (past) {
        run->task = main_.Sched().after(kQueryAfterRangeMs, [this, run] {
            // The run ends here, and its iterator must not be used after this line.
            runs_.erase(run);
            SendQuery();
        });
        return;
    }
    const int channel = run->channel;
    // Advanced before the fields are read, so a skipped channel still moves the run towards its
    // end and the recursion stops.
    run->channel += run->step;
    // Cleared before sending, so that a 1 left from the previous channel does not end this wait
    // early.
    AnswerReceived = 0;
    const std::optional<std::vector<uint8_t>> data = SettingData(channel, false);
    if (!data) { // the fields no longer pass: this channel is skipped
        RangeStep(run);
        return;
    }
    // Four bytes are the plain setting; more of them mean that the Doppler value is attached,
    // which selects the longer waits for a rising run.
    run->doppler = data->size() > 4;
    main_.SendRequest(main_.Templates.Template17, *data);
    run->stage = 0;
    RangeWait(run);
}

// Looks at AnswerReceived after the stage's delay and goes on to the next channel once a look
// finds it set. The third look goes on in any case, so a silent receiver slows the run without
// stopping it, and the channel is not sent again.
void Packet17_42Form::RangeWait(RunIt run) {
    const int* stages = run->step > 0 && run->doppler ? kStagesUpDoppler : kStagesOther;
    run->task = main_.Sched().after(stages[run->stage], [this, run] {
        if (AnswerReceived == 1 || run->stage == 2) {
            RangeStep(run);
            return;
        }
        ++run->stage;
        RangeWait(run);
    });
}

// Sets the number range, its starting value and the label for the chosen signal. The lists hold
// positions in kSignalInputs, so a change in that table's order has to be carried over here.
// Positions in neither list, apart from 3, get the range 1 to 52.
void Packet17_42Form::ComboBox1Change() {
    static constexpr int kGps[] = {0, 16, 19, 20, 21, 22, 23, 24};
    static constexpr int kGlonass[] = {1, 2, 4, 5, 13, 14, 15, 17, 18};
    const int item = ComboBox1->currentIndex();
    const bool english = English();
    const char* svEnglish = "SV number";
    const char* svRussian = "Бортовой номер";
    if (std::find(std::begin(kGps), std::end(kGps), item) != std::end(kGps)) {
        UpDown1->SetRange(1, 32, 1);
        LabeledEdit1->setText("1");
    } else if (std::find(std::begin(kGlonass), std::end(kGlonass), item) != std::end(kGlonass)) {
        // These signals are chosen by a frequency number that may be negative, hence the other
        // label as well.
        UpDown1->SetRange(-7, 32, 1);
        LabeledEdit1->setText("1");
        svEnglish = "Freq number";
        svRussian = "Литера";
    } else if (item == 3) {
        UpDown1->SetRange(120, 138, 120);
        LabeledEdit1->setText("120");
    } else {
        UpDown1->SetRange(1, 52, 1);
        LabeledEdit1->setText("1");
    }
    LabeledEdit1->SetLabel(QString::fromUtf8(english ? svEnglish : svRussian));
}

void Packet17_42Form::CheckBox1Click() {
    // The text stays in the hidden field and counts again once the box is ticked.
    Edit1->setVisible(CheckBox1->isChecked());
}

void Packet17_42Form::ButtonCopyClick() {
    const QImage picture = StringGrid1->grab().toImage();
    if (!CopyImageToClipboard(picture))
        TheMessages().show("Error!", QString::fromUtf8("Нельзя скопировать изображение в буфер!"),
                           MsgIcon::Warning);
}

void Packet17_42Form::SpeedButton1Click() {
    const QString path =
        AskOpenFileName(this, main_.Mode.StartDirectory, "(.txt) (*.txt);;all files  (*.*)");
    filePath_ = path;
    // Cancelling the choice also forgets the file picked before, which locks Button3.
    if (path.isEmpty()) {
        Button3->setEnabled(false);
        Panel1->clear();
        Panel1->setToolTip({});
        return;
    }
    Panel1->setText(QFileInfo(path).fileName());
    Panel1->setToolTip(path);
    Button3->setEnabled(true);
}

// Opens the chosen file and hands over to TimerAutoSetTimer, which reads a line per 500 ms tick.
// The file stays open between the ticks, and the code that ends the run closes it.
void Packet17_42Form::Button3Click() {
    file_.setFileName(filePath_);
    if (filePath_.isEmpty() || !file_.open(QIODevice::ReadOnly | QIODevice::Text)) {
        BadInput(kCannotOpen);
        return;
    }
    // Locked for the run so that no field setting or second file run is started between the lines.
    SetRunControlsEnabled(false);
    UnansweredCount = 0;
    TimerAutoSet->setInterval(kFileTickMs);
}

namespace {

// A line of the channel-setting file: four integers (channel, code, satellite or letter, mode)
// behind a leading digit, each within its byte; anything after the fourth is ignored.
std::optional<std::array<uint8_t, 4>> FileSetting(const QString& line) {
    // Headings and blank lines are refused by their first character. So is a line that begins with
    // a space, since this test comes before the splitting.
    if (line.isEmpty() || !line[0].isDigit() || line[0].unicode() > '9')
        return std::nullopt;
    const QStringList words = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    if (words.size() < 4)
        return std::nullopt;
    static constexpr int kMin[4] = {1, 0, -128, 0};
    static constexpr int kMax[4] = {255, 255, 255, 255};
    std::array<uint8_t, 4> data{};
    for (int k = 0; k < 4; ++k) {
        const QString& w = words[k];
        if (!IntegerText(w) || w == "-")
            return std::nullopt;
        const bool negative = w.startsWith('-');
        const int64_t magnitude = DigitValue(negative ? w.mid(1) : w);
        const int64_t v = negative ? -magnitude : magnitude;
        if (v < kMin[k] || v > kMax[k])
            return std::nullopt;
        // "5 1 -7 1 note" gives 04 01 F9 01: the channel is lowered by one as in SettingData, and
        // the other values are stored as bytes unchanged.
        data[k] = static_cast<uint8_t>(k == 0 ? v - 1 : v);
    }
    return data;
}

} // namespace

void Packet17_42Form::TimerAutoSetTimer() {
    // Each line sent adds one to UnansweredCount, and a count of 3 stops the run at the following
    // tick. Testing it before the end of the file lets the message appear even when no lines are
    // left.
    if (UnansweredCount >= 3) {
        // The timer is stopped first, so no further tick comes while the message is shown.
        TimerAutoSet->setInterval(0);
        UnansweredCount = 0;
        file_.close();
        TheMessages().show("Error", QString::fromUtf8(kNoAnswer), MsgIcon::Error);
        RestoreControls();
        return;
    }
    if (file_.atEnd()) {
        EndFileRun();
        return;
    }
    const QByteArray raw = file_.readLine();
    // A blank line still carries its line end, so an empty result with an error set is a failed
    // read; it ends the run as the end of the file does.
    if (raw.isEmpty() && file_.error() != QFileDevice::NoError) {
        EndFileRun();
        return;
    }
    QString line = QString::fromLatin1(raw);
    // Takes off whatever line end is left; the last line of a file may have none.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // A line that is no setting uses up its tick, sends nothing and leaves the count alone.
    if (const auto data = FileSetting(line)) {
        main_.SendRequest(main_.Templates.Template17, *data);
        ++UnansweredCount;
    }
}

// Ends a run without a message, after the last line or a failed read.
void Packet17_42Form::EndFileRun() {
    TimerAutoSet->setInterval(0);
    file_.close();
    RestoreControls();
}

// Locks or frees the controls that send. Button3 also needs a chosen file, which the name shown in
// Panel1 stands for.
void Packet17_42Form::SetRunControlsEnabled(bool on) {
    GroupBox1->setEnabled(on);
    GroupBox2->setEnabled(on);
    Button1->setEnabled(on);
    Button2->setEnabled(on);
    Button3->setEnabled(on && !Panel1->text().isEmpty());
}

void Packet17_42Form::RestoreControls() {
    SetRunControlsEnabled(true);
}

} // namespace zc
