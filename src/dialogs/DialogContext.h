// The main window's side of the dialog base (ui/FormContext.h), with the requests of the
// dialogs of periodic outputs.
#pragma once

#include <cstdint>
#include <optional>

namespace zc {

class ComPortModuleForm;

// Installs the main window as the context of the forms built from now on: its DisplayScale,
// LanguageEnglish, protocol, scheduler and opener ticks. The context lives as long as the main
// window. Called by the registry right after the main window exists.
void InstallDialogContext(ComPortModuleForm& main);

// Q (nullopt) or P(r) of a request id through the main window's template of that id: 10 id 10 03
// (4 bytes) or 10 id r 10 03 (5 bytes), written into the template right before each send.
// Before the templates exist (the first Start allocates them) nothing is sent.
void SendThroughTemplate(ComPortModuleForm& main, uint8_t requestId,
                         std::optional<uint8_t> period);

} // namespace zc
