// What the dialog base needs of the program around it: the display scale, the language, the
// protocol, a scheduler for paced sends, the opener ticks of the main window and the requests of
// the periodic dialogs. The base comes before the main window, so the main window's side is an
// implementation of this interface that the program installs once the main window exists
// (dialogs/DialogContext.h); without one (a form built on its own in a test) the base works at
// scale 1.0, in Russian, in BINR mode, and sends nothing.
#pragma once

#include <cstdint>
#include <optional>

namespace zc {

class Scheduler;
struct DialogOpener;

class FormContext {
public:
    virtual ~FormContext() = default;
    // Pixels per inch divided by 96.
    virtual double DisplayScale() const = 0;
    // 1 English, 0 Russian, read at the moment a text is chosen.
    virtual bool English() const = 0;
    virtual bool ProtocolIsNmea() const = 0;
    // The scheduler of the main window (paced sends); null when there is none.
    virtual Scheduler* Sched() const = 0;
    // Unticks the main-window row or box that the opener names, from code: a list row's tick set
    // from code runs nothing, a box's runs its handler (which finds the form closing).
    virtual void UntickOpener(const DialogOpener& opener) = 0;
    // Sends Q of a request id (nullopt) or P(period) through the main window's template of that
    // id; nothing without a main window.
    virtual void SendRequest(uint8_t /*requestId*/, std::optional<uint8_t> /*period*/) {}
};

// The context that forms built from now on use: the newest installed one that is still there,
// or null. A form keeps the context it was built with.
FormContext* TheFormContext();
void InstallFormContext(FormContext* context);
// Removes a context (its program's main window goes); the one installed before comes back.
void RemoveFormContext(FormContext* context);

} // namespace zc
