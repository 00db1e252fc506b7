// The connection test dialog: confirms that the receiver answered the connection test 0x26 with
// 0x54. It sends nothing itself; the main window's row sends the request and the answer shows
// the dialog.
#pragma once

#include <QLabel>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet26_54Form : public Form {
    Q_OBJECT
public:
    explicit Packet26_54Form(ComPortModuleForm& main);

    QLabel* Label1; // bold: "Connection is up!"

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
