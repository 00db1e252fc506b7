// A window that is not rescaled by the display scale keeps its design size, but on a screen of
// another scale its controls grow with the form font; when shown it grows to hold them.
#pragma once

#include <QWidget>

#include <algorithm>

namespace zc {

// The size that holds every visible child of `form` with `margin` right of and below the last,
// and never less than `minimum`.
inline QSize SizeForControls(const QWidget& form, QSize minimum, int margin) {
    int right = 0, bottom = 0;
    for (const QObject* o : form.children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden())
            continue;
        right = std::max(right, w->x() + w->width());
        bottom = std::max(bottom, w->y() + w->height());
    }
    return {std::max(minimum.width(), right + margin), std::max(minimum.height(), bottom + margin)};
}

} // namespace zc
