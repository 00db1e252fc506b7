// The answer window of the user packets: one grid row per answer field of the packet sent last
// (its row number and type in column 0, its value in column 1), or "Пакет данных не содержит"
// for an answer without data. The decoder fills it (decoder/UserPacketAnswer.h); showing it
// sizes the grid by the user packet dialog's AnswerLineCount.
#pragma once

#include <QLabel>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;
class StringGrid;
class UserPacketForm;

class UserPacketOtvetForm : public Form {
    Q_OBJECT
public:
    explicit UserPacketOtvetForm(ComPortModuleForm& main);

    StringGrid* StringGrid1;
    QLabel* StaticText1;

    // The dialog whose AnswerLineCount sizes the grid when the window is shown.
    void SetPacketDialog(const UserPacketForm* dialog) { packets_ = dialog; }

protected:
    void FormShow() override;

private:
    const UserPacketForm* packets_ = nullptr;
};

} // namespace zc
