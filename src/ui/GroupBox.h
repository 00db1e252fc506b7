// A group box whose caption sits on the frame's top line, so that controls placed from the top of
// the box (as the forms were designed) stay clear of the caption.
#pragma once

#include <QGroupBox>

namespace zc {

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    GroupBox(const QString& name, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace zc
