// The catalogue of the dialogs: for each of the program's 63 dialog classes its captions in both
// languages (with the NMEA-mode variants), its design size for the rescale, its caption-click
// variant, its openers and, for the dialogs of periodic outputs, what showing and closing send.
// The dialog base (ui/Form.h) applies an entry to the form whose objectName is the entry's class
// name, so a dialog's own file holds only what is particular to it.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace zc {

// What a click on the free area of a form does with its caption (" ID = " and the process id).
enum class ClickVariant : uint8_t {
    None,
    Append,  // A: appended to the current caption, once more at every click
    Rebuild, // R: the caption in the current language, then the suffix: always one suffix
    Fixed,   // F: the fixed Russian caption, then the suffix
};

// The protocol in which an opener opens the dialog.
enum class OpenerMode : uint8_t { Both, Binr, Nmea };

enum class OpenerKind : uint8_t {
    None,
    List1,  // a row of the main window's CheckListBox1 (row of that mode's request table)
    List2,  // a row of CheckListBox2 (BINR only)
    Box,    // the main window's CheckBox1 .. CheckBox12
    Button, // a main-window button (BitBtn2)
    Dialog, // a control of another dialog, which clears it itself
    Answer, // an arriving answer
    Never,  // nothing shows the form
};

struct DialogOpener {
    OpenerKind kind = OpenerKind::None;
    int index = 0; // the row (List1, List2) or the box number (Box)
    OpenerMode mode = OpenerMode::Both;
    // Only the main window's rows and boxes are unticked by a closing dialog.
    bool IsMainWindowTick() const {
        return kind == OpenerKind::List1 || kind == OpenerKind::List2 || kind == OpenerKind::Box;
    }
};

// What showing and closing a periodic dialog send (P(r): its request with the period r).
enum class PeriodicShow : uint8_t {
    Nothing,
    P1,              // P(1)
    P1Twice,         // P(1), and P(1) once more 200 ms later
    P1ThenUntickBox, // P(1), then the periodic box is unticked
};
enum class PeriodicClose : uint8_t {
    Nothing,
    P0,                     // P(0) always
    P0WhenTicked,           // P(0) when the box is ticked
    P0WhenTickedThenUntick, // when ticked: P(0), then the box is unticked (a second P(0))
    UntickThenP0WhenTicked, // when ticked: the box is unticked (P(0)), then P(0) once more
};

struct PeriodicEntry {
    uint8_t requestId = 0; // 0: not a periodic dialog
    PeriodicShow onShow = PeriodicShow::Nothing;
    PeriodicClose onClose = PeriodicClose::Nothing;
    bool ownFrame = false; // sends from a frame of its own, not the main window's template
};

struct DialogEntry {
    const char* className;   // the form's objectName
    const char* english;     // null: the dialog is in Russian only and sets no texts
    const char* russian;     // null: the form has no caption of its own
    const char* englishNmea; // the captions in NMEA mode, where they differ; else null
    const char* russianNmea;
    int width; // the design outer size at 96 pixels per inch; 0: the dialog never rescales
    int height;
    int widthExtra; // added to the scaled width (15, or 20 for the channel measurements)
    ClickVariant click;
    std::array<DialogOpener, 2> openers;
    PeriodicEntry periodic;

    bool Rescales() const { return width > 0 && height > 0; }
    bool Bilingual() const { return english != nullptr; }
    // The caption shown for the language and protocol; empty when the form has none.
    QString Caption(bool english, bool nmea) const;
    // The outer size for a display scale: the design size at exactly 1.0, else
    // trunc(W x scale) + widthExtra by trunc(H x scale) + 15.
    int ScaledWidth(double scale) const;
    int ScaledHeight(double scale) const;
};

// Every dialog, in the order of the catalogue's tables.
const std::vector<DialogEntry>& DialogCatalogue();
// The entry of a class name (a form's objectName), or null.
const DialogEntry* FindDialogEntry(const QString& className);

} // namespace zc
