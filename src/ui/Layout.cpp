/*
 * Walks a table of rows, finds each row's widget among the form's children by name and gives it
 * its rectangle and its text. Placing ends with a pass over the texts, which can also be run alone
 * since it moves nothing. The children must exist and carry their names by then, as a row without
 * a match is passed over silently.
 */
#include "ui/Layout.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"

namespace zc {

QWidget* FindControl(Form& form, const char* name) {
    return form.findChild<QWidget*>(QString::fromLatin1(name));
}

namespace {

void Place(Form& form, std::span<const ControlPlace> places, bool scaled) {
    // Each number is scaled by itself: at 1.25 a left of 8 becomes 10 and a width of 75 becomes
    // 93.
    auto px = [&](int v) { return scaled ? form.ByScale(v) : v; };
    for (const ControlPlace& p : places) {
        QWidget* w = FindControl(form, p.name);
        if (!w)
            continue;
        const int left = px(p.left), top = px(p.top);
        const int width = px(p.width), height = px(p.height);
        if (auto* e = qobject_cast<LabeledEdit*>(w))
            e->Place(left, top, width, height);
        else
            w->setGeometry(left, top, width, height);
    }
    SetControlTexts(form, places, false);
}

} // namespace

void PlaceControls(Form& form, std::span<const ControlPlace> places) {
    Place(form, places, true);
}

void PlaceControlsAtDesignSize(Form& form, std::span<const ControlPlace> places) {
    Place(form, places, false);
}

void SetControlTexts(Form& form, std::span<const ControlPlace> places, bool english) {
    for (const ControlPlace& p : places) {
        // The Russian text decides whether a row has texts at all: with it null, an English one is
        // ignored too.
        if (!p.russian)
            continue;
        QWidget* w = FindControl(form, p.name);
        if (!w)
            continue;
        const QString text = QString::fromUtf8(english && p.english ? p.english : p.russian);
        if (auto* e = qobject_cast<LabeledEdit*>(w))
            e->SetLabel(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(text);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(text);
    }
}

} // namespace zc
