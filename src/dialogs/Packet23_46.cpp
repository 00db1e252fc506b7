/*
 * Queries the local time and sets the zone offset with the same request template: sent without
 * data it is the query, sent with two bytes it sets hours and minutes. Every showing locks the set
 * fields, hides the answer group and sends the query. The check box unlocks the set fields, and
 * the apply button sends them after both have passed their range checks.
 */
#include "dialogs/Packet23_46.h"

#include <array>
#include <optional>

#include "core/CPModuleMainForm.h"
#include "ui/DialogTexts.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The design client area is 254 x 204: the query and the set switch on top, the set fields in
// their panel, the answer group below.
const ControlPlace kPlaces[] = {
    {"Button2", 8, 8, 80, 25, "Запрос", "Request"},
    {"CheckBox2", 104, 12, 100, 17, "Установка", "Change"},
    {"Panel1", 8, 40, 238, 58},
    {"LabeledEdit1", 8, 26, 40, 21, "Часы", "Hour"},
    {"UpDown1", 48, 26, 16, 21},
    {"LabeledEdit2", 80, 26, 40, 21, "Минуты", "Minute"},
    {"UpDown2", 120, 26, 16, 21},
    {"Button1", 148, 24, 82, 25, "Установить", "Apply"},
    {"GroupBox1", 8, 104, 238, 94, "Ответ", "Response"},
    {"LabeledEdit3", 8, 32, 110, 21, "Местное время, сек.", "Local time, sec."},
    {"LabeledEdit4", 126, 32, 104, 21, "Дата", "Date"},
    {"LabeledEdit5", 8, 68, 110, 21, "Поправка времени", "Time offset"},
};

constexpr LanguagePairTable kHoursRange = {"Введите число от -13 до 13!",
                                           "Value range is -13 .. 13!"};
constexpr LanguagePairTable kMinutesRange = {"Введите число от -59 до 59!",
                                             "Value range is -59 .. 59!"};

// Digits, with one '-' allowed in first place.
bool SignedDigits(const QString& text) {
    // An empty text passes the loop, so the caller tests for it first. A lone "-" passes too and
    // is left to the conversion; "+5" and " 5" are refused.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && !(i == 0 && c == QLatin1Char('-')))
            return false;
    }
    return true;
}

// The value of a set field within [min, max], or none after the message (a value out of range
// also resets the field to "0"). A digit string beyond 32 bits is out of every range.
std::optional<int8_t> ZoneField(Form& form, QLineEdit& edit, int min, int max,
                                const LanguagePairTable& range) {
    const QString text = edit.text();
    if (text.isEmpty() || !SignedDigits(text)) {
        form.BadInput(kIntegerRequired);
        return std::nullopt;
    }
    const std::optional<int64_t> v = StrToIntForRangeOrMessage(text);
    if (!v)
        return std::nullopt;
    // The range is tested on the 64-bit value, before the narrowing below: 300 cut to int8_t would
    // become 44 and pass as minutes.
    if (*v < min || *v > max) {
        form.BadInput(range);
        edit.setText(QStringLiteral("0"));
        return std::nullopt;
    }
    return static_cast<int8_t>(*v);
}

} // namespace

Packet23_46Form::Packet23_46Form(ComPortModuleForm& main) : Form("Packet23_46Form"), main_(main) {
    Button2 = NewControl<QPushButton>(this, "Button2");
    CheckBox2 = NewControl<QCheckBox>(this, "CheckBox2");
    Panel1 = NewControl<QFrame>(this, "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setEnabled(false);
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", QString(), Panel1);
    UpDown1 = new UpDown("UpDown1", LabeledEdit1, Panel1);
    UpDown1->SetRange(-13, 13, 0);
    LabeledEdit2 = new LabeledEdit("LabeledEdit2", QString(), Panel1);
    UpDown2 = new UpDown("UpDown2", LabeledEdit2, Panel1);
    UpDown2->SetRange(-59, 59, 0);
    Button1 = NewControl<QPushButton>(Panel1, "Button1");
    GroupBox1 = NewControl<QGroupBox>(this, "GroupBox1");
    LabeledEdit3 = NewAnswerEdit(GroupBox1, "LabeledEdit3");
    LabeledEdit4 = NewAnswerEdit(GroupBox1, "LabeledEdit4");
    LabeledEdit5 = NewAnswerEdit(GroupBox1, "LabeledEdit5");
    // The table refers to the controls by the names given above, so they are created first. Places
    // inside Panel1 and GroupBox1 count from the corner of that parent.
    PlaceControls(*this, kPlaces);
    EnableSetFields(false);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Qt emits clicked for the user's click but not for setChecked, so FormShow has to lock the
    // fields itself when it clears the box.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
}

void Packet23_46Form::EnableSetFields(bool on) {
    // Qt keeps a child that was disabled by its own call disabled even when its parent is enabled,
    // so the controls are switched along with the panel.
    for (QWidget* w : std::initializer_list<QWidget*>{Panel1, LabeledEdit1, LabeledEdit2, UpDown1,
                                                       UpDown2, Button1})
        w->setEnabled(on);
}

void Packet23_46Form::FormShow() {
    SetControlTexts(*this, kPlaces, English());
    EnableSetFields(false);
    // Hidden before the query goes out, so that values from an earlier showing are not taken for
    // the new answer.
    GroupBox1->setVisible(false);
    CheckBox2->setChecked(false);
    Button2Click();
}

void Packet23_46Form::Button2Click() {
    main_.SendRequest(main_.Templates.Template23);
}

void Packet23_46Form::CheckBox2Click() {
    EnableSetFields(CheckBox2->isChecked());
}

void Packet23_46Form::Button1Click() {
    // Both fields are checked before anything is sent, so a bad minute value also holds back a
    // good hour value. The first failure returns, which keeps it to one field's message per click.
    const std::optional<int8_t> hours = ZoneField(*this, *LabeledEdit1, -13, 13, kHoursRange);
    if (!hours)
        return;
    const std::optional<int8_t> minutes = ZoneField(*this, *LabeledEdit2, -59, 59, kMinutesRange);
    if (!minutes)
        return;
    // Negative offsets travel as two's complement bytes: -3 hours goes out as 0xFD and -30 minutes
    // as 0xE2.
    main_.SendRequest(main_.Templates.Template23,
                      {static_cast<uint8_t>(*hours), static_cast<uint8_t>(*minutes)});
}

} // namespace zc
