#include "decoder/RepaintCoalescer.h"

#include <QAbstractItemModel>

#include "ui/StringGrid.h"

namespace zc {

RepaintCoalescer::RepaintCoalescer() {
    timer_.setSingleShot(true);
    timer_.setInterval(kIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Flush(); });
}

void RepaintCoalescer::Hold(StringGrid& grid) {
    // The grid's view repaints what its model reports changed; while held, the model reports
    // nothing, and the flush reports the whole grid once.
    QAbstractItemModel* model = grid.model();
    if (!grid.isVisible() || !model || model->signalsBlocked())
        return;
    model->blockSignals(true);
    held_.emplace_back(&grid);
    if (!timer_.isActive())
        timer_.start();
}

void RepaintCoalescer::Flush() {
    timer_.stop();
    std::vector<QPointer<StringGrid>> held;
    held.swap(held_);
    for (const QPointer<StringGrid>& g : held) {
        if (!g)
            continue;
        QAbstractItemModel* model = g->model();
        model->blockSignals(false);
        if (g->rowCount() > 0 && g->columnCount() > 0)
            emit model->dataChanged(model->index(0, 0),
                                    model->index(g->rowCount() - 1, g->columnCount() - 1));
    }
}

} // namespace zc
