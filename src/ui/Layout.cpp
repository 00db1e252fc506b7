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

void PlaceControls(Form& form, std::span<const ControlPlace> places) {
    for (const ControlPlace& p : places) {
        QWidget* w = FindControl(form, p.name);
        if (!w)
            continue;
        const int left = form.ByScale(p.left), top = form.ByScale(p.top);
        const int width = form.ByScale(p.width), height = form.ByScale(p.height);
        if (auto* e = qobject_cast<LabeledEdit*>(w))
            e->Place(left, top, width, height);
        else
            w->setGeometry(left, top, width, height);
    }
    SetControlTexts(form, places, false);
}

void SetControlTexts(Form& form, std::span<const ControlPlace> places, bool english) {
    for (const ControlPlace& p : places) {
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
