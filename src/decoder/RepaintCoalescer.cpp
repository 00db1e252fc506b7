#include "decoder/RepaintCoalescer.h"

#include <QAbstractItemModel>

#include "ui/StringGrid.h"

namespace zc {

RepaintCoalescer::RepaintCoalescer(Scheduler& scheduler) : scheduler_(scheduler) {}

void RepaintCoalescer::Hold(StringGrid& grid) {
    // The grid's view repaints what its model reports changed; while held, the model reports
    // nothing, and the flush repaints the cells written meanwhile, each once.
    QAbstractItemModel* model = grid.model();
    if (!grid.isVisible() || !model || model->signalsBlocked())
        return;
    model->blockSignals(true);
    held_.emplace_back(&grid);
    if (!task_)
        task_ = scheduler_.after(kIntervalMs, [weak = std::weak_ptr<RepaintCoalescer*>(self_)] {
            if (auto self = weak.lock()) {
                (*self)->task_ = 0;
                (*self)->Flush();
            }
        });
}

void RepaintCoalescer::Flush() {
    if (task_) {
        scheduler_.cancel(task_);
        task_ = 0;
    }
    std::vector<QPointer<StringGrid>> held;
    held.swap(held_);
    for (const QPointer<StringGrid>& g : held) {
        if (!g)
            continue;
        g->model()->blockSignals(false);
        g->RepaintChanged();
    }
}

} // namespace zc
