// The main window's controls as designed, and its layout by language, protocol and mode.
#include "core/MainLayout.h"
#include "ui/Texts.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStyle>

#include <cmath>

#include "core/CPModuleMainForm.h"
#include "core/Settings.h"
#include "ui/GroupBox.h"

namespace zc {

namespace {

enum class ButtonPicture { Abort, Retry };

// The pictures of the two buttons with pictures, drawn here: the desktop's icon theme is looked
// up on disk, which would cost the main window's first showing more than its controls.
QIcon ButtonIcon(ButtonPicture kind) {
    // The icons are built once per kind, on the first call that asks for them, and later calls
    // return a copy that shares the same pictures. An icon counts as built when it holds at least
    // one pixmap, so both sizes are added before the function returns.
    static QIcon icons[2];
    QIcon& icon = icons[kind == ButtonPicture::Abort ? 0 : 1];
    if (!icon.isNull())
        return icon;
    // All coordinates below are on a 16 by 16 grid. The painter's scale is 1 for the small picture
    // and 2 for the large one, so the point (12, 4) lands on pixel (24, 8) of the 32 pixel picture
    // and pen widths double too.
    for (const int size : {16, 32}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        if (kind == ButtonPicture::Abort) {
            p.setPen(QPen(QColor(192, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
        } else {
            const QColor green(0, 128, 0);
            p.setPen(QPen(green, 2, Qt::SolidLine, Qt::FlatCap));
            // drawArc counts in sixteenths of a degree, with zero at three o'clock and positive
            // spans running anticlockwise. The arc goes from the top through left and bottom to
            // the right, which leaves the upper right quarter open for the arrow head.
            p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16); // from the top, anticlockwise
            p.setPen(Qt::NoPen);
            p.setBrush(green);
            // The arc has centre (8, 8) and radius 5, so it starts at (8, 3). The head's upright
            // edge sits just beside that point and its tip at x 12.5 points clockwise, into the
            // open quarter.
            const QPointF head[] = {{8.5, 0.5}, {8.5, 6.5}, {12.5, 3.5}}; // at the arc's start
            p.drawPolygon(head, 3);
        }
        // The painter is ended by hand because it would otherwise still be active on the pixmap
        // while the icon takes its copy.
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

// A state picture of the technological group. Both are hidden until an answer shows them, so
// the picture is read at the first showing rather than before the window's.
class StatePicture : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The null test makes the picture load once. It is scaled to the label's size at that moment,
    // so the label must have its geometry before it is first shown, and a later resize does not
    // scale the picture again.
    void showEvent(QShowEvent* e) override {
        if (pixmap().isNull())
            setPixmap(QPixmap(":/STATEON.png")
                          .scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        QLabel::showEvent(e);
    }
};

}  // namespace

// In these tables the two flags are Present and EnabledWhenRestricted, and the last value is
// ListIndex. The zeros there are only placeholders: FillList writes the real item index, which is
// why the tables are not const.
RequestListEntry BinrRequestRows[6] = {
    {"Запрос на тест РПУ (11->43)", "Receiver Test (11->43)", 1, 1, 0},
    {"Запрос версии ПМО (1B->70)", "Software Revision (1B->70)", 1, 1, 0},
    {"Контроль наличия связи (26->54)", "Connection Test (26->54)", 1, 1, 0},
    {"Параметры сис. координат (A2->A3)", "Datum (A2->A3)", 1, 1, 0},
    {"Режим работы BINR (B2->C2)", "BINR Settings (B2->C2)", 1, 1, 0},
    {"Доп. параметры работы (D7->E7)", "Extended Preferences (D7->E7)", 1, 1, 0},
};

// The PORZC row is present but has EnabledWhenRestricted at 0, so in restricted mode it is listed
// and greyed out rather than left out.
RequestListEntry NmeaRequestRows[5] = {
    {"Измен. установок порта (PORZA)", "Serial port settings (PORZA)", 1, 1, 0},
    {"Изменение настроек аппар. (PKON1)", "Main Preferences (PKON1)", 1, 1, 0},
    {"Произвольное предложение NMEA", "Any NMEA message", 1, 1, 0},
    {"Устан. критериев достовер. (PORZC)", " reserved", 1, 0, 0},
    {"Сохранение настроек аппар. (POSAV)", " (POSAV)", 0, 0, 0},
};

// The order of the rows is the order of the items on screen. The row 25->53 is the one here that
// restricted mode disables; the others have both flags set.
RequestListEntry DialogRequestRows[28] = {
    {"Запрос/установка сост. порта (0B->50)", "Serial port settings (0B->50)", 1, 1, 0},
    {"Установка параметров работы (0D->51)", "Main Preferences (0D->51)", 1, 1, 0},
    {"Запрет/разреш. исп. спутника (12->47)", "SV tracked (12->47)", 1, 1, 0},
    {"Запрос путевого угла и скор. (13->41)", "Heading and speed (13->41)", 1, 1, 0},
    {"Состояние каналов приемника (17->42)", "Receiver channels status (17->42)", 1, 1, 0},
    {"Запрос измер. каналов РПУ (18->48,49)", "Extended channels info (18->48,49)", 1, 1, 0},
    {"Запрос/загр. эфемерид. инфор. (19->49)", "Ephemeris request/send (19->49)", 1, 1, 0},
    {"Запрос парам. связи шкал врем. (1E->74)", "Time scale difference (1E->74)", 1, 1, 0},
    {"Запрос парам. св. врем. и част. (1F->72)", "Time & frequency parameters (1F->72)", 1, 1, 0},
    {"Запрос/загрузка альманаха (20->40)", "Almanac request/send  (20->40)", 1, 1, 0},
    {"Количество исп. спутников (21->60)", "DOPs info (21->60)", 1, 1, 0},
    {"Запрос/устан. часового пояса (23->46)", "Local timezone (23->46)", 1, 1, 0},
    {"Запрос видимых спутников (24->52)", "SVs in view (24->52)", 1, 1, 0},
    {"Оцифровка метки времени (25->53)", "Reseived", 1, 0, 0},
    {"Запрос вектора состояния (27->88)", "Position and velocity (27->88)", 1, 1, 0},
    {"Ввод инф. о местополож. и врем (32->89)", "Setting of position and time (32->89)", 1, 1, 0},
    {"Выдача последнего решения (37->84,41)", "Last position solution (37->84)", 1, 1, 0},
    {"Выдача экстраполир. коорд. (38->85,41)", "Extrapolated position (38->85)", 1, 1, 0},
    {"Информация о каналах РПУ (39->87)", "Receiver channels info (39->87)", 1, 1, 0},
    {"Запрос измерений каналов РПУ (D4->E4)", "Channels measurements (D4->E4)", 1, 1, 0},
    {"Запрос ионосферных парам. (2A->4A)", "Ionospheric parameters (2A->4A)", 1, 1, 0},
    {"Связь шкал GPS, ГЛН, UTC (2B->4B)", "UTC parameters (2B->4B)", 1, 1, 0},
    {"Атмосферные поправки (5C->5D)", "Iono & Tropo corrections (5C->5D)", 1, 1, 0},
    {"Инф. об исп. и искл. спутниках (35->93)", "Satellites in use and drop-out (35->93)", 1, 1, 0},
    {"Управление задачей статистики (30->44)", "Statistical task control (30->44)", 1, 1, 0},
    {"Запрос ГФ и СКО решения(31->61)", "GF and SCO solution (31->61)", 1, 1, 0},
    {"Время (1С) (1D->73), дифпопр. (0F->55)", "Time (1C) (1D->73), diff.correct (0F->55)", 1, 1,
     0},
    {"Запрос парам. шк. врем. ГЛН (DB->EB)", "GLONASS time parameters (DB->EB)", 1, 1, 0},
};

// Each entry gives column, row and the two texts. The titles take the even columns 0 to 6 over
// three rows, so the columns between them stay free of titles. A new entry must stay inside the 9
// by 3 grid that BuildControls creates.
const LanguagePair MainGridTitles[12] = {
    {0, 0, "Дата", "Date"},
    {0, 1, "Время", "Time"},
    {0, 2, "СКО, м", "RMS, m"},
    {2, 0, "Широта", "Lat"},
    {2, 1, "Долгота", "Lon"},
    {2, 2, "Высота, м", "Alt, m"},
    {4, 0, "Ск. по шир,м/с", " LatVel, m/s"},
    {4, 1, "Ск. по долг,м/с", " LonVel, m/s"},
    {4, 2, "Ск. по выс,м/с", " AltVel, m/s"},
    {6, 0, "Ид. аппар.", "ID"},
    {6, 1, "Каналы", "Channels"},
    {6, 2, "Раб. КА", "SVs"},
};

namespace {

// This drops the fraction, whereas the S helper in BuildControls rounds to nearest. At a scale of
// 1.5 a width of 117 gives 175.5, which becomes 175 here and would be 176 there.
int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// Fills a check list from a request table: one unticked item per present row, disabled in
// restricted mode unless the row stays enabled there; each row learns its item index.
template <size_t N>
void FillList(CheckList* list, RequestListEntry (&rows)[N], size_t count, bool english,
              bool restricted) {
    // The texts are gathered first because the rows must exist in the list before the second pass
    // can enable or disable them. Both passes skip the same rows, which keeps item numbers and
    // table rows in step.
    QStringList texts;
    for (size_t i = 0; i < count && i < N; ++i)
        if (rows[i].Present) texts << Tr(english, rows[i].Russian, rows[i].English);
    list->SetRows(texts);
    int n = 0;
    for (size_t i = 0; i < count && i < N; ++i) {
        RequestListEntry& r = rows[i];
        if (!r.Present) continue;
        // The counter advances for present rows only, so ListIndex is a position in the list and
        // not in the table. A skipped row keeps whatever index it had, so Present has to be
        // checked before ListIndex is used.
        r.ListIndex = n;
        // A row is enabled when the mode is unrestricted or its own flag allows it. The 25->53 row
        // of DialogRequestRows gets item 13, and with restricted true its flag of 0 leaves that
        // item disabled.
        list->SetRowEnabled(n, !restricted || r.EnabledWhenRestricted);
        ++n;
    }
}

// A box's caption that is a little wider than the box (the fonts here are not quite those the
// window was designed with) is drawn condensed rather than cut.
void FitCaption(QCheckBox* box) {
    QFont f = box->font();
    // Any condensing from an earlier call is undone first, so the caption is measured at its
    // natural width. Without this, a caption that became shorter after a language change would
    // stay narrow.
    f.setStretch(QFont::Unstretched);
    box->setFont(f);
    const int text = box->fontMetrics().horizontalAdvance(box->text());
    const QStyle* st = box->style();
    // The width needed is the tick square, the gap after it and the text, the first two as the
    // current style reports them for this box.
    const int need = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                     st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) + text;
    const int over = need - box->width();
    // A caption that fits keeps its normal font. The test on the text width also keeps an empty
    // caption from causing a division by zero below.
    if (over <= 0 || text <= 0) return;
    // The stretch is the share of the text width that is available, in whole percent rounded down.
    // A text of 120 pixels that is 12 too wide gets 100 * 108 / 120 = 90. Below 80 percent the
    // limit takes over, and such a caption can still be cut.
    f.setStretch(std::max(80, 100 * (text - over) / text));
    box->setFont(f);
}

}  // namespace

// Creates the controls and gives them a parent, so Qt deletes them with the window.
// Mode.DisplayScale has to be set before the call, since the sizes are computed from it here. Many
// texts are left empty for ApplyLayoutAndLanguage, which uses these pointers and so can only run
// afterwards.
void ComPortModuleForm::BuildControls() {
    // Designed at 96 pixels per inch; every place, size and pixel font is multiplied by the
    // display scale (rounded), as the form designer's own scaling does at other densities.
    const double k = Mode.DisplayScale;
    // A width of 81 at a scale of 1.25 is 101.25 and becomes 101 pixels.
    auto S = [k](int v) { return static_cast<int>(std::lround(v * k)); };
    auto place = [&S](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(S(left), S(top), S(width), S(height));
    };

    resize(S(589), S(491));
    QFont f("Times New Roman");
    // The font is set on the window before its children are made, and they inherit it unless they
    // are given their own.
    f.setPixelSize(S(13));
    setFont(f);

    StringGridMain = new StringGrid("StringGridMain", 9, 3, this);
    place(StringGridMain, 4, 0, 585, 63);
    StringGridMain->SetDefaultRowHeight(21);
    StringGridMain->SetDefaultColWidth(70);
    StringGridMain->SetFixed(8, 0);
    StringGridMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridMain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont gf = StringGridMain->font();
    // This size is in points, which Qt converts by the screen's density, so it does not go through
    // S as the pixel sizes do.
    gf.setPointSize(10);
    StringGridMain->setFont(gf);

    Button_Settings = new QPushButton(this);
    Button_Settings->setObjectName("Button_Settings");
    place(Button_Settings, 4, 73, 81, 25);
    Button_Open = new QPushButton(this);
    Button_Open->setObjectName("Button_Open");
    place(Button_Open, 4, 105, 81, 25);
    BitBtn_About = new QPushButton(this);
    BitBtn_About->setObjectName("BitBtn_About");
    place(BitBtn_About, 4, 136, 81, 25);

    StringGridMainF = new StringGrid("StringGridMainF", 1, 4, this);
    place(StringGridMainF, 4, 165, 81, 104);
    StringGridMainF->SetDefaultColWidth(72);
    StringGridMainF->SetDefaultRowHeight(24);
    StringGridMainF->SetFixed(0, 1);
    StringGridMainF->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridMainF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridMainF->setEnabled(false);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1 = panel;
    Panel1->setObjectName("Panel1");
    place(Panel1, 4, 275, 81, 57);
    // The lamps are children of Panel1, so their places count from the panel's corner and not from
    // the window's.
    ShapeTx = new Lamp("ShapeTx", Qt::yellow, *scheduler_, Panel1);
    place(ShapeTx, 16, 8, 17, 17);
    ShapeRx = new Lamp("ShapeRx", QColor(0, 255, 0), *scheduler_, Panel1);
    place(ShapeRx, 48, 8, 17, 17);
    for (auto [text, left] : {std::pair{"Tx", 16}, std::pair{"Rx", 48}}) {
        auto* l = new QLabel(text, Panel1);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The label starts 4 left of its lamp and is 8 wider, so the two share a centre: for Tx,
        // 16 + 17 / 2 and 12 + 25 / 2 are both 24.5.
        place(l, left - 4, 30, 25, 17);
    }

    cbEng = new QCheckBox("English", this);
    cbEng->setObjectName("cbEng");
    place(cbEng, 8, 346, 60, 17);
    // ApplyLayoutAndLanguage takes the language from this box, so ticking it here makes English
    // the starting language.
    cbEng->setChecked(true);

    LabeledEdit1 = new LabeledEdit("LabeledEdit1", "COM error", this);
    LabeledEdit1->Place(S(8), S(386), S(73), S(23));
    LabeledEdit1->setReadOnly(true);
    LabeledEdit1->setText("0");

    CheckListBox1 = new CheckList("CheckListBox1", this);
    place(CheckListBox1, 96, 65, 241, 104);
    CheckListBox1->setEnabled(false);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName("BitBtn1");
    place(BitBtn1, 96, 180, 241, 29);
    BitBtn1->setEnabled(false);
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName("BitBtn2");
    place(BitBtn2, 96, 213, 241, 28);
    BitBtn2->setEnabled(false);

    // CheckBox7 and CheckBox8 belong to the window and not to GroupBox1, so they can be visible
    // while the group is hidden.
    CheckBox7 = new QCheckBox(QStringLiteral("User packets"), this);
    place(CheckBox7, 113, 246, 118, 17);
    CheckBox8 = new QCheckBox(QString::fromUtf8("Управление ПКИ"), this);
    place(CheckBox8, 113, 263, 117, 17);
    CheckBox8->setVisible(false);

    GroupBox1 = new GroupBox("GroupBox1", this);
    place(GroupBox1, 96, 282, 241, 183);
    // The group stays hidden until ApplyLayoutAndLanguage finds BINR, service mode and
    // Conn.ServiceGroupShown together.
    GroupBox1->setVisible(false);
    GroupBox1->setEnabled(false);
    // One under another from the top, CheckBox3 above CheckBox2; the captions of the boxes that
    // the layout does not rename are the designed ones.
    const struct {
        // This is the index in the CheckBox array and the number in the object name. It is kept
        // apart from the position on screen, which follows the order of the entries.
        int n;
        const char* caption;
    } boxes[] = {{1, ""},
                 {3, ""},
                 {2, ""},
                 {4, ""},
                 {5, ""},
                 {6, "Калибровка ГВЗ (A0->A1)"},
                 {9, "Калибровка АФТ (9C->9D)"},
                 {10, "Управление GPIO (DA->EA)"},
                 {11, "Прогноз GDOP (B1->C1)"},
                 {12, "Детектор гармоник (DD->ED)"}};
    // The first box is at 16 and each next one 16 lower, so the tenth starts at 160 and ends at
    // 177, inside the group's height of 183. Boxes 4 and 5 land at 64 and 80, the heights of
    // Image1 and Image2.
    int top = 16;
    for (const auto& b : boxes) {
        auto* box = new QCheckBox(QString::fromUtf8(b.caption), GroupBox1);
        place(box, 16, top, 217, 17);
        CheckBox[b.n] = box;
        top += 16;
    }
    // These two slots close the gap that the table leaves between 6 and 9. The loop below and the
    // one that ends ApplyLayoutAndLanguage dereference every slot from 1 to 12, so none may stay
    // unset.
    CheckBox[7] = CheckBox7;
    CheckBox[8] = CheckBox8;
    for (int n = 1; n <= 12; ++n) {
        CheckBox[n]->setObjectName(QString("CheckBox%1").arg(n));
        CheckBox[n]->setEnabled(false);
    }
    // The pictures are created after the check boxes, which puts them above those in the stacking
    // order where the areas overlap.
    Image1 = new StatePicture(GroupBox1);
    Image1->setObjectName("Image1");
    place(Image1, 192, 64, 25, 17);
    Image2 = new StatePicture(GroupBox1);
    Image2->setObjectName("Image2");
    place(Image2, 192, 80, 25, 17);
    for (QLabel* image : {Image1, Image2})
        image->setAlignment(Qt::AlignCenter);

    CheckListBox2 = new CheckList("CheckListBox2", this);
    place(CheckListBox2, 340, 65, 249, 425);
    CheckListBox2->setEnabled(false);

    Timer1 = new IntervalTimer("Timer1", *scheduler_, this);
}

// Brings the texts, lists and visible controls in line with the current protocol, mode and
// language. It reads its inputs afresh on each run, so it has to be called again after one of them
// changes.
void ComPortModuleForm::ApplyLayoutAndLanguage() {
    const double k = Mode.DisplayScale;
    // RestrictedMode is derived from ServiceMode on every run, so a value written to it elsewhere
    // lasts only until the next call.
    Mode.RestrictedMode = Mode.ServiceMode ? 0 : 1;
    Mode.LanguageEnglish = cbEng->isChecked() ? 1 : 0;
    const bool en = Mode.LanguageEnglish == 1;

    LabeledEdit1->SetLabel(Tr(en, "Ошибки пр.", "COM error"));
    Button_Settings->setText(Tr(en, "Настройки", "Settings"));
    StringGridMainF->SetCell(0, 0, Tr(en, "Параметры:", "Settings:"));
    BitBtn_About->setText(Tr(en, "О программе", "About"));
    // A running baud search is stopped by the button too.
    if (ButtonOpenTag == 1 || Conn.AutoBaudRunning) Button_Open->setText(Tr(en, "Выкл", "Stop"));
    else if (ButtonOpenTag == 0) Button_Open->setText(Tr(en, "Вкл", "Start"));
    for (const LanguagePair& t : MainGridTitles)
        StringGridMain->SetCell(t.column, t.row, Tr(en, t.Russian, t.English));

    // Protocol 0 means NMEA and any other value takes the BINR branch. The flag is a static member
    // of SettingsForm, so it is current for other users only after this line has run.
    SettingsForm::ProtocolIsNmea = Settings.Protocol == 0 ? 1 : 0;
    const bool restricted = Mode.RestrictedMode == 1;
    if (!SettingsForm::ProtocolIsNmea) {
        CheckBox7->resize(Trunc(117 * k), CheckBox7->height());
        CheckBox7->setText(Tr(en, "Произвол. пакеты", "User packets"));
        CheckBox7->setVisible(true);
        // The pictures go with the English captions only. Setting an empty icon in Russian removes
        // a picture left from an earlier run in English.
        BitBtn1->setIcon(en ? ButtonIcon(ButtonPicture::Abort) : QIcon());
        BitBtn1->setText(
            Tr(en, "Отмена всех запросов на передачу (0e)", "Cancel all response packet (0e)"));
        BitBtn1->setVisible(true);
        BitBtn2->setIcon(en ? ButtonIcon(ButtonPicture::Retry) : QIcon());
        BitBtn2->setText(Tr(en, "Перезапуск системы (01)", "Receiver Restart (01)"));
        BitBtn2->setVisible(true);
        CheckListBox1->resize(CheckListBox1->width(), Trunc(100 * k));
        FillList(CheckListBox1, BinrRequestRows, 6, en, restricted);
        FillList(CheckListBox2, DialogRequestRows, 28, en, restricted);
        CheckListBox2->setVisible(true);
        if (!restricted && Conn.ServiceGroupShown) {
            GroupBox1->setTitle(QString::fromUtf8("Технологические пакеты"));
            CheckBox[1]->setText(QString::fromUtf8("Управление имитатором (D0)"));
            CheckBox[2]->setText(QString::fromUtf8("Управление аналоговой частью"));
            CheckBox[3]->setText(QString::fromUtf8("Состояние каналов АЦП (D3->E3)"));
            // Boxes 4 and 5 are narrowed because the state pictures stand beside them. From 16 a
            // width of 129 ends at 145, well before the pictures at 192, while the designed 217
            // would reach 233 and run under them.
            CheckBox[4]->setText(QString::fromUtf8("Установка ВТ кода"));
            // The widths scale with the display like every other place of the window.
            CheckBox[4]->resize(Trunc(129 * k), CheckBox[4]->height());
            CheckBox[5]->setText(QString::fromUtf8("Режим L2 ГЛОНАСС"));
            CheckBox[5]->resize(Trunc(137 * k), CheckBox[5]->height());
            for (int n : {6, 9, 10, 11}) CheckBox[n]->setVisible(true);
            GroupBox1->setVisible(true);
            CheckBox8->setVisible(false);
        } else {
            GroupBox1->setVisible(false);
        }
    } else {
        CheckBox7->resize(Trunc(140 * k), CheckBox7->height());
        CheckBox7->setText(Tr(en, "Показать окно LOG", "LOG window"));
        CheckBox7->setVisible(true);
        BitBtn1->setVisible(false);
        BitBtn2->setVisible(false);
        CheckListBox1->resize(CheckListBox1->width(), Trunc(85 * k));
        // The count offers the first four rows only. The fifth also has Present at 0, so raising
        // the count alone would not bring it into the list.
        FillList(CheckListBox1, NmeaRequestRows, 4, en, restricted);
        CheckListBox2->setVisible(false);
        GroupBox1->setTitle(QString());
        CheckBox[1]->setText(QString::fromUtf8("Тестирование ПКИ (RZP,T)"));
        CheckBox[2]->setText(QString::fromUtf8("Част. и скор. перед. ПКИ (MSK)"));
        CheckBox[3]->setText(QString::fromUtf8("Состояние канала ПКИ (MSS)"));
        CheckBox[4]->setText(QString::fromUtf8("Уст. режима работы ПКИ (RZP,M)"));
        // The two boxes that the BINR branch narrows get their designed width back, as their
        // captions here are longer.
        CheckBox[4]->resize(Trunc(217 * k), CheckBox[4]->height());
        CheckBox[5]->setText(QString::fromUtf8("Синхронизац. каналов ПКИ (RZP,S)"));
        CheckBox[5]->resize(Trunc(217 * k), CheckBox[5]->height());
        for (int n : {6, 9, 10, 11}) CheckBox[n]->setVisible(false);
        GroupBox1->setVisible(false);
        // In this branch CheckBox8 is shown only in service mode, and being a child of the window
        // it appears although the group was just hidden.
        if (Mode.ServiceMode) CheckBox8->setVisible(true);
    }
    // This comes last because FitCaption measures the final text against the final width; a
    // caption or resize set after it would not be fitted.
    for (int n = 1; n <= 12; ++n) FitCaption(CheckBox[n]);
    FitCaption(cbEng);
}

}  // namespace zc
