/*
 * Drives a list of frames as a chain of scheduled steps: Try sends and sets a wait, and AfterWait
 * checks the answer flag, then moves on through Next, tries again or reports failure. At most one
 * task is pending, and task_ holds it so that End can cancel it.
 */
#include "transfer/AlmanacWorkers.h"

namespace zc {

PacedTransfer::PacedTransfer(Scheduler* sched, uint8_t& answered, Send send)
    : sched_(sched), answered_(answered), send_(std::move(send)) {}

PacedTransfer::~PacedTransfer() {
    End();
}

void PacedTransfer::Start(std::vector<Item> items, Pace pace,
                          std::function<void(const Item&)> failed,
                          std::function<void()> completed) {
    // Cancels any pending step, which would otherwise act on the new run's items.
    End();
    items_ = std::move(items);
    pace_ = std::move(pace);
    failed_ = std::move(failed);
    completed_ = std::move(completed);
    running_ = true;
    index_ = 0;
    if (!sched_)
        return;
    if (items_.empty()) {
        Next();
        return;
    }
    try_ = 0;
    Try();
}

void PacedTransfer::End() {
    if (sched_ && task_)
        sched_->cancel(task_);
    task_ = 0;
    running_ = false;
}

void PacedTransfer::Next() {
    if (index_ < items_.size()) {
        try_ = 0;
        Try();
        return;
    }
    task_ = sched_->after(pace_.endMs, [this] {
        task_ = 0;
        running_ = false;
        // The outcome may start the next run; nothing of this one is used after it.
        auto done = completed_;
        if (done)
            done();
    });
}

void PacedTransfer::Try() {
    int wait = pace_.firstMs;
    // With 2 repeats, try 0 waits firstMs, tries 1 and 2 wait repeatMs, and try 3 waits lastTryMs.
    if (try_ > Repeats())
        wait = pace_.lastTryMs ? pace_.lastTryMs() : 0;
    else if (try_ > 0)
        wait = pace_.repeatMs;
    send_(items_[index_].data);
    task_ = sched_->after(wait, [this] {
        task_ = 0;
        AfterWait();
    });
}

int PacedTransfer::Repeats() const {
    const int own = items_[index_].repeats;
    return own >= 0 ? own : pace_.repeats;
}

void PacedTransfer::AfterWait() {
    if (answered_ == 1) {
        answered_ = 0;
        ++index_;
        Next();
        return;
    }
    ++try_;
    const int repeats = Repeats();
    const bool lastTry = try_ == repeats + 1 && pace_.lastTryMs && pace_.lastTryMs() > 0;
    if (try_ <= repeats || lastTry) {
        Try();
        return;
    }
    running_ = false;
    // Item and callback are copied because the callback may call Start, which replaces both
    // members.
    const Item item = items_[index_];
    auto failed = failed_;
    if (failed)
        failed(item);
}

} // namespace zc
