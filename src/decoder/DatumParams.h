// The datum answer 0xA3: a user datum's number alone (1 data byte), or the number with its nine
// transformation parameters and its name (43 data bytes, the layout of the 0xA2 set request).
// Parsing and texts are plain functions; InstallDatumAnswer registers the handler that writes
// the answer group of the datum dialog, visible or not. A frame the length rule rejects is
// counted and changes nothing.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "decoder/FrameView.h"
#include "decoder/tables/DatumLayout.h"

namespace zc {

class BinrDecoder;
class Packeta2_a3Form;

struct DatumParams {
    uint8_t number = 0;
    bool full = false; // the values and the name are present
    std::array<float, kDatumValueCount> values{};
    QString name; // up to its first zero byte; all six bytes when none is zero
};
DatumParams ParseDatumParams(const FrameView& d);

// The texts of the answer group: the number; for a full answer the values "%f" (none for a value
// that is not finite, whose cell keeps its text) and the name.
struct DatumTexts {
    QString number;
    bool full = false;
    std::array<std::optional<QString>, kDatumValueCount> values;
    QString name;
};
DatumTexts FormatDatumParams(const DatumParams& p);

void InstallDatumAnswer(BinrDecoder& decoder, Packeta2_a3Form& dialog);

} // namespace zc
