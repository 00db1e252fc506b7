#include "dialogs/Packet01.h"

#include <QLineEdit>

#include "core/CPModuleMainForm.h"
#include "ui/Layout.h"

namespace zc {

namespace {

const ControlPlace kPlaces[] = {
    {"ComboBox1", 8, 12, 161, 21},
    {"PerezapuskButton", 180, 10, 81, 25, "Перезапуск", "Apply"},
};

const char* const kItemsRussian[2] = {"00h - со стиранием", "01h - без стирания"};
const char* const kItemsEnglish[2] = {"00 - Factory Restart", "01 - Soft Restart"};

void FillItems(QComboBox* box, const char* const (&items)[2]) {
    box->clear();
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
}

} // namespace

Packet01Form::Packet01Form(ComPortModuleForm& main) : Form("Packet01Form"), main_(main) {
    ComboBox1 = NewControl<QComboBox>(this, "ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert); // a typed text never becomes an item
    FillItems(ComboBox1, kItemsRussian);
    PerezapuskButton = NewControl<QPushButton>(this, "PerezapuskButton");
    PlaceControls(*this, kPlaces);
    connect(PerezapuskButton, &QPushButton::clicked, this, [this] { PerezapuskButtonClick(); });
}

void Packet01Form::FormShow() {
    const bool en = English();
    SetControlTexts(*this, kPlaces, en);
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
