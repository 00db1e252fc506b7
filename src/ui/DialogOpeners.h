// Which dialog a control of the main window opens, read from the catalogue's openers: the row of
// a request list or a box, in the protocol the link speaks.
#pragma once

#include "ui/DialogCatalogue.h"

namespace zc {

// The class name of the dialog that row or box `index` of `kind` (List1, List2 or Box) opens in
// the protocol given, or null when it opens none of the catalogue's dialogs.
const char* DialogOpenedBy(OpenerKind kind, int index, bool nmea);

} // namespace zc
