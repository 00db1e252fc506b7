/*
 * Edits the receiver settings and sends them as one PKON1 sentence. The constructor creates the
 * controls but leaves both lists empty; FormShow sets the captions and fills the lists in the
 * current language, so it has to run before there is a datum or system to choose. A press of the
 * button checks the zone time first and returns at the first failure with a message. Only then
 * does it cut the codes out of the chosen items' texts and pass six fields to the builder.
 */
#include "nmea/ProfferPKON1.h"

#include <optional>

#include "core/CPModuleMainForm.h"
#include "core/NmeaSentence.h"
#include "nmea/ProfferFields.h"
#include "platform/Messages.h"
#include "ui/DialogTexts.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The rectangles inside a group box are the box's own.
const ControlPlace kPlaces[] = {
    {"GroupBox2", 8, 4, 213, 150, "Настройки", "Settings"},
    {"Label1", 8, 18, 197, 13, "Система координат", "Datum"},
    {"ComboBox1", 8, 32, 197, 21},
    {"Label2", 8, 60, 197, 13, "Спутниковая система", "SNS"},
    {"ComboBox2", 8, 74, 197, 21},
    {"LabeledEdit3", 8, 118, 92, 21, "Резерв", "reserve"},
    {"LabeledEdit4", 113, 118, 92, 21, "Резерв", "reserve"},
    {"GroupBox1", 8, 158, 213, 58, "Поправка времени", "Zone Time"},
    {"LabeledEdit1", 8, 30, 28, 21, "Часы", "Hour"},
    {"UpDown1", 36, 30, 16, 21},
    {"LabeledEdit2", 64, 30, 28, 21, "Минуты", "Minute"},
    {"UpDown2", 92, 30, 16, 21},
    {"RadioButton1", 124, 32, 36, 17, "+"},
    {"RadioButton2", 164, 32, 36, 17, "-"},
    {"Button1", 8, 222, 100, 25, "Установить", "Apply settings"},
};

// The lists by language; the datum code is the text before the first blank, the systems code
// the first two characters.
const char* const kDatumsRussian[] = {
    "0 - WGS-84",
    "1 - ПЗ-90",
    "2 - Сис. координат 1942 г.",
    "3 - Сис. координат 1995 г.",
    "249 - Польз. сис. коорд. №1",
    "255 - Польз. сис. коорд. №1",
    "250 - Польз. сис. коорд. №2",
    "251 - Польз. сис. коорд. №3",
    "252 - Польз. сис. коорд. №4",
    "253 - Польз. сис. коорд. №5",
    "254 - Пр. Гаусса-Крюг. на СК-42",
};
// The two datum lists do not match by position: index 4 is code 249 in Russian and code 4 in
// English. The code must therefore come from the item's text, never from its index.
const char* const kDatumsEnglish[] = {
    "0 - WGS-84",          "1 - PZ-90",           "2 - SK-1942 г.",      "3 - SK-1995 г.",
    "4 - PZ-90.02",        "249 - User datum №1", "255 - User datum №1", "250 - User datum №2",
    "251 - User datum №3", "252 - User datum №4", "253 - User datum №5",
};
// Both system lists carry the same six codes in the same order. A new item needs a code of exactly
// two characters, because the sender takes no more and no fewer.
const char* const kSystemsRussian[] = {"00 - ГЛОНАСС + GPS",    "01 - GPS",
                                       "02 - ГЛОНАСС",          "10 - ГЛОНАСС+GPS+SBAS",
                                       "11 - GPS+SBAS",         "12 - ГЛОНАСС+SBAS"};
const char* const kSystemsEnglish[] = {"00 - GLN+GPS",      "01 - GPS",      "02 - GLN",
                                       "10 - GLN+GPS+SBAS", "11 - GPS+SBAS", "12 - GLN+SBAS"};

// The upper limits in these messages also stand in the SetRange calls and in the fields table of
// Button1Click; all three places have to change together.
constexpr LanguagePairTable kHoursRange = {"Введите число от 0 до 13!", "Введите число от 0 до 13!"};
constexpr LanguagePairTable kMinutesRange = {"Введите число от 0 до 59!",
                                             "Введите число от 0 до 59!"};

// The longest reserve field: the sentence with both reserves full stays within its 100 bytes.
constexpr int kReserveMaxLength = 36;

// Clearing first matters because the lists are filled at every showing, and the items would
// otherwise pile up. The choice goes back to the first item each time.
template <size_t N>
void Fill(QComboBox* box, const char* const (&items)[N]) {
    box->clear();
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
    box->setCurrentIndex(0);
}

// A field of one character gets a "0" before it.
QString TwoDigits(const QString& t) {
    // "5" becomes "05" and "12" stays, so 5 hours 30 minutes are sent as "0530". An empty text
    // would stay empty, but the caller has already refused it.
    return t.size() == 1 ? QStringLiteral("0") + t : t;
}

} // namespace

ProfferPKON1Form::ProfferPKON1Form(ComPortModuleForm& main)
    : Form("ProfferPKON1Form"), main_(main) {
    GroupBox2 = new GroupBox("GroupBox2", this);
    Label1 = NewControl<QLabel>(GroupBox2, "Label1");
    ComboBox1 = NewControl<QComboBox>(GroupBox2, "ComboBox1");
    Label2 = NewControl<QLabel>(GroupBox2, "Label2");
    ComboBox2 = NewControl<QComboBox>(GroupBox2, "ComboBox2");
    LabeledEdit3 = new LabeledEdit("LabeledEdit3", {}, GroupBox2);
    LabeledEdit4 = new LabeledEdit("LabeledEdit4", {}, GroupBox2);
    LabeledEdit3->setMaxLength(kReserveMaxLength);
    LabeledEdit4->setMaxLength(kReserveMaxLength);
    GroupBox1 = new GroupBox("GroupBox1", this);
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", {}, GroupBox1);
    UpDown1 = new UpDown("UpDown1", LabeledEdit1, GroupBox1);
    UpDown1->SetRange(0, 13, 0);
    LabeledEdit2 = new LabeledEdit("LabeledEdit2", {}, GroupBox1);
    UpDown2 = new UpDown("UpDown2", LabeledEdit2, GroupBox1);
    UpDown2->SetRange(0, 59, 0);
    // Two characters each keep the zone time field at four.
    LabeledEdit1->setMaxLength(2);
    LabeledEdit2->setMaxLength(2);
    RadioButton1 = NewControl<QRadioButton>(GroupBox1, "RadioButton1");
    RadioButton2 = NewControl<QRadioButton>(GroupBox1, "RadioButton2");
    // Radio buttons with the same parent exclude each other, so one of the two is checked from the
    // start and the sender need only ask RadioButton1.
    RadioButton1->setChecked(true);
    Button1 = NewControl<QPushButton>(this, "Button1");
    PlaceControls(*this, kPlaces);
    Label1->setBuddy(ComboBox1);
    Label2->setBuddy(ComboBox2);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void ProfferPKON1Form::FormShow() {
    const bool en = English();
    SetControlTexts(*this, kPlaces, en);
    if (en) {
        Fill(ComboBox1, kDatumsEnglish);
        Fill(ComboBox2, kSystemsEnglish);
    } else {
        Fill(ComboBox1, kDatumsRussian);
        Fill(ComboBox2, kSystemsRussian);
    }
}

void ProfferPKON1Form::Button1Click() {
    const QString hours = LabeledEdit1->text();
    const QString minutes = LabeledEdit2->text();
    // Must come before the digit test, because AllDigits is true for an empty text and toInt would
    // then read it as 0, leaving the time field short.
    if (hours.isEmpty() || minutes.isEmpty()) {
        TheMessages().show(QString::fromUtf8("Ошибка"),
                           QString::fromUtf8("Введите корректную поправку поясного времени!"),
                           MsgIcon::Warning);
        return;
    }
    // Hours, then minutes: digits only, then the range (the edits hold two characters each).
    const struct {
        LabeledEdit* edit;
        int max;
        const LanguagePairTable& range;
    } fields[] = {{LabeledEdit1, 13, kHoursRange}, {LabeledEdit2, 59, kMinutesRange}};
    for (const auto& f : fields) {
        // Keeps toInt from hiding a bad text: "a" would convert to 0 and "-5" would lie below the
        // maximum, so both would pass the range test. With digits only, no lower limit is needed.
        // The text is left as typed for correction.
        if (!AllDigits(f.edit->text())) {
            ShowBadInput(kIntegerRequired, kProfferMessagesRussian);
            return;
        }
        // The maximum itself is accepted: 13 hours pass, 14 do not.
        if (f.edit->text().toInt() > f.max) {
            ShowBadInput(f.range, kProfferMessagesRussian);
            // The refused value is replaced by "0" and nothing is sent. hours and minutes still
            // hold the old texts, so the return must stay; the next press reads the edits afresh.
            f.edit->setText("0");
            return;
        }
    }
    const QString datum = ComboBox1->currentText();
    // For an item starting "249 - " the blank is at 3, so left(3) gives "249". Without a blank the
    // result is -1 and the whole text is sent.
    const qsizetype blank = datum.indexOf(QLatin1Char(' '));
    NmeaSentenceBuilder(main_, main_.Templates.NmeaTemplatePKON1)
        .Field(blank < 0 ? datum : datum.left(blank))
        .Field(ComboBox2->currentIndex() < 0 ? QString() : ComboBox2->currentText().left(2))
        .Field(LabeledEdit3->text())
        .Field(LabeledEdit4->text())
        .Field(TwoDigits(hours) + TwoDigits(minutes))
        .Field(RadioButton1->isChecked() ? "A" : "V")
        .Send();
}

} // namespace zc
