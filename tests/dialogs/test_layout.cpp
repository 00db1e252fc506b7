// The layout convention of the dialogs: controls at their design rectangles, scaled with the
// display; the form font of the dialogs and the Times New Roman of the main window's own windows;
// and every text of the built dialogs within its control, in both languages and at both scales.
//
// With ZC_DIALOG_SCREENSHOTS set to a folder, DialogScreenshots writes a picture of each built
// dialog in both languages at 96 and 120 pixels per inch into it (hidden answer panels shown).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

#include "DialogFixture.h"
#include "core/LOG_WND.h"
#include "ui/DialogCatalogue.h"
#include "ui/Layout.h"
#include "ui/StringGrid.h"

using zc::Form;
using zc::test::Board;

namespace {

// The dialogs whose controls are built, in the mode they are opened in.
const struct BuiltDialog {
    const char* form;
    int protocol; // 1 BINR, 0 NMEA
} kBuilt[] = {
    {"Packet11_43Form", 1},  {"Packet0b_50Form", 1},    {"Packet0b_50Form", 0},
    {"Packet26_54Form", 1},  {"Packet1b_70Form", 1},    {"Packet01Form", 1},
    {"Packet21_60Form", 1},  {"Packet32_89Form", 1},    {"ProfferCRMSSForm", 0},
    {"ProfferMSKForm", 0},   {"ProfferPORZCForm", 0},   {"ProfferPORZP_MForm", 0},
    {"ProfferPORZP_SForm", 0}, {"ProfferPORZP_TForm", 0},
    {"Packet27_88Form", 1},
    {"Packet0d_51Form", 1},
    {"PacketB2_C2Form", 1},    {"Packet12_47Form", 1},
    {"Packet13_41Form", 1},  {"Packet37_8441Form", 1},  {"Packet38_85Form", 1},
    {"Packeta2_a3Form", 1},
    {"Packet25_53Form", 1},  {"Packet1E_74Form", 1},  {"Packet1F_72Form", 1},
    {"Packet17_42Form", 1},
    {"Packet23_46Form", 1},  {"Packet2A_4AForm", 1},    {"Packet2B_4BForm", 1},
    {"PacketDB_EBForm", 1},
    {"Packet20_40Form", 1},  {"ALM_MemoForm", 1},
    {"UserPacketForm", 1},   {"UserPacketOtvetForm", 1},
    {"Packeta0_a1TabForm", 1},
    {"ProfferPKON1Form", 0}, {"ProfferProizvolForm", 0}, {"PKI_ControlForm", 1},
    {"PacketD0Form", 1},     {"PacketD1B4_C4Form", 1}, {"PacketD3_E3Form", 1},
    {"Packet16_56Form", 1},  {"PacketD6_E6Form", 1},   {"Packet9c_9dForm", 1},
    {"PacketEA_DAForm", 1},  {"PacketDD_EDForm", 1},
    {"PacketB1_C1Form", 1},  {"Packet1C1D_730F_55Form", 1}, {"Packet9AForm", 1},
    {"Packet24_52Form", 1},  {"Packet24_52Form_ris", 1}, {"Packet35_93Form", 1},
    {"Packet30_44Form", 1},  {"Packet31_61Form", 1},     {"Packet5C_5DForm", 1},
    {"Packet18_4849Form", 1}, {"Packet39_87Form", 1},  {"PacketD4_E4Form", 1},
    {"Packet19_49Form", 1},  {"EFM_MemoForm", 1},
};

QWidget* Control(Form* f, const char* name) {
    QWidget* w = zc::FindControl(*f, name);
    EXPECT_NE(w, nullptr) << f->objectName().toStdString() << " has no " << name;
    return w;
}

int Trunc125(int v) {
    return static_cast<int>(std::trunc(v * 1.25));
}

// The controls of a window that carry a name: the form's own and those of its panels, without
// the parts that compound controls are made of.
QList<QWidget*> NamedChildren(QWidget* parent) {
    QList<QWidget*> out;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->objectName().isEmpty() && !w->objectName().startsWith("qt_") &&
            !w->isWindow())
            out.push_back(w);
    }
    return out;
}

// The width a control's text needs, by the font it is drawn in; 0 when it has no text.
int TextNeed(QWidget* w, QString* text) {
    const QFontMetrics fm = w->fontMetrics();
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        *text = c->text();
        QStyleOptionButton opt;
        opt.initFrom(c);
        const int indicator = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, c) +
                              c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, c);
        return text->isEmpty() ? 0 : indicator + fm.horizontalAdvance(*text);
    }
    if (auto* r = qobject_cast<QRadioButton*>(w)) {
        *text = r->text();
        QStyleOptionButton opt;
        opt.initFrom(r);
        const int indicator =
            r->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt, r) +
            r->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opt, r);
        return text->isEmpty() ? 0 : indicator + fm.horizontalAdvance(*text);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        *text = b->text();
        return text->isEmpty() ? 0 : fm.horizontalAdvance(*text) + 6; // the button's bevel
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        *text = l->text();
        return text->isEmpty() ? 0 : fm.horizontalAdvance(*text) + 2 * l->frameWidth();
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        *text = g->title();
        return text->isEmpty() ? 0 : fm.horizontalAdvance(*text) + 16; // the frame's indent
    }
    text->clear();
    return 0;
}

// Every text of the window and its panels fits its control, every control lies within its
// parent and no two named controls side by side overlap; the titles of a grid's fixed column fit
// their cells.
void ExpectTextsFit(QWidget* parent, const std::string& where) {
    const QList<QWidget*> controls = NamedChildren(parent);
    for (QWidget* w : controls) {
        const std::string name = where + "/" + w->objectName().toStdString();
        QString text;
        const int need = TextNeed(w, &text);
        EXPECT_LE(need, w->width()) << name << " cuts \"" << text.toStdString() << "\"";
        EXPECT_TRUE(parent->rect().contains(w->geometry()))
            << name << " runs out of its parent: " << w->geometry().x() << ","
            << w->geometry().y() << " " << w->width() << "x" << w->height();
        for (QWidget* other : controls)
            if (other != w && other->objectName() < w->objectName())
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << name << " overlaps " << other->objectName().toStdString();
        if (auto* g = qobject_cast<zc::StringGrid*>(w)) {
            for (int c = 0; c < g->FixedCols(); ++c)
                for (int r = 0; r < g->rowCount(); ++r) {
                    const QString t = g->Cell(c, r);
                    EXPECT_LE(g->fontMetrics().horizontalAdvance(t) + 4, g->columnWidth(c))
                        << name << " cuts its title \"" << t.toStdString() << "\"";
                }
        }
        if (qobject_cast<QGroupBox*>(w) || (qobject_cast<QFrame*>(w) && !qobject_cast<QLabel*>(w) &&
                                             !NamedChildren(w).isEmpty()))
            ExpectTextsFit(w, name);
        if (auto* box = qobject_cast<QScrollArea*>(w); box && box->widget())
            ExpectTextsFit(box->widget(), name); // what the box scrolls
    }
}

struct Showing {
    double ppi;
    int lang; // 1 English, 0 Russian
    int protocol;
};

// Shows each built dialog (its FormShow writes the texts of the language) in both languages at
// 96 and 120 pixels per inch, runs fn on it and closes it.
template <class Fn>
void ForEachBuiltDialog(Fn fn) {
    for (double ppi : {96.0, 120.0})
        for (int lang : {0, 1})
            for (int protocol : {1, 0}) {
                Board b(protocol, lang, ppi);
                for (const BuiltDialog& d : kBuilt) {
                    if (d.protocol != protocol)
                        continue;
                    Form* f = b.form(d.form);
                    ASSERT_NE(f, nullptr) << d.form;
                    f->ShowForm();
                    fn(f, Showing{ppi, lang, protocol});
                    f->CloseForm();
                }
            }
}

} // namespace

TEST(DialogLayout, ControlsAtTheirDesignRectanglesScaledWithTheDisplay) {
    // Rectangles as the dialogs were designed at 96 pixels per inch (a labelled edit's is its
    // edit's); at 120 each value is trunc(value x 1.25), as the window's own rescale.
    const struct {
        const char* form;
        const char* control;
        QRect design;
    } places[] = {
        {"Packet11_43Form", "Memo1", {8, 8, 241, 209}},
        {"Packet11_43Form", "Button2", {132, 226, 117, 25}},
        {"Packet01Form", "ComboBox1", {8, 12, 161, 21}},
        {"Packet01Form", "PerezapuskButton", {180, 10, 81, 25}},
        {"Packet0b_50Form", "Panel1", {8, 8, 345, 112}},
        {"Packet0b_50Form", "LabeledEdit3", {232, 56, 104, 24}}, // in Panel1
        {"Packet0b_50Form", "ComboBoxProtocol", {240, 156, 112, 24}},
        {"Packet0b_50Form", "Button3", {188, 200, 164, 28}},
        {"Packet26_54Form", "Label1", {16, 16, 299, 24}},
        {"ProfferPORZCForm", "LabeledEdit14", {8, 300, 160, 22}}, // in GroupBox2
        {"Packet0d_51Form", "Panel1", {8, 8, 153, 358}},
        {"Packet0d_51Form", "LabeledEdit11", {168, 248, 41, 21}},
    };
    for (double ppi : {96.0, 120.0}) {
        Board b(1, 1, ppi);
        for (const auto& p : places) {
            SCOPED_TRACE(std::string(p.form) + "/" + p.control + " at " + std::to_string(ppi));
            QWidget* w = Control(b.form(p.form), p.control);
            ASSERT_NE(w, nullptr);
            const QRect& d = p.design;
            const QRect want = ppi == 96.0 ? d
                                           : QRect(Trunc125(d.x()), Trunc125(d.y()),
                                                   Trunc125(d.width()), Trunc125(d.height()));
            EXPECT_EQ(w->geometry(), want);
        }
        // A labelled edit's label stays just above its edit when its text changes.
        auto* e = static_cast<zc::LabeledEdit*>(Control(b.form("Packet0b_50Form"), "LabeledEdit2"));
        e->SetLabel("Baud Rate");
        EXPECT_EQ(e->Label()->geometry().bottom() + 2, e->geometry().top());
        EXPECT_EQ(e->Label()->x(), e->x());
    }
}

TEST(DialogLayout, DialogsHaveTheSansFormFontAndTheMainWindowsOwnWindowsTimesNewRoman) {
    Board b(1, 1, 96.0);
    Board scaled(1, 1, 120.0);
    const struct {
        const char* what;
        QWidget* window;
        const char* family; // the metric-compatible family installed by scripts/deps
        int pixels;
    } cases[] = {
        {"a dialog", b.form("Packet11_43Form"), "Liberation Sans", 11},
        {"a dialog at 120 pixels per inch", scaled.form("Packet11_43Form"), "Liberation Sans", 13},
        {"a dialog without a design size", b.form("ProfferPORZCForm"), "Liberation Sans", 11},
        {"the main window", &b.main(), "Liberation Serif", 13},
        {"the settings dialog", b.main().SettingsDialog(), "Liberation Serif", 13},
        {"the LOG window", b.forms->LOG_Wnd, "Liberation Serif", 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QFontInfo info(c.window->font());
        EXPECT_EQ(info.family(), c.family) << "missing fonts: run scripts/deps";
        EXPECT_EQ(info.pixelSize(), c.pixels);
    }
    // A control's own font keeps the form's family and size.
    auto* bold = static_cast<QLabel*>(Control(b.form("Packet26_54Form"), "Label1"));
    EXPECT_TRUE(bold->font().bold());
    EXPECT_EQ(QFontInfo(bold->font()).pixelSize(), 11);
}

TEST(DialogLayout, TextsOfTheBuiltDialogsFitTheirControlsInBothLanguagesAndScales) {
    ForEachBuiltDialog([](Form* f, const Showing& s) {
        ExpectTextsFit(f, f->objectName().toStdString() + (s.lang ? " en " : " ru ") +
                              std::to_string(int(s.ppi)));
    });
}

TEST(DialogLayout, DialogScreenshots) {
    const QString dir = qEnvironmentVariable("ZC_DIALOG_SCREENSHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZC_DIALOG_SCREENSHOTS names no folder";
    QDir().mkpath(dir);
    ForEachBuiltDialog([&dir](Form* f, const Showing& s) {
        if (s.lang == 1 && !f->Entry()->english)
            return; // in Russian only
        // The parts that wait for an answer are shown, so that they can be seen.
        for (const char* hidden : {"Panel1", "GroupBox1", "GroupBox2", "StringGrid1", "GroupBox3",
                                   "StringGrid2", "GroupBox5"})
            if (QWidget* w = zc::FindControl(*f, hidden))
                w->show();
        QString name = f->objectName().remove("Form");
        if (name == "Packet0b_50")
            name += s.protocol ? "-binr" : "-nmea";
        name += QString("-%1-%2dpi.png").arg(s.lang ? "en" : "ru").arg(int(s.ppi));
        EXPECT_TRUE(f->grab().save(QDir(dir).filePath(name))) << name.toStdString();
    });
}
