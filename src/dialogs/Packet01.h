// The receiver restart dialog: sends the restart command 0x01, with or without erasing the
// stored data. The receiver does not answer.
#pragma once

#include <QComboBox>
#include <QPushButton>

#include <cstdint>
#include <optional>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet01Form : public Form {
    Q_OBJECT
public:
    explicit Packet01Form(ComPortModuleForm& main);

    // "Apply": 10 01 00 01 21 01 00 mode 10 03 (10 bytes) from Template01; mode 0x00 for item 0
    // (restart with erasing), 0x01 for item 1. With no item chosen (a text typed into the box)
    // the mode of the previous restart of this run is sent again; before any, nothing is sent.
    void PerezapuskButtonClick();
    // The chosen item, or -1 when the box shows a text that is not one of its items.
    int SelectedItem() const;

    QComboBox* ComboBox1; // editable
    QPushButton* PerezapuskButton;

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
    std::optional<uint8_t> lastMode_; // the mode byte the last restart left in Template01
};

} // namespace zc
