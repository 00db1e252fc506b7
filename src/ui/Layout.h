// The layout of a dialog as data: one row per component with its design rectangle (outer pixels
// at 96 pixels per inch, relative to the component's parent) and its texts in both languages.
//
//     const ControlPlace kPlaces[] = {
//         {"Button1",      8, 200, 75, 25, "Однократ", "Single Update"},
//         {"CheckBox2",   96, 204, 80, 17, "Периодич", "AutoUpdate"},
//         {"LabeledEdit1", 184, 202, 40, 21, "Темп перед", "Update Rate"},
//         {"StringGrid1",  8,   8, 301, 186},
//     };
//     PlaceControls(*this, kPlaces);              // constructor: places and design texts
//     SetControlTexts(*this, kPlaces, English()); // FormShow: the texts of the language
//
// PlaceControls multiplies left, top, width and height by the form's display scale (truncated
// toward zero, as the form's own rescale does), so at 120 pixels per inch the controls grow with
// the window; at a scale of exactly 1.0 the design pixels stand. A labelled edit's rectangle is
// its edit's; its label goes just above it. It also gives every row that has texts its design
// text, the Russian one. A row whose name the form has no child of is skipped.
// SetControlTexts writes the Russian or English text of every row that has one: a button's or
// check box's caption, a label's or static text's text, a labelled edit's label, a group box's
// title. Rows without texts (grids, edits) are placed only.
#pragma once

#include <QString>
#include <QWidget>

#include <span>

namespace zc {

class Form;

struct ControlPlace {
    const char* name;
    int left, top, width, height;
    const char* russian = nullptr; // null: the text is not the table's to set
    const char* english = nullptr; // null: the Russian text in both languages
};

void PlaceControls(Form& form, std::span<const ControlPlace> places);
// The same for a window that never rescales (no design size in the catalogue): it keeps its
// design pixels at every display scale, so its controls are placed at them too (and such a form
// sets the form font of scale 1.0, FormFont(1.0), so that its texts keep their size as well).
void PlaceControlsAtDesignSize(Form& form, std::span<const ControlPlace> places);
void SetControlTexts(Form& form, std::span<const ControlPlace> places, bool english);

// The child of the form with that objectName (searched recursively), or null.
QWidget* FindControl(Form& form, const char* name);

// A new control on `parent` (the form or one of its panels) named by its component name; the
// place table gives its place and text.
template <class W>
W* NewControl(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace zc
