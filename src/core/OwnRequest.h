// A dialog's own request frame (10 id data 10 03) kept between sends, and the periodic sender
// over it: Q leaves the id alone (10 id 10 03), P(r) puts the period into the first data byte.
#pragma once

#include <cstdint>
#include <vector>

#include "core/CPModuleMainForm.h"
#include "ui/PeriodicRequest.h"

namespace zc {

// 10 id, `dataBytes` zero bytes, 10 03.
inline std::vector<uint8_t> NewRequestFrame(uint8_t id, size_t dataBytes) {
    std::vector<uint8_t> f(dataBytes + 4, 0);
    f[0] = 0x10;
    f[1] = id;
    f[dataBytes + 2] = 0x10;
    f[dataBytes + 3] = 0x03;
    return f;
}

// Sends Q or P(period) from `frame` (which lives as long as the dialog).
inline PeriodicSend SendThroughFrame(ComPortModuleForm& main, std::vector<uint8_t>& frame) {
    return [&main, &frame](std::optional<uint8_t> period) {
        if (period)
            main.SendRequest(frame, {*period});
        else
            main.SendRequest(frame);
    };
}

} // namespace zc
