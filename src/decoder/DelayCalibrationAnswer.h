// The group-delay calibration answer 0xA1: finished (kind 0), a table under way or its result
// (kind 1), a stored table (kind 3). The values are counted by the data length that the link's
// CRC mode gives (L - 4, or L - 8): each value wholly within it, at most 22.
// InstallDelayCalibrationAnswer registers the handler, which shows the answer whether the dialog
// is visible or not (service/DelayCalibration.h).
#pragma once

#include "decoder/FrameView.h"
#include "service/DelayCalibration.h"

namespace zc {

class BinrDecoder;

DelayCalibrationAnswer ParseDelayCalibration(const ReceivedFrame& frame);

void InstallDelayCalibrationAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                                   Packeta0_a1TabForm& dialog);

} // namespace zc
