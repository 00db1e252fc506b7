/*
 * Builds a scrolling dialog of a request group and an answer group, and turns the request into one
 * MSK sentence. The constructor puts both groups in a content widget of fixed size, hands that to
 * the scroll area and only then places the controls by the table. A press of the button copies the
 * texts that must not be empty, stops at the first empty one, and otherwise passes six fields to
 * the sentence builder. The answer edits are only created here; nothing in the button's path reads
 * or writes them.
 */
#include "nmea/ProfferMSK.h"

#include <QLineEdit>

#include "core/CPModuleMainForm.h"
#include "core/NmeaSentence.h"
#include "platform/Messages.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The scroll box fills the window; the groups stand one above the other in its box (Content),
// two fields to a row. The rectangles inside a group box are the box's own.
const ControlPlace kPlaces[] = {
    {"ScrollBox1", 0, 0, 320, 168},
    {"GroupBox1", 4, 4, 288, 176, "Запрос"},
    {"LabeledEdit6", 8, 30, 130, 21, "Частота"},
    {"StaticText1", 146, 16, 134, 13, "Режим работы по частоте"},
    {"ComboBox1", 146, 30, 134, 21},
    {"StaticText3", 8, 58, 130, 13, "Скорость"},
    {"ComboBox3", 8, 72, 130, 21},
    {"StaticText2", 146, 58, 134, 13, "Режим работы по скор."},
    {"ComboBox2", 146, 72, 134, 21},
    {"LabeledEdit8", 8, 114, 114, 21, "Интервал выдачи"},
    {"UpDown1", 122, 114, 16, 21},
    {"LabeledEdit9", 146, 114, 118, 21, "Номер канала"},
    {"UpDown2", 264, 114, 16, 21},
    {"Button1", 8, 144, 100, 25, "Отправить"},
    {"GroupBox2", 4, 184, 288, 144, "Ответ"},
    {"LabeledEdit1", 8, 30, 130, 21, "Частота"},
    {"LabeledEdit2", 146, 30, 134, 21, "Режим работы по частоте"},
    {"LabeledEdit3", 8, 72, 130, 21, "Скорость"},
    {"LabeledEdit4", 146, 72, 134, 21, "Режим работы по скор."},
    {"LabeledEdit5", 8, 114, 130, 21, "Интервал выдачи"},
    {"LabeledEdit7", 146, 114, 134, 21, "Номер канала"},
};
// The box the groups stand in.
constexpr int kContentWidth = 296, kContentHeight = 332;

// The typed texts stay short enough for the sentence's 100 bytes.
constexpr int kValueMaxLength = 20;

// Makes an editable list whose first item is chosen. setEditable must come before lineEdit(),
// which is null for a list that is not editable. NoInsert keeps a typed text from joining the
// items when Enter is pressed.
QComboBox* NewList(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = NewControl<QComboBox>(parent, name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(kValueMaxLength);
    c->addItems(items);
    c->setCurrentIndex(0);
    return c;
}

} // namespace

ProfferMSKForm::ProfferMSKForm(ComPortModuleForm& main) : Form("ProfferMSKForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Установка частоты  и скорости передачи канала ПКИ (MSK)"));
    ScrollBox1 = NewControl<QScrollArea>(this, "ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The box is as wide as the window less its vertical scroll bar.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has no parent until setWidget gives it to the scroll area, which then owns it. Its size is
    // set by hand because a scroll area does not resize its widget by default; a new row in a
    // group needs a larger kContentHeight too.
    auto* content = new QWidget;
    content->setObjectName("Content");
    content->resize(ByScale(kContentWidth), ByScale(kContentHeight));

    GroupBox1 = new GroupBox("GroupBox1", content);
    LabeledEdit6 = new LabeledEdit("LabeledEdit6", {}, GroupBox1);
    LabeledEdit6->setMaxLength(kValueMaxLength);
    LabeledEdit6->setText("283.5");
    StaticText1 = NewControl<QLabel>(GroupBox1, "StaticText1");
    ComboBox1 = NewList(GroupBox1, "ComboBox1", {"A", "M"});
    StaticText3 = NewControl<QLabel>(GroupBox1, "StaticText3");
    ComboBox3 = NewList(GroupBox1, "ComboBox3", {"50", "100", "200"});
    StaticText2 = NewControl<QLabel>(GroupBox1, "StaticText2");
    ComboBox2 = NewList(GroupBox1, "ComboBox2", {"A", "M"});
    LabeledEdit8 = new LabeledEdit("LabeledEdit8", {}, GroupBox1);
    LabeledEdit8->setMaxLength(3);
    UpDown1 = new UpDown("UpDown1", LabeledEdit8, GroupBox1);
    // The arrows cover 0 to 255, which is why the edit above takes three characters.
    UpDown1->SetRange(0, 255, 0);
    LabeledEdit9 = new LabeledEdit("LabeledEdit9", {}, GroupBox1);
    LabeledEdit9->setMaxLength(3);
    UpDown2 = new UpDown("UpDown2", LabeledEdit9, GroupBox1);
    UpDown2->SetRange(1, 4, 1);
    Button1 = NewControl<QPushButton>(GroupBox1, "Button1");

    GroupBox2 = new GroupBox("GroupBox2", content);
    LabeledEdit1 = NewAnswerEdit(GroupBox2, "LabeledEdit1");
    LabeledEdit2 = NewAnswerEdit(GroupBox2, "LabeledEdit2");
    LabeledEdit3 = NewAnswerEdit(GroupBox2, "LabeledEdit3");
    LabeledEdit4 = NewAnswerEdit(GroupBox2, "LabeledEdit4");
    LabeledEdit5 = NewAnswerEdit(GroupBox2, "LabeledEdit5");
    LabeledEdit7 = NewAnswerEdit(GroupBox2, "LabeledEdit7");
    // Brings the groups under the form before PlaceControls is called with that form; until here
    // they hang on a widget outside it.
    ScrollBox1->setWidget(content);
    PlaceControls(*this, kPlaces);
    // The scroll box is the whole client area, at every scale.
    ScrollBox1->setGeometry(rect());
    StaticText1->setBuddy(ComboBox1);
    StaticText3->setBuddy(ComboBox3);
    StaticText2->setBuddy(ComboBox2);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void ProfferMSKForm::Button1Click() {
    // A field taken from the first character of a text needs that character.
    const struct {
        // The texts are copied once, so the text tested for emptiness is the same one whose first
        // character is sent.
        QString text;
        const char* label;
    } firsts[] = {{ComboBox1->currentText(), "Режим работы по частоте"},
                  {ComboBox2->currentText(), "Режим работы по скор."},
                  {LabeledEdit9->text(), "Номер канала"}};
    // The entries are tested in order and the first empty one ends the call, so one press shows at
    // most one message. Frequency, bit rate and interval are not in the list and reach the builder
    // as they stand.
    for (const auto& f : firsts)
        if (f.text.isEmpty()) {
            TheMessages().show("Error",
                               QString::fromUtf8("Заполните поле \"%1\"!")
                                   .arg(QString::fromUtf8(f.label)),
                               MsgIcon::Warning);
            return;
        }
    // The calls to Field follow the sentence's field order, so the entries of firsts fall between
    // the others. With the first three controls untouched the fields begin "283.5", "A", "50"; a
    // typed mode "Manual" would go as "M".
    NmeaSentenceBuilder(main_, main_.Templates.NmeaTemplateGPMSK)
        .Field(LabeledEdit6->text())
        .Field(firsts[0].text.left(1))
        .Field(ComboBox3->currentText())
        .Field(firsts[1].text.left(1))
        .Field(LabeledEdit8->text())
        .Field(firsts[2].text.left(1))
        .Send();
}

} // namespace zc
