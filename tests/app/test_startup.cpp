/*
 * Checks the state the program is in right after start: which forms exist and under what names,
 * and what mode, size, caption and id lists the main window has. AppFixture builds a fresh
 * application for each run, from the pixels per inch, the arguments, the settings text and the
 * moment at which the dialogs are made. The last two tests need no application and call the
 * argument parser and the request templates directly.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>

#include "AppFixture.h"
#include "app/Program.h"
#include "core/Settings.h"

using zc::test::AppFixture;

TEST(Startup, CreatesEveryFormOnceInOrderHiddenWithItsClassName) {
    AppFixture app;
    const auto& all = app.forms->All();
    ASSERT_EQ(all.size(), 67u);
    const char* firstAndLast[][2] = {{"Packet26_54Form", "StatusForm"}};
    EXPECT_EQ(all.front()->objectName(), firstAndLast[0][0]);
    EXPECT_EQ(all.back()->objectName(), firstAndLast[0][1]);
    // The list runs one behind the program's own count: index 10 is the 11th entry here but the
    // 12th form there, and index 61 is likewise the 63rd.
    EXPECT_EQ(all[10]->objectName(), "SettingsForm");   // 12th form of the program
    EXPECT_EQ(all[61]->objectName(), "Form_About");     // 63rd
    // A set drops duplicates, so a size of 67 at the end proves that all names differ, which the
    // lookup by name depends on.
    QSet<QString> names;
    for (zc::Form* f : all) {
        EXPECT_FALSE(f->isVisible()) << f->objectName().toStdString();
        names.insert(f->objectName());
        EXPECT_EQ(app.forms->FindForm(f->objectName()), f);
    }
    EXPECT_EQ(names.size(), 67);
    EXPECT_EQ(app.main().objectName(), "ComPortModuleForm");
    EXPECT_EQ(app.main().Mode.FormsCreated, 1);
}

// The program shows its main window first and makes the dialogs after the window's first paint;
// nothing may meet a dialog that does not exist yet.
TEST(Startup, DeferredDialogsComeAfterTheFirstPaintOrBeforeAnythingNeedsThem) {
    using Dialogs = zc::FormRegistry::Dialogs;
    {
        AppFixture app(96.0, {}, {}, Dialogs::AfterFirstPaint);
        EXPECT_FALSE(app.forms->DialogsCreated());
        EXPECT_EQ(app.forms->Packet27_88, nullptr);
        EXPECT_EQ(app.main().Mode.FormsCreated, 0);
        app.main().show();
        QElapsedTimer t;
        t.start();
        // The paint arrives through the event loop, so the loop has to run here; the 5 second
        // limit turns a paint that never comes into a failed assertion instead of a hang.
        while (!app.forms->DialogsCreated() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(app.forms->DialogsCreated());
        EXPECT_EQ(app.forms->All().size(), 67u);
        EXPECT_EQ(app.main().Mode.FormsCreated, 1);
        EXPECT_NE(app.forms->Packet27_88, nullptr);
    }
    struct Case {
        const char* what;
        std::function<void(AppFixture&)> act;
    } cases[] = {
        {"a dialog asked for by name",
         [](AppFixture& a) { EXPECT_NE(a.forms->FindForm("SettingsForm"), nullptr); }},
        {"a key press",
         [](AppFixture& a) {
             // sendEvent delivers at once without running the event loop, so the dialogs must be
             // made while the press is handled, not by a later paint.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
             QCoreApplication::sendEvent(a.main().CheckListBox1, &press);
         }},
        {"a mouse press",
         [](AppFixture& a) {
             const QPointF at(5, 5);
             QMouseEvent press(QEvent::MouseButtonPress, at, a.main().mapToGlobal(at),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&a.main(), &press);
         }},
    };
    for (const Case& c : cases) {
        AppFixture app(96.0, {}, {}, Dialogs::AfterFirstPaint);
        // Without this check a case would also pass if the dialogs had existed before the action.
        ASSERT_FALSE(app.forms->DialogsCreated()) << c.what;
        c.act(app);
        EXPECT_TRUE(app.forms->DialogsCreated()) << c.what;
        EXPECT_EQ(app.forms->All().size(), 67u) << c.what;
        EXPECT_EQ(app.main().Mode.FormsCreated, 1) << c.what;
    }
}

TEST(Startup, DisplayScaleFromPixelsPerInch) {
    AppFixture at96(96.0);
    EXPECT_EQ(at96.main().Mode.DisplayScale, 1.0);
    EXPECT_EQ(at96.main().width(), 589);
    EXPECT_EQ(at96.main().StringGridMain->columnCount(), 9);

    AppFixture at120(120.0);
    auto& m = at120.main();
    EXPECT_DOUBLE_EQ(m.Mode.DisplayScale, 1.25);
    // The width is not simply the one at 96 times the scale: 589 * 1.25 is about 736, but 771 is
    // expected, with 11 grid columns instead of 9.
    EXPECT_EQ(m.width(), 771);
    EXPECT_EQ(m.height(), 588);
    EXPECT_EQ(m.StringGridMain->columnCount(), 11);
    EXPECT_EQ(m.StringGridMain->FixedCols(), 10);
    EXPECT_EQ(m.StringGridMain->DefaultColWidth(), 87);
    EXPECT_EQ(m.StringGridMain->DefaultRowHeight(), 26);
    EXPECT_EQ(m.StringGridMain->font().pointSize(), 8);
    EXPECT_EQ(m.StringGridMainF->DefaultColWidth(), 89);
    EXPECT_EQ(m.StringGridMainF->DefaultRowHeight(), 31);
}

// Without a file the caption is the same as with Lang=1, so a missing setting must not be read as
// 0.
TEST(Startup, CaptionCarriesVersionAndLanguageOfTheSettingsFile) {
    struct Case {
        const char* what;
        QByteArray ini;
        const char* caption;
    } cases[] = {
        {"no file", QByteArray(), "Zorvik Control - ver. 04.30 _ENG_"},
        {"Lang=1", "[Settings]\nLang=1\n", "Zorvik Control - ver. 04.30 _ENG_"},
        {"Lang=0", "[Settings]\nLang=0\n", "Zorvik Control - ver. 04.30 _RUS_"},
    };
    for (const Case& c : cases) {
        AppFixture app(96.0, {}, c.ini);
        EXPECT_EQ(app.main().windowTitle(), c.caption) << c.what;
    }
}

// Leading blanks are skipped before the two characters are compared, so "  -S" counts; case
// matters, and whatever follows the switch does not.
TEST(Startup, ServiceSwitchIsTheFirstTwoCharacters) {
    struct Case {
        const char* args;
        bool service;
    } cases[] = {{"", false}, {"-", false}, {"S-", false}, {"-s", false},
                 {"-S", true}, {"-Sxyz", true}, {"  -S", true}, {"x-S", false}};
    for (const Case& c : cases) {
        AppFixture app(96.0, c.args);
        EXPECT_EQ(app.main().Mode.ServiceMode, c.service ? 1 : 0) << c.args;
        // isHidden tells whether the box itself is hidden; isVisible would also be false while the
        // window around it is not shown.
        EXPECT_EQ(!app.main().GroupBox1->isHidden(), c.service) << c.args;
    }
}

TEST(Startup, IdListsAndUnallocatedTemplates) {
    AppFixture app;
    auto& m = app.main();
    EXPECT_EQ(m.Mode.RequestIds.size(), 44);
    EXPECT_EQ(m.Mode.ResponseIds.size(), 41);
    EXPECT_TRUE(m.Mode.ResponseIds.contains("C1"));
    EXPECT_TRUE(m.Mode.ResponseIds.contains("C2"));
    for (const char* handledButNotListed : {"5D", "72", "74", "9D", "A3", "E8", "ED"})
        EXPECT_FALSE(m.Mode.ResponseIds.contains(handledButNotListed));
    // Building the window leaves the templates empty; Allocate fills them, as in the last test.
    EXPECT_EQ(m.Templates.TemplatesAllocated, 0);
    EXPECT_TRUE(m.Templates.Template1B.empty());
    EXPECT_TRUE(m.Templates.NmeaTemplateGPGPQ.empty());
    EXPECT_TRUE(m.Data.LatLonText.empty());
    EXPECT_EQ(m.LabeledEdit1->text(), "0");
}

TEST(Startup, StartupOptionsAreSplitFromTheServiceSwitch) {
    zc::StartupArgs a = zc::ParseStartupArgs({"--ini=/tmp/x.ini", "-S"});
    EXPECT_EQ(a.iniPath, "/tmp/x.ini");
    // The switch counts only at the start of the arguments, so --ini has to be taken out first or
    // the -S behind it would be missed.
    EXPECT_TRUE(zc::ComPortModuleForm::HasServiceSwitch(a.arguments));
}

TEST(Startup, TemplatesAllocatedWithTheirPresets) {
    zc::RequestTemplates t;
    t.Allocate();
    // Presets hold the leading 0x10, the id and the closing 10 03; what lies between, like the 0
    // in Template21, is data.
    EXPECT_EQ(t.Template1B, (std::vector<uint8_t>{0x10, 0x1B, 0x10, 0x03}));
    EXPECT_EQ(t.Template21, (std::vector<uint8_t>{0x10, 0x21, 0, 0x10, 0x03}));
    ASSERT_EQ(t.TemplateD1.size(), 8u);
    EXPECT_EQ(t.TemplateD1[6], 0x10);
    EXPECT_EQ(t.TemplateD1[7], 0x03);
    EXPECT_EQ(t.Template19.size(), 134u);
    EXPECT_EQ(std::string(t.NmeaTemplateGPGPQ.data(), 7), "$GPGPQ,");
    EXPECT_EQ(t.NmeaTemplatePORZA.size(), 25u);
    EXPECT_EQ(t.ForId(0x27), &t.Template27);
    // ForId gives the address of the member itself, and null for an id without a template, so the
    // result has to be checked before use.
    EXPECT_EQ(t.ForId(0x99), nullptr);
}
