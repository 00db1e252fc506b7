// When a port's received bytes are handed on. A chunk of a few bytes costs the receive path as
// much as a large one, so bytes that arrive in small pieces are gathered: they are drained at once
// when the buffer holds kEnoughBytes or more, else kHoldMs after the first of them arrived, so that
// none waits longer than that (10 ms with the event loop's lateness) before it is handed on.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/Scheduler.h"

namespace zc {

class ReadGather {
public:
    static constexpr int kHoldMs = 8;
    static constexpr size_t kEnoughBytes = 1024;

    ReadGather(Scheduler& scheduler, std::function<void()> drain);
    ~ReadGather();
    ReadGather(const ReadGather&) = delete;
    ReadGather& operator=(const ReadGather&) = delete;

    // Bytes arrived; `buffered` are waiting now. Drains at once or makes sure a drain comes.
    void Arrived(size_t buffered);
    // The waiting bytes were drained (or thrown away): no drain is owed for them any more.
    void Drained();
    bool Waiting() const { return task_ != 0; }

private:
    Scheduler& scheduler_;
    std::function<void()> drain_;
    Scheduler::TaskId task_ = 0;
};

} // namespace zc
