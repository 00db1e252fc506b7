#include "dialogs/Packet01.h"

#include <QLineEdit>

#include "core/CPModuleMainForm.h"

namespace zc {

namespace {

const char* const kItemsRussian[2] = {"00h - со стиранием", "01h - без стирания"};
const char* const kItemsEnglish[2] = {"00 - Factory Restart", "01 - Soft Restart"};

void FillItems(QComboBox* box, const char* const (&items)[2]) {
    box->clear();
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
}

} // namespace

Packet01Form::Packet01Form(ComPortModuleForm& main) : Form("Packet01Form"), main_(main) {
    // Designed for 273 x 70 at 96 pixels per inch; the controls scale with the window.
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert); // a typed text never becomes an item
    ComboBox1->setGeometry(ByScale(8), ByScale(12), ByScale(161), ByScale(21));
    FillItems(ComboBox1, kItemsRussian);
    PerezapuskButton = new QPushButton(QString::fromUtf8("Перезапуск"), this);
    PerezapuskButton->setObjectName("PerezapuskButton");
    PerezapuskButton->setGeometry(ByScale(180), ByScale(10), ByScale(81), ByScale(25));
    connect(PerezapuskButton, &QPushButton::clicked, this, [this] { PerezapuskButtonClick(); });
}

void Packet01Form::FormShow() {
    const bool en = English();
    PerezapuskButton->setText(en ? QStringLiteral("Apply") : QString::fromUtf8("Перезапуск"));
    FillItems(ComboBox1, en ? kItemsEnglish : kItemsRussian);
    ComboBox1->setCurrentIndex(0);
}

int Packet01Form::SelectedItem() const {
    // An editable box keeps its last index while the operator types over its text.
    const int i = ComboBox1->currentIndex();
    return i >= 0 && ComboBox1->currentText() == ComboBox1->itemText(i) ? i : -1;
}

void Packet01Form::PerezapuskButtonClick() {
    std::optional<uint8_t> mode;
    switch (SelectedItem()) {
    case 0:
        mode = 0x00;
        break;
    case 1:
        mode = 0x01;
        break;
    default:
        // No item: the mode of the previous restart; without one the byte would be whatever
        // the template was allocated with, which is the erasing restart, so nothing is sent.
        mode = lastMode_;
        break;
    }
    if (!mode)
        return;
    // The restart request's data: 00 01 21 01 00, then the mode byte.
    if (main_.SendRequest(main_.Templates.Template01, {0x00, 0x01, 0x21, 0x01, 0x00, *mode}))
        lastMode_ = *mode;
}

} // namespace zc
