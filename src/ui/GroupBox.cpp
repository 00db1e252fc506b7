/*
 * Paints the box itself instead of leaving it to the style: the etched frame first, then the
 * caption over a patch of window background that interrupts the top line.
 */
#include "ui/GroupBox.h"

#include <QPainter>

namespace zc {

GroupBox::GroupBox(const QString& name, QWidget* parent) : QGroupBox(parent) {
    setObjectName(name);
}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    // With a font height of 16 the frame starts at y = 8, level with the middle of the caption.
    const int line = fm.height() / 2;
    const QRect frame = rect().adjusted(0, line, -1, -1);
    // An etched frame: a dark line with a light one beside it.
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title().isEmpty()) return;
    const int width = fm.horizontalAdvance(title());
    // The 4 extra pixels leave 2 on either side of the centred text.
    const QRect caption(8, 0, width + 4, fm.height());
    p.fillRect(caption, palette().brush(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                             QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter, title());
}

}  // namespace zc
