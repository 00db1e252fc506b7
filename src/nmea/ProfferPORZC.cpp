/*
 * Edits seven validity criteria and sends them as one PORZC sentence. The constructor builds the
 * request group and a matching answer group, which it hides once placed. FormShow sizes the window
 * for both groups, and a press of the button passes the request texts to the sentence builder in
 * the order of RequestEdits. The answer edits are only created here and take no part in the
 * request.
 */
#include "nmea/ProfferPORZC.h"

#include "core/CPModuleMainForm.h"
#include "core/NmeaSentence.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The request's edits sit in GroupBox1, the answer's in GroupBox2.
const ControlPlace kPlaces[] = {
    {"GroupBox1", 8, 8, 176, 328, "Запрос"},
    {"LabeledEdit1", 8, 36, 160, 22, "Прогноз СКО"},
    {"LabeledEdit2", 8, 80, 160, 22, "HDOP"},
    {"LabeledEdit3", 8, 124, 160, 22, "PDOP"},
    {"LabeledEdit4", 8, 168, 160, 22, "GDOP"},
    {"LabeledEdit5", 8, 212, 160, 22, "VDOP"},
    {"LabeledEdit6", 8, 256, 144, 22, "Количество НКА"},
    {"UpDown1", 152, 256, 16, 22},
    {"LabeledEdit7", 8, 300, 144, 22, "Время устар. диф"},
    {"UpDown2", 152, 300, 16, 22},
    {"Button1", 8, 344, 100, 25, "Установить"},
    {"GroupBox2", 192, 8, 176, 328, "Ответ"},
    {"LabeledEdit8", 8, 36, 160, 22, "Прогноз СКО"},
    {"LabeledEdit9", 8, 80, 160, 22, "HDOP"},
    {"LabeledEdit10", 8, 124, 160, 22, "PDOP"},
    {"LabeledEdit11", 8, 168, 160, 22, "GDOP"},
    {"LabeledEdit12", 8, 212, 160, 22, "VDOP"},
    {"LabeledEdit13", 8, 256, 160, 22, "Количество НКА"},
    {"LabeledEdit14", 8, 300, 160, 22, "Время устар. диф"},
};

// Seven fields of at most 11 characters keep the sentence within its 100 bytes.
constexpr int kFieldMaxLength = 11;

} // namespace

ProfferPORZCForm::ProfferPORZCForm(ComPortModuleForm& main)
    : Form("ProfferPORZCForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Устан. критериев достовер."));
    GroupBox1 = new GroupBox("GroupBox1", this);
    const char* const names[] = {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3", "LabeledEdit4",
                                 "LabeledEdit5", "LabeledEdit6", "LabeledEdit7"};
    // Index k ties a name, its default and, below, its member together: k = 3 gives LabeledEdit4,
    // captioned "GDOP", the text "4". Moving an entry in one array means moving it in the others.
    const char* const defaults[] = {"200", "0", "0", "4", "0", "0", "0"};
    LabeledEdit* request[7];
    for (int k = 0; k < 7; ++k) {
        request[k] = new LabeledEdit(QString::fromLatin1(names[k]), {}, GroupBox1);
        request[k]->setMaxLength(kFieldMaxLength);
        request[k]->setText(QString::fromLatin1(defaults[k]));
    }
    LabeledEdit1 = request[0];
    LabeledEdit2 = request[1];
    LabeledEdit3 = request[2];
    LabeledEdit4 = request[3];
    LabeledEdit5 = request[4];
    LabeledEdit6 = request[5];
    LabeledEdit7 = request[6];
    // Made after the loop because the up-down needs its edit to exist. Its range of 0 to 20 starts
    // at the edit's default "0".
    UpDown1 = new UpDown("UpDown1", LabeledEdit6, GroupBox1);
    UpDown1->SetRange(0, 20, 0);
    UpDown2 = new UpDown("UpDown2", LabeledEdit7, GroupBox1);
    UpDown2->SetRange(0, 60, 0);
    Button1 = NewControl<QPushButton>(this, "Button1");
    GroupBox2 = new GroupBox("GroupBox2", this);
    LabeledEdit8 = NewAnswerEdit(GroupBox2, "LabeledEdit8");
    LabeledEdit9 = NewAnswerEdit(GroupBox2, "LabeledEdit9");
    LabeledEdit10 = NewAnswerEdit(GroupBox2, "LabeledEdit10");
    LabeledEdit11 = NewAnswerEdit(GroupBox2, "LabeledEdit11");
    LabeledEdit12 = NewAnswerEdit(GroupBox2, "LabeledEdit12");
    LabeledEdit13 = NewAnswerEdit(GroupBox2, "LabeledEdit13");
    LabeledEdit14 = NewAnswerEdit(GroupBox2, "LabeledEdit14");
    PlaceControls(*this, kPlaces);
    // Hidden only after PlaceControls has given it its rectangle, which FormShow reads.
    GroupBox2->hide();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void ProfferPORZCForm::FormShow() {
    // The window holds the answer group while it is still hidden, so that the first answer
    // shows it within the window.
    const QRect r = GroupBox1->geometry() | GroupBox2->geometry() | Button1->geometry();
    // QRect's right() and bottom() name the last pixel inside, hence the + 1; adding left() and
    // top() repeats the near margins on the far sides. At scale 1 the union runs from 8 to 367
    // across and 8 to 368 down, giving a window of 376 by 377.
    resize(r.right() + 1 + r.left(), r.bottom() + 1 + r.top());
}

// Sends the seven texts as typed; the length limit set in the constructor is what bounds the
// sentence, so an eighth field would need a smaller kFieldMaxLength.
void ProfferPORZCForm::Button1Click() {
    NmeaSentenceBuilder b(main_, main_.Templates.NmeaTemplatePORZC);
    for (LabeledEdit* e : RequestEdits())
        b.Field(e->text());
    b.Send();
}

} // namespace zc
