// The answer 0xE7 of the extended preferences dialog: the parameter id D[0] chooses the value's
// layout and the controls it is written into, whether the dialog is visible or not. Every 0xE7
// frame marks the dialog's AnswerReceived, also one of a refused length or of an id without a
// layout.
#pragma once

#include <QColor>
#include <QStringList>

#include <cstdint>

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class PacketD7_E7Form;

// The colour of a signal line whose bit is clear (the inactive window caption's).
inline const QColor kInactiveCaption(0xBF, 0xCD, 0xDB);

void InstallExtraParametersAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                                  PacketD7_E7Form& dialog);

} // namespace zc
