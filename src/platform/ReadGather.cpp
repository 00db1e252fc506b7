#include "platform/ReadGather.h"

namespace zc {

ReadGather::ReadGather(Scheduler& scheduler, std::function<void()> drain)
    : scheduler_(scheduler), drain_(std::move(drain)) {}

ReadGather::~ReadGather() {
    Drained();
}

void ReadGather::Arrived(size_t buffered) {
    if (buffered >= kEnoughBytes) {
        Drained();
        drain_();
        return;
    }
    // The first bytes of the batch set the time; later ones ride along with them.
    if (!task_)
        task_ = scheduler_.after(kHoldMs, [this] {
            task_ = 0;
            drain_();
        });
}

void ReadGather::Drained() {
    if (!task_)
        return;
    scheduler_.cancel(task_);
    task_ = 0;
}

} // namespace zc
