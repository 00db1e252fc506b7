// Grids on screen while answers stream in: the decoder writes their texts at once, and their
// repaints are gathered so that a visible grid is painted at most once per interval, however
// many answers arrive in it, and always with the last texts written. The interval runs on the
// Scheduler. A grid whose change reports someone else has paused is left alone.
#pragma once

#include <QPointer>

#include <memory>
#include <vector>

#include "platform/Scheduler.h"

namespace zc {

class StringGrid;

class RepaintCoalescer {
public:
    // 12.5 repaints a second: a streaming grid is still repainted more than 10 times a second.
    static constexpr int kIntervalMs = 80;

    explicit RepaintCoalescer(Scheduler& scheduler);
    RepaintCoalescer(const RepaintCoalescer&) = delete;
    RepaintCoalescer& operator=(const RepaintCoalescer&) = delete;

    // Before the answer's writes into `grid`: a visible grid is painted once, with every text
    // written until then, when the interval that the first held write started ends.
    void Hold(StringGrid& grid);
    // Paints every held grid now.
    void Flush();

private:
    Scheduler& scheduler_;
    Scheduler::TaskId task_ = 0;
    std::vector<QPointer<StringGrid>> held_;
    // The interval's task holds a weak reference: the coalescer may go before its scheduler's
    // owner or after it, and a task of a gone coalescer does nothing.
    std::shared_ptr<RepaintCoalescer*> self_ = std::make_shared<RepaintCoalescer*>(this);
};

} // namespace zc
