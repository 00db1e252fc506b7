/*
 * Sends a sentence typed by the operator as one piece of text, not field by field as the other
 * dialogs do. The constructor fills the list with presets, and Button1Click extends it after each
 * successful send. Captions come from the table in the language in force when FormShow runs.
 */
#include "nmea/ProfferProizvol.h"

#include <QLineEdit>

#include "core/CPModuleMainForm.h"
#include "core/NmeaSentence.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// Where two texts are given, the first is Russian and the second English.
const ControlPlace kPlaces[] = {
    {"Label1", 8, 8, 305, 13, "Произвольное предложение", "NMEA message (without CRC(*hh))"},
    {"ComboBox1", 8, 24, 305, 21},
    {"Button1", 8, 56, 100, 25, "Отправить", "Send"},
};

// The text and "*", two digits, CR LF fill at most the 100 bytes of the sentence buffer.
constexpr int kTextMaxLength = 100 - kNmeaClosingLength;

} // namespace

ProfferProizvolForm::ProfferProizvolForm(ComPortModuleForm& main)
    : Form("ProfferProizvolForm"), main_(main) {
    Label1 = NewControl<QLabel>(this, "Label1");
    ComboBox1 = NewControl<QComboBox>(this, "ComboBox1");
    ComboBox1->setEditable(true);
    // A sent text is added by Button1 alone, repeats included.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setDuplicatesEnabled(true);
    // The line edit exists only once the box is editable, so setEditable(true) must come first.
    ComboBox1->lineEdit()->setMaxLength(kTextMaxLength);
    ComboBox1->addItems({"$POGLN,,,,", "$PORZB", "$PORZB,GGA,1,RMC,1,GNS,1,GSA,1,GSV,1",
                         "$PONME,2,4,1"});
    ComboBox1->setEditText("$POGLN,,,,");
    Button1 = NewControl<QPushButton>(this, "Button1");
    PlaceControls(*this, kPlaces);
    Label1->setBuddy(ComboBox1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void ProfferProizvolForm::FormShow() {
    SetControlTexts(*this, kPlaces, English());
}

// The text is read once, so what is sent and what enters the list are the same. When Send reports
// failure the list stays unchanged.
void ProfferProizvolForm::Button1Click() {
    const QString text = ComboBox1->currentText();
    if (NmeaSentenceBuilder(main_, main_.Templates.NmeaTemplateAny, 0).Text(text).Send())
        ComboBox1->addItem(text);
}

} // namespace zc
