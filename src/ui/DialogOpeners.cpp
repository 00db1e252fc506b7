/*
 * Searches the catalogue's openers in order and returns the first match.
 */
#include "ui/DialogOpeners.h"

namespace zc {

namespace {

bool OpensIn(OpenerMode mode, bool nmea) {
    // A mode other than Both matches when its being Nmea equals nmea.
    return mode == OpenerMode::Both || (mode == OpenerMode::Nmea) == nmea;
}

} // namespace

const char* DialogOpenedBy(OpenerKind kind, int index, bool nmea) {
    for (const DialogEntry& e : DialogCatalogue())
        for (const DialogOpener& o : e.openers)
            if (o.kind == kind && o.index == index && OpensIn(o.mode, nmea))
                return e.className;
    return nullptr;
}

} // namespace zc
