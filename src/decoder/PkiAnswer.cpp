/*
 * Writes the status byte of an 0xE8 answer into the form's label, working from the whole frame
 * instead of the data view.
 */
#include "decoder/PkiAnswer.h"

#include "decoder/BinrDecoder.h"
#include "nmea/PKI_Control.h"

namespace zc {

std::optional<uint8_t> ParsePkiStatus(const ReceivedFrame& f) {
    // In CRC mode a length of 8 leaves 8 - 8 = 0 data bytes and gives none, while 9 leaves one.
    if (!f.HasId() || f.DataLengthByMode() < 1)
        return std::nullopt;
    return f.bytes[2];
}

void InstallPkiAnswer(BinrDecoder& decoder, PKI_ControlForm& form) {
    PKI_ControlForm* d = &form;
    decoder.OnAnswer(0xE8, [d](const Answer& a) {
        if (const std::optional<uint8_t> status = ParsePkiStatus(a.frame))
            d->Label6->setText(QString::fromUtf8("Ответ: ") + QString::number(*status));
    });
}

} // namespace zc
