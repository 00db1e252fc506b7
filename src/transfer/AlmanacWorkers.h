// The paced exchange of the almanac workers: one frame per item, each sent and waited for until
// the dialog's answer flag says that the receiver answered it. Every item is sent, then waited
// for `firstMs`; without an answer it is sent again up to `repeats` times, each followed by a
// wait of `repeatMs`; then, when `lastTryMs` gives more than 0 at that moment, once more with
// that wait. An answer found after a wait clears the flag and moves on to the next item. After
// the last item the worker waits `endMs` and completes; an item that no try got an answer for
// ends it as failed. Nothing clears the flag before a send: the start of a run and each answer
// do, so a late answer counts for the item then pending.
//
// The steps run on the Scheduler, on the GUI thread: each send completes before the worker goes
// on, and nothing blocks. A run ends by itself, or by End(), which calls neither outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Scheduler.h"

namespace zc {

class PacedTransfer {
public:
    struct Item {
        std::vector<uint8_t> data; // the frame's data
        uint8_t system = 0;        // what the item is, for the failure message
        int slot = 0;              // where it came from
        int repeats = -1;          // the repeats of this item; -1: the pace's
    };
    struct Pace {
        int firstMs = 0;
        int repeats = 0;
        int repeatMs = 0;
        std::function<int()> lastTryMs; // empty or 0: no last try
        int endMs = 0;
    };
    using Send = std::function<void(const std::vector<uint8_t>&)>;

    // `answered` is the dialog's flag; `sched` may be null (then nothing ever runs).
    PacedTransfer(Scheduler* sched, uint8_t& answered, Send send);
    ~PacedTransfer();
    PacedTransfer(const PacedTransfer&) = delete;
    PacedTransfer& operator=(const PacedTransfer&) = delete;

    // Starts a run (the caller ended any running one and cleared the flag).
    void Start(std::vector<Item> items, Pace pace, std::function<void(const Item&)> failed,
               std::function<void()> completed);
    void End();
    bool Running() const { return running_; }
    // The item being sent and waited for (the item count once all are through).
    size_t Current() const { return index_; }

private:
    void Next();
    void Try();
    void AfterWait();
    int Repeats() const;

    Scheduler* sched_;
    uint8_t& answered_;
    Send send_;
    std::vector<Item> items_;
    Pace pace_;
    std::function<void(const Item&)> failed_;
    std::function<void()> completed_;
    bool running_ = false;
    size_t index_ = 0;
    int try_ = 0; // 0 the first send, 1..repeats the repeats, repeats + 1 the last try
    Scheduler::TaskId task_ = 0;
};

} // namespace zc
