/*
 * Builds the dialog, turns its clicks into requests and shows the answers. Every click handler
 * ends in main_.SendRequest with a template and its data bytes. ShowFreqPlan and
 * ShowAntennaSelection go the other way: they take one answered byte and tick the matching button
 * with setChecked, which does not emit clicked, so an answer cannot set off another request.
 * FormShow first puts the controls in a known state and then asks for the plan and the antenna.
 */
#include "service/PacketD1B4_C4.h"

#include <QLineEdit>

#include "core/CPModuleMainForm.h"
#include "ui/Layout.h"

namespace zc {

namespace {

// The switches in two rows of two pairs, the antenna answer beside the antenna request, the
// frequency plan at the bottom. Rectangles inside a group box or panel are the box's own.
const ControlPlace kPlaces[] = {
    {"GroupBox1", 6, 6, 236, 118, "Управление аналоговой частью (D1)"},
    {"Label1", 36, 20, 92, 13, "RNV_L1"},
    {"Label2", 134, 20, 96, 13, "RGL_L1"},
    {"Label5", 8, 40, 24, 13, "L1"},
    {"Panel1", 32, 34, 96, 25},
    {"RadioButton3", 4, 4, 42, 17, "0"},
    {"RadioButton4", 50, 4, 42, 17, "1"},
    {"Panel2", 132, 34, 98, 25},
    {"RadioButton7", 4, 4, 42, 17, "0"},
    {"RadioButton8", 50, 4, 42, 17, "1"},
    {"Label3", 36, 66, 92, 13, "RGL_L2"},
    {"Label4", 134, 66, 96, 13, "Аналог. часть"},
    {"Label6", 8, 86, 24, 13, "L2"},
    {"Panel3", 32, 80, 96, 25},
    {"RadioButton5", 4, 4, 42, 17, "0"},
    {"RadioButton6", 50, 4, 42, 17, "1"},
    {"Panel4", 132, 80, 98, 25},
    {"RadioButton9", 2, 4, 52, 17, "Выкл"},
    {"RadioButton10", 56, 4, 40, 17, "Вкл"},
    {"GroupBox2", 6, 130, 236, 118, "Переключение антенн (B4->C4)"},
    {"GroupBox3", 8, 20, 106, 90, "Ответ:"},
    {"Edit1", 8, 38, 90, 21},
    {"GroupBox4", 120, 20, 108, 90, "Запрос:"},
    {"RadioButton11", 8, 28, 94, 17, "Антенна 1"},
    {"RadioButton12", 8, 56, 94, 17, "Антенна 2"},
    {"RadioButton1", 8, 260, 234, 17, "Частотный план после 2005 г."},
    {"RadioButton2", 8, 286, 234, 17, "Частотный план до 2005 г."},
};

QRadioButton* NewRadio(QWidget* parent, const char* name) {
    return NewControl<QRadioButton>(parent, name);
}

// Unticks a button whose siblings are exclusive with it.
void Untick(QRadioButton* r) {
    // Qt ignores setChecked(false) on the ticked button of an auto-exclusive group, so exclusivity
    // is off while the tick is removed and back on afterwards. Without this the pair could not be
    // shown with neither button ticked.
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
}

} // namespace

PacketD1B4_C4Form::PacketD1B4_C4Form(ComPortModuleForm& main)
    : Form("PacketD1B4_C4Form"), main_(main) {
    GroupBox1 = new GroupBox("GroupBox1", this);
    Label1 = NewControl<QLabel>(GroupBox1, "Label1");
    Label2 = NewControl<QLabel>(GroupBox1, "Label2");
    Label3 = NewControl<QLabel>(GroupBox1, "Label3");
    Label4 = NewControl<QLabel>(GroupBox1, "Label4");
    Label5 = NewControl<QLabel>(GroupBox1, "Label5");
    Label6 = NewControl<QLabel>(GroupBox1, "Label6");
    Panel1 = NewControl<QFrame>(GroupBox1, "Panel1");
    // Auto-exclusive radio buttons are grouped by their parent widget. The separate panels are
    // what let each of the four pairs keep its own tick.
    RadioButton3 = NewRadio(Panel1, "RadioButton3");
    RadioButton4 = NewRadio(Panel1, "RadioButton4");
    Panel2 = NewControl<QFrame>(GroupBox1, "Panel2");
    RadioButton7 = NewRadio(Panel2, "RadioButton7");
    RadioButton8 = NewRadio(Panel2, "RadioButton8");
    Panel3 = NewControl<QFrame>(GroupBox1, "Panel3");
    RadioButton5 = NewRadio(Panel3, "RadioButton5");
    RadioButton6 = NewRadio(Panel3, "RadioButton6");
    Panel4 = NewControl<QFrame>(GroupBox1, "Panel4");
    RadioButton9 = NewRadio(Panel4, "RadioButton9");
    RadioButton10 = NewRadio(Panel4, "RadioButton10");
    for (QFrame* p : {Panel1, Panel2, Panel3, Panel4})
        p->setFrameShape(QFrame::StyledPanel);
    GroupBox2 = new GroupBox("GroupBox2", this);
    GroupBox3 = new GroupBox("GroupBox3", GroupBox2);
    Edit1 = NewControl<QLineEdit>(GroupBox3, "Edit1");
    Edit1->setReadOnly(true);
    GroupBox4 = new GroupBox("GroupBox4", GroupBox2);
    RadioButton11 = NewRadio(GroupBox4, "RadioButton11");
    RadioButton12 = NewRadio(GroupBox4, "RadioButton12");
    // These two have the form itself as parent, so they exclude each other and leave the buttons
    // in the boxes alone.
    RadioButton1 = NewRadio(this, "RadioButton1");
    RadioButton2 = NewRadio(this, "RadioButton2");
    // The table refers to the controls by name, so placing comes after they have all been created.
    PlaceControls(*this, kPlaces);
    GroupBox3->hide();

    // Data bytes 0 .. 3 of 0xD1, in order.
    switches_ = {{{RadioButton3, RadioButton4},
                  {RadioButton7, RadioButton8},
                  {RadioButton5, RadioButton6},
                  {RadioButton9, RadioButton10}}};
    // The handlers run long after this loop has ended, so each lambda holds its own copy of the
    // button pointer.
    for (const SwitchPair& p : switches_)
        for (QRadioButton* r : {p.zero, p.one})
            connect(r, &QRadioButton::clicked, this, [this, r] { SwitchClicked(r); });
    // The starting state stands for the bytes 0, 0, 0, 1: three switches at 0 and the analog part
    // on. Ticking from code sends nothing.
    RadioButton3->setChecked(true);
    RadioButton7->setChecked(true);
    RadioButton5->setChecked(true);
    RadioButton10->setChecked(true);

    connect(RadioButton11, &QRadioButton::clicked, this,
            [this] { main_.SendRequest(main_.Templates.TemplateB4, {0x00}); });
    connect(RadioButton12, &QRadioButton::clicked, this,
            [this] { main_.SendRequest(main_.Templates.TemplateB4, {0x01}); });
    // The byte has the same meaning here as in ShowFreqPlan: 1 is the plan after 2005, 0 the one
    // before.
    connect(RadioButton1, &QRadioButton::clicked, this,
            [this] { main_.SendRequest(main_.Templates.Template22, {0x01}); });
    connect(RadioButton2, &QRadioButton::clicked, this,
            [this] { main_.SendRequest(main_.Templates.Template22, {0x00}); });
}

void PacketD1B4_C4Form::FormShow() {
    // The form object outlives a closing, so the answer box and the ticks of an earlier session
    // are removed before new answers arrive.
    GroupBox3->hide();
    Untick(RadioButton1);
    Untick(RadioButton2);
    Edit1->clear();
    for (QRadioButton* r : {RadioButton3, RadioButton5, RadioButton7, RadioButton10, RadioButton12})
        r->setChecked(true);
    // Sent without data bytes, both requests only ask; the clicks send the same templates with a
    // value.
    main_.SendRequest(main_.Templates.Template22);
    main_.SendRequest(main_.Templates.TemplateB4);
}

// Each request carries all four switches, not just the changed one. From the starting state, a
// click on RadioButton8 sends 0, 1, 0, 1: the second pair gives its new value and the others their
// ticked ones.
void PacketD1B4_C4Form::SwitchClicked(QRadioButton* clicked) {
    std::array<uint8_t, 4> data{};
    for (size_t i = 0; i < switches_.size(); ++i) {
        const SwitchPair& p = switches_[i];
        if (clicked == p.zero || clicked == p.one)
            data[i] = clicked == p.one ? 1 : 0;
        else
            data[i] = p.one->isChecked() ? 1 : 0;
    }
    main_.SendRequest(main_.Templates.TemplateD1, data);
}

// After FormShow neither plan is ticked, and a value above 1 leaves it that way.
void PacketD1B4_C4Form::ShowFreqPlan(uint8_t plan) {
    if (plan == 0)
        RadioButton2->setChecked(true);
    else if (plan == 1)
        RadioButton1->setChecked(true);
}

// For a value above 1 the box appears, but Edit1 keeps its text: empty after FormShow, or the
// previous antenna.
void PacketD1B4_C4Form::ShowAntennaSelection(uint8_t antenna) {
    GroupBox3->show();
    if (antenna == 0) {
        Edit1->setText(QString::fromUtf8("Антенна 1"));
        RadioButton11->setChecked(true);
    } else if (antenna == 1) {
        Edit1->setText(QString::fromUtf8("Антенна 2"));
        RadioButton12->setChecked(true);
    }
}

} // namespace zc
