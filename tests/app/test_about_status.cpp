// The About box (texts, pictures, the web link's colours) with the JPEG decoding behind its
// pictures, and the status window docked to the satellites-in-use dialog.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>

#include "AppFixture.h"
#include "core/About.h"
#include "core/Status.h"
#include "dialogs/Packet35_93.h"
#include "platform/Jpeg.h"

using zc::test::AppFixture;

namespace {

// The tests below take 1 as English and 0 as Russian.
QByteArray Ini(int lang) {
    return "[Settings]\nPort=/dev/null\nBaud=4800\nProtocol=1\nLang=" + QByteArray::number(lang) +
           "\n";
}

// A path that cannot be opened reads the same as an empty file, so a test that needs the content
// checks its size.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// ---- JPEG -------------------------------------------------------------------------------------

TEST(Jpeg, DecodesTheProgramsPicturesAndRefusesWhatIsNoJpeg) {
    AppFixture app;  // the registry brings the pictures in
    const struct {
        const char* path;
        int width, height;
    } pictures[] = {{":/logo_eng.jpg", 273, 161}, {":/logo_rus.jpg", 273, 156},
                    {":/copyright.jpg", 13, 13}};
    for (const auto& p : pictures) {
        const QImage image = zc::LoadJpeg(p.path);
        ASSERT_FALSE(image.isNull()) << p.path;
        EXPECT_EQ(image.size(), QSize(p.width, p.height)) << p.path;
    }
    const QByteArray logo = ReadAll(":/logo_eng.jpg");
    // Without real data here the cuts and the damage below would test nothing.
    ASSERT_GT(logo.size(), 1000);
    // In order: no data, the two-byte JPEG start marker alone, plain text, a PNG, and a real
    // picture cut after 20 bytes. Each must give a null image. A failure prints the size, which
    // tells the cases apart.
    const QByteArray bad[] = {QByteArray(), QByteArray("\xFF\xD8"), QByteArray(2000, 'x'),
                              ReadAll(":/LEDRED.png"), logo.left(20)};
    for (const QByteArray& b : bad) EXPECT_TRUE(zc::DecodeJpeg(b).isNull()) << b.size();
    // A picture cut short still decodes (its missing rows grey) and never crashes.
    EXPECT_EQ(zc::DecodeJpeg(logo.left(logo.size() / 2)).size(), QSize(273, 161));
    // Every seventh byte from 600 on becomes 0xFF, the byte that introduces JPEG markers, so the
    // decoder meets false markers throughout the data. Whatever image comes out is accepted; the
    // decoder only has to return.
    QByteArray damaged = logo;
    for (qsizetype i = 600; i < damaged.size() - 2; i += 7) damaged[i] = static_cast<char>(0xFF);
    (void)zc::DecodeJpeg(damaged);
}

// ---- The About box ----------------------------------------------------------------------------

TEST(About, TextsAndLogoFollowTheLanguageAtEveryShow) {
    AppFixture app(96.0, {}, Ini(1));
    auto& m = app.main();
    m.show();
    zc::Form_About* about = app.forms->About;
    // English, Russian and English again on the same box, so a text set once and never refreshed
    // would fail in the second or third round.
    const struct {
        bool english;
        const char* caption;
        const char* version;
        const char* company;
    } cases[] = {
        {true, "About Zorvik_Ctrl", "Version 04.30", "Zorvik Control developers"},
        {false, "О программе Zorvik_Ctrl", "Версия 04.30", "Разработчики Zorvik Control"},
        {true, "About Zorvik_Ctrl", "Version 04.30", "Zorvik Control developers"},
    };
    for (const auto& c : cases) {
        // The language changes while the box is hidden, so the texts are checked at the next
        // showing and not in an open box.
        m.cbEng->setChecked(c.english);
        m.BitBtn_About->click();
        ASSERT_TRUE(about->isVisible());
        EXPECT_EQ(about->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(about->Label_name->text(), "Zorvik_Ctrl");
        EXPECT_EQ(about->Label_ver->text(), QString::fromUtf8(c.version));
        EXPECT_EQ(about->Label_company->text(), QString::fromUtf8(c.company));
        EXPECT_EQ(about->Label_inet->text(), zc::Form_About::kWebText);
        // isVisible is also false for a child of a hidden window, so the logos are checked before
        // the box is closed.
        EXPECT_EQ(about->Image_Logo_Eng->isVisible(), c.english);
        EXPECT_EQ(about->Image_Logo_Rus->isVisible(), !c.english);
        EXPECT_FALSE(about->Label_tel->isVisible());
        // The logo of the other language must hold its picture too, though it is hidden.
        for (QLabel* picture : {about->Image_Logo_Eng, about->Image_Logo_Rus, about->Image_C})
            EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();
        about->BitBtn1->click();
        EXPECT_FALSE(about->isVisible());
    }
    // Stopping a link leaves the box alone; only its own button or system menu closes it.
    EXPECT_EQ(about->size(), QSize(278, 368));
}

TEST(About, LinkIsRedUnderTheMouseAndPurpleOnceVisited) {
    AppFixture app;
    zc::Form_About* about = app.forms->About;
    QStringList opened;
    // The opener records the address in place of opening it. It holds the local list by reference,
    // so the last line of the test must take it away again; the EXPECT checks never leave early,
    // so that line is reached even after a failure.
    zc::Form_About::SetUrlOpenerForTests([&](const QString& a) { opened << a; });
    about->ShowForm();
    QLabel* link = about->Label_inet;
    // Events go straight to the label and are handled before send returns, so the colour can be
    // read at once. A release names the left button as its cause and no button as still held.
    auto send = [link](QEvent::Type type) {
        if (type == QEvent::MouseButtonRelease) {
            const QPointF at(5, 5);
            QMouseEvent e(type, at, link->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(link, &e);
        } else {
            QEvent e(type);
            QCoreApplication::sendEvent(link, &e);
        }
    };
    EXPECT_EQ(about->LinkColor(), zc::Form_About::kHotLight);
    send(QEvent::Enter);
    EXPECT_EQ(about->LinkColor(), QColor(Qt::red));
    send(QEvent::Leave);
    EXPECT_EQ(about->LinkColor(), zc::Form_About::kHotLight);
    EXPECT_TRUE(opened.isEmpty());

    send(QEvent::Enter);
    // The release alone follows the link; no press is sent before it.
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(opened, QStringList{zc::Form_About::kWebAddress});
    EXPECT_EQ(about->LinkColor(), zc::Form_About::kVisited);
    EXPECT_EQ(about->LinkVisited, 1);
    send(QEvent::Leave);
    EXPECT_EQ(about->LinkColor(), zc::Form_About::kVisited);
    // The visited mark belongs to the form and not to one showing, so it must survive closing and
    // reopening.
    about->close();
    about->ShowForm();
    send(QEvent::Enter);
    send(QEvent::Leave);
    EXPECT_EQ(about->LinkColor(), zc::Form_About::kVisited);
    zc::Form_About::SetUrlOpenerForTests({});
}

// ---- The status window ------------------------------------------------------------------------

namespace {

// The base is built first, so the forms exist when the body fetches the two windows. The dialog is
// placed and shown here, while each test shows the status window itself.
struct Docked : AppFixture {
    explicit Docked(int lang = 1) : AppFixture(96.0, {}, Ini(lang)) {
        main().show();
        dialog = app().Packet35_93;
        status = app().Status;
        dialog->resize(300, 200);
        dialog->move(100, 120);
        dialog->show();
        // Delivers the pending move and show events, so a test starts from settled positions.
        QCoreApplication::processEvents();
    }
    zc::FormRegistry& app() { return *forms; }
    // The status window's left edge touches the dialog's right edge, tops level.
    void expectDocked() {
        const QRect d = dialog->frameGeometry();
        const QRect s = status->frameGeometry();
        // QRect::right() is the last column inside the rectangle: a frame 300 wide from 100 ends
        // at 399, so its neighbour starts at 400.
        EXPECT_EQ(s.left(), d.right() + 1);
        EXPECT_EQ(s.top(), d.top());
    }
    zc::Packet35_93Form* dialog;
    zc::StatusForm* status;
};

}  // namespace

TEST(StatusWindow, ShowsAgainstTheDialogAndEachWindowDragsTheOther) {
    Docked w;
    w.status->show();
    QCoreApplication::processEvents();
    w.expectDocked();
    EXPECT_EQ(w.status->windowTitle(), "State");
    EXPECT_EQ(w.status->RichEdit_Stat->toPlainText(), "RichEdit_Stat");

    const QPoint dialogAt = w.dialog->pos();
    w.status->move(w.status->pos() + QPoint(30, 0));
    QCoreApplication::processEvents();
    // The move went to the status window, so the dialog must have followed it by the same
    // distance.
    EXPECT_EQ(w.dialog->pos(), dialogAt + QPoint(30, 0));
    w.expectDocked();

    w.dialog->move(w.dialog->pos() + QPoint(-50, 40));
    QCoreApplication::processEvents();
    // Counted from the first position, both moves add up: (30, 0) and (-50, 40) make (-20, 40).
    EXPECT_EQ(w.dialog->pos(), dialogAt + QPoint(-20, 40));
    w.expectDocked();
}

TEST(StatusWindow, RussianCaptionBeginsWithALatinC) {
    Docked w(0);
    w.status->show();
    const QString caption = w.status->windowTitle();
    EXPECT_EQ(caption, QString::fromUtf8("Cтатус решения"));
    // Indexing an empty string would be out of range, so the test stops here if there is no
    // caption.
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_EQ(caption[0], QChar(u'C'));  // U+0043, not the Cyrillic U+0421
}

TEST(StatusWindow, NothingFollowsBeforeEveryFormExists) {
    Docked w;
    w.status->show();
    QCoreApplication::processEvents();
    // The status window has already been docked with the flag set, so its standing still below is
    // due to the cleared flag alone.
    w.main().Mode.FormsCreated = 0;
    const QPoint statusAt = w.status->pos();
    w.dialog->move(w.dialog->pos() + QPoint(25, 25));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.status->pos(), statusAt);
    // The fixture is then taken down with the flag set again.
    w.main().Mode.FormsCreated = 1;
}
