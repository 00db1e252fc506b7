// Every dialog of the catalogue as the operator meets it: its caption in both languages, its size
// at two display scales, the main-window row or box that opens and closes it, the close hook
// that unticks that opener, and the caption clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <set>
#include <string>

#include "DialogFixture.h"
#include "ExpectedDialogs.h"
#include "core/MainLayout.h"
#include "ui/DialogCatalogue.h"

using zc::DialogEntry;
using zc::DialogOpener;
using zc::OpenerKind;
using zc::OpenerMode;
using zc::test::Board;
using zc::test::ExpectedDialog;
using zc::test::kExpectedDialogs;
using zc::test::kExpectedPeriodic;

namespace {

bool Opens(const DialogOpener& o, bool nmea) {
    return o.IsMainWindowTick() &&
           (o.mode == OpenerMode::Both || (o.mode == OpenerMode::Nmea) == nmea);
}

// The list item of a row, as the protocol's request table places it.
int ListItem(const DialogOpener& o, bool nmea) {
    if (o.kind == OpenerKind::List2)
        return zc::DialogRequestRows[o.index].ListIndex;
    return (nmea ? zc::NmeaRequestRows : zc::BinrRequestRows)[o.index].ListIndex;
}

zc::CheckList* ListOf(Board& b, const DialogOpener& o) {
    return o.kind == OpenerKind::List1 ? b.main().CheckListBox1 : b.main().CheckListBox2;
}

bool OpenerTicked(Board& b, const DialogOpener& o, bool nmea) {
    if (o.kind == OpenerKind::Box)
        return b.main().CheckBox[o.index]->isChecked();
    return ListOf(b, o)->Checked(ListItem(o, nmea));
}

// A text of the catalogue or of the expected table; a missing one is told apart from "".
std::string Text(const char* s) {
    return s ? "\"" + std::string(s) + "\"" : "none";
}

// An opener in the expected table's notation.
std::string OpenerText(const DialogOpener& o) {
    const std::string mode = o.mode == OpenerMode::Binr   ? "BINR"
                             : o.mode == OpenerMode::Nmea ? "NMEA"
                                                          : "Both";
    const std::string n = std::to_string(o.index);
    switch (o.kind) {
    case OpenerKind::None:
        return "";
    case OpenerKind::List1:
        return "L1 " + n + " " + mode;
    case OpenerKind::List2:
        return "L2 " + n + " " + mode;
    case OpenerKind::Box:
        return "Box " + n + " " + mode;
    case OpenerKind::Button:
        return "Button";
    case OpenerKind::Dialog:
        return "Dialog";
    case OpenerKind::Answer:
        return "Answer";
    case OpenerKind::Never:
        return "Never";
    }
    return "?";
}

char ClickLetter(zc::ClickVariant c) {
    switch (c) {
    case zc::ClickVariant::Append:
        return 'A';
    case zc::ClickVariant::Rebuild:
        return 'R';
    case zc::ClickVariant::Fixed:
        return 'F';
    case zc::ClickVariant::None:
        return '-';
    }
    return '?';
}

const QString kSuffix =
    " ID = " + QString::number(QCoreApplication::applicationPid(), 16).toUpper();

void ClickFreeArea(QWidget* w) {
    const QPoint p(2, 2);
    ASSERT_EQ(w->childAt(p), nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
}

} // namespace

TEST(Catalogue, HoldsEachDialogOfTheProgramOnce) {
    Board b;
    const auto& all = zc::DialogCatalogue();
    EXPECT_EQ(all.size(), 63u);
    std::set<QString> names;
    for (const DialogEntry& s : all) {
        EXPECT_TRUE(names.insert(s.className).second) << s.className;
        zc::Form* f = b.form(s.className);
        ASSERT_NE(f, nullptr) << s.className;
        EXPECT_EQ(f->Entry(), &s) << s.className;
    }
    // Sixteen never rescale (the GLONASS time dialog follows the scale, so that its texts fit).
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](auto& s) { return !s.Rescales(); }), 16);
    // The main window's own forms are not dialogs of the catalogue.
    for (const char* own : {"SettingsForm", "LOG_WndForm", "Form_About", "StatusForm"})
        EXPECT_EQ(b.form(own)->Entry(), nullptr) << own;
}

// The catalogue against the dialogs as designed, row by row and in the same order.
TEST(Catalogue, HoldsEachDialogAsDesigned) {
    const auto& all = zc::DialogCatalogue();
    ASSERT_EQ(all.size(), kExpectedDialogs.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const DialogEntry& s = all[i];
        const ExpectedDialog& e = kExpectedDialogs[i];
        SCOPED_TRACE(e.className);
        EXPECT_EQ(Text(s.className), Text(e.className));
        EXPECT_EQ(Text(s.english), Text(e.english));
        EXPECT_EQ(Text(s.russian), Text(e.russian));
        EXPECT_EQ(Text(s.englishNmea), Text(e.englishNmea));
        EXPECT_EQ(Text(s.russianNmea), Text(e.russianNmea));
        EXPECT_EQ(QSize(s.width, s.height), QSize(e.width, e.height));
        EXPECT_EQ(s.widthExtra, e.widthExtra);
        EXPECT_EQ(ClickLetter(s.click), e.click);
        std::vector<std::string> openers;
        for (const DialogOpener& o : s.openers)
            if (o.kind != OpenerKind::None)
                openers.push_back(OpenerText(o));
        EXPECT_EQ(openers, std::vector<std::string>(e.openers.begin(), e.openers.end()));
    }
}

TEST(Catalogue, PeriodicDialogsSendAsDesignedOnShowAndClose) {
    size_t periodic = 0;
    for (const DialogEntry& s : zc::DialogCatalogue()) {
        SCOPED_TRACE(s.className);
        const auto e =
            std::find_if(kExpectedPeriodic.begin(), kExpectedPeriodic.end(),
                         [&](const auto& p) { return Text(p.className) == Text(s.className); });
        if (e == kExpectedPeriodic.end()) {
            EXPECT_EQ(s.periodic.requestId, 0) << "not a periodic dialog";
            continue;
        }
        ++periodic;
        EXPECT_EQ(s.periodic.requestId, e->requestId);
        EXPECT_EQ(s.periodic.onShow, e->onShow);
        EXPECT_EQ(s.periodic.onClose, e->onClose);
        EXPECT_EQ(s.periodic.ownFrame, e->ownFrame);
    }
    EXPECT_EQ(periodic, kExpectedPeriodic.size());
}

TEST(Catalogue, CaptionFollowsTheLanguageAtEachShowing) {
    for (int protocol : {1, 0}) {
        Board b(protocol, 1);
        const bool nmea = protocol == 0;
        for (const ExpectedDialog& s : kExpectedDialogs) {
            if (!s.russian)
                continue; // its caption is the name of what it shows
            SCOPED_TRACE(testing::Message() << s.className << (nmea ? " NMEA" : " BINR"));
            zc::Form* f = b.form(s.className);
            const QString english = QString::fromUtf8(nmea && s.englishNmea ? s.englishNmea
                                                      : s.english           ? s.english
                                                                            : s.russian);
            const QString russian =
                QString::fromUtf8(nmea && s.russianNmea ? s.russianNmea : s.russian);
            b.SetEnglish(true);
            f->ShowForm();
            EXPECT_EQ(f->windowTitle(), english);
            // A switch while the dialog is open shows at its next showing.
            b.SetEnglish(false);
            EXPECT_EQ(f->windowTitle(), english);
            f->CloseForm();
            f->ShowForm();
            EXPECT_EQ(f->windowTitle(), s.english ? russian : english);
            f->CloseForm();
        }
    }
}

TEST(Catalogue, SerialPortDialogNamesItsProtocolInTheCaption) {
    const struct {
        int protocol, lang;
        const char* caption;
    } cases[] = {{1, 1, "Serial Port Settings (0B->50)"},
                 {1, 0, "Запрос/установка сост. порта (0B->50)"},
                 {0, 1, "Serial Port Settings (PORZA)"},
                 {0, 0, "Изменение установок порта (PORZA)"}};
    for (const auto& c : cases) {
        Board b(c.protocol, c.lang);
        zc::Form* f = b.form("Packet0b_50Form");
        f->ShowForm();
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption));
    }
}

TEST(Catalogue, DesignSizeAtScaleOneAndScaledSizeAtOneAndAQuarter) {
    Board at96(1, 1, 96.0);
    Board at120(1, 1, 120.0);
    ASSERT_EQ(at120.main().Mode.DisplayScale, 1.25);
    for (const ExpectedDialog& s : kExpectedDialogs) {
        SCOPED_TRACE(s.className);
        const QSize plain = at96.form(s.className)->size();
        const QSize scaled = at120.form(s.className)->size();
        if (s.width == 0) {
            EXPECT_EQ(scaled, plain);
            continue;
        }
        EXPECT_EQ(plain, QSize(s.width, s.height));
        const int w = static_cast<int>(std::trunc(s.width * 1.25)) + s.widthExtra;
        const int h = static_cast<int>(std::trunc(s.height * 1.25)) + 15;
        EXPECT_EQ(scaled, QSize(w, h));
        // Showing keeps the size (the extended preferences take the size of their parameter,
        // the channel measurement dialogs that of their grid).
        if (std::string_view(s.className) == "PacketD7_E7Form")
            continue;
        if (std::string_view(s.className) == "Packet18_4849Form" ||
            std::string_view(s.className) == "Packet39_87Form" ||
            std::string_view(s.className) == "PacketD4_E4Form")
            continue;
        at120.form(s.className)->ShowForm();
        EXPECT_EQ(at120.form(s.className)->size(), QSize(w, h));
        at120.form(s.className)->CloseForm();
    }
    EXPECT_EQ(at120.form("Packet11_43Form")->size(), QSize(346, 388));
    EXPECT_EQ(at120.form("Packet18_4849Form")->width(), 923);
}

// Each row and box of the main window opens its dialog and closes it again; closing the dialog
// unticks its opener, also when the dialog is already hidden.
TEST(Catalogue, EachOpenerOfTheMainWindowOpensAndClosesItsDialog) {
    for (int protocol : {1, 0}) {
        const bool nmea = protocol == 0;
        Board b(protocol);
        int checked = 0;
        for (const DialogEntry& s : zc::DialogCatalogue()) {
            for (const DialogOpener& o : s.openers) {
                if (!Opens(o, nmea))
                    continue;
                SCOPED_TRACE(testing::Message() << s.className << (nmea ? " NMEA" : " BINR")
                                                << " opener " << int(o.kind) << "/" << o.index);
                ++checked;
                zc::Form* f = b.form(s.className);
                const int closes = b.closes[s.className];
                // The connection test's row only asks; the answer shows the dialog.
                const bool answerShows = QLatin1String(s.className) == "Packet26_54Form";
                if (o.kind == OpenerKind::Box) {
                    b.main().CheckBox[o.index]->setChecked(true);
                } else {
                    Board::Tick(ListOf(b, o), ListItem(o, nmea), true);
                }
                EXPECT_EQ(f->isVisible(), !answerShows);
                if (answerShows)
                    b.Decode(0x54, {});
                EXPECT_TRUE(f->isVisible());

                // Unticked by the operator: closed, through its close hook.
                if (o.kind == OpenerKind::Box) {
                    b.main().CheckBox[o.index]->setChecked(false);
                } else {
                    Board::Tick(ListOf(b, o), ListItem(o, nmea), false);
                }
                EXPECT_FALSE(f->isVisible());
                // The GDOP forecast's box only hides it.
                const bool hideOnly = o.kind == OpenerKind::Box && o.index == 11;
                EXPECT_EQ(b.closes[s.className], closes + (hideOnly ? 0 : 1));

                // Closed by its close box: the opener is unticked.
                if (o.kind == OpenerKind::Box) {
                    b.main().CheckBox[o.index]->setChecked(true);
                } else {
                    Board::Tick(ListOf(b, o), ListItem(o, nmea), true);
                    if (answerShows)
                        f->ShowForm();
                }
                ASSERT_TRUE(f->isVisible());
                f->close();
                EXPECT_FALSE(f->isVisible());
                EXPECT_FALSE(OpenerTicked(b, o, nmea));

                // Closed while hidden (StopLink, a list re-applied): the opener is unticked too.
                if (o.kind == OpenerKind::Box) {
                    b.main().CheckBox[o.index]->setChecked(true);
                    f->hide();
                } else {
                    ListOf(b, o)->SetChecked(ListItem(o, nmea), true);
                }
                ASSERT_TRUE(OpenerTicked(b, o, nmea));
                f->CloseForm();
                EXPECT_FALSE(OpenerTicked(b, o, nmea));
                EXPECT_FALSE(f->isVisible());
            }
        }
        // Every row of both lists and every dialog box of the protocol was tried.
        EXPECT_EQ(checked, nmea ? 4 + 5 + 5 : 6 + 28 + 11);
    }
}

TEST(Catalogue, RestartButtonShowsTheRestartDialogWhoseCloseLeavesTheListsAlone) {
    Board b;
    Board::Tick(b.main().CheckListBox1, 0, true);
    Board::Tick(b.main().CheckListBox2, 3, true);
    b.main().BitBtn2->click();
    zc::Form* restart = b.form("Packet01Form");
    EXPECT_TRUE(restart->isVisible());
    restart->close();
    EXPECT_FALSE(restart->isVisible());
    EXPECT_TRUE(b.main().CheckListBox1->Checked(0));
    EXPECT_TRUE(b.main().CheckListBox2->Checked(3));
    EXPECT_TRUE(b.form("Packet11_43Form")->isVisible());
}

TEST(Catalogue, ClosingADialogLeavesTheRowOfAnotherProtocolTicked) {
    // In NMEA mode row 0 of the short list is the port dialog's, not the receiver test's.
    Board b(0);
    Board::Tick(b.main().CheckListBox1, 0, true);
    ASSERT_TRUE(b.form("Packet0b_50Form")->isVisible());
    b.form("Packet11_43Form")->CloseForm();
    EXPECT_TRUE(b.main().CheckListBox1->Checked(0));
    // Box 1 is the correction receiver's test in NMEA mode, the simulator's in BINR mode.
    b.main().CheckBox[1]->setChecked(true);
    ASSERT_TRUE(b.form("ProfferPORZP_TForm")->isVisible());
    b.form("PacketD0Form")->CloseForm();
    EXPECT_TRUE(b.main().CheckBox[1]->isChecked());
    EXPECT_TRUE(b.form("ProfferPORZP_TForm")->isVisible());
}

TEST(Catalogue, CaptionClicksAppendRebuildOrFixTheSuffix) {
    const struct {
        const char* form;
        int lang;
        QString afterThree; // the caption after three clicks
    } cases[] = {
        {"Packet11_43Form", 1, "Receiver test" + kSuffix + kSuffix + kSuffix}, // A
        {"Packet0d_51Form", 1, "Main preferences (0D->51)" + kSuffix},         // R
        {"Packet0d_51Form", 0, QString::fromUtf8("Установка параметров работы (0D->51)") + kSuffix},
        {"PacketD0Form", 1, QString::fromUtf8("Управление имитатором (D0)") + kSuffix}, // F
        {"Packet1E_74Form", 1, "Time scale parameters request (1E->74)"},               // none
        {"ALM_MemoForm", 1, QString::fromUtf8("Альманах") + kSuffix + kSuffix + kSuffix},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Board b(1, c.lang);
        zc::Form* f = b.form(c.form);
        f->ShowForm();
        for (int i = 0; i < 3; ++i)
            ClickFreeArea(f);
        EXPECT_EQ(f->windowTitle(), c.afterThree);
        // The next showing sets the caption of the language again (a Russian-only one keeps it).
        f->CloseForm();
        f->ShowForm();
        EXPECT_EQ(f->windowTitle(), f->Entry()->Bilingual() ? f->CatalogueCaption() : c.afterThree);
    }
}

TEST(Catalogue, OnlyAClickOnTheFormItselfCounts) {
    Board b;
    zc::Form* f = b.form("Packet11_43Form");
    f->ShowForm();
    QWidget* button = f->findChild<QWidget*>("Memo1");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f->windowTitle(), "Receiver test");
    // A double click (press, release, double-click press, release) is one click.
    const QPointF at(2, 2);
    const QPointF global = f->mapToGlobal(at);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                           QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = t != QEvent::MouseButtonRelease;
        QMouseEvent e(t, at, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(f, &e);
    }
    EXPECT_EQ(f->windowTitle(), "Receiver test" + kSuffix);
}
