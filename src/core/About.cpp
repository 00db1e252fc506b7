/*
 * Builds the About box in code at fixed pixel positions and keeps its language, logo and link
 * colour current. The constructor makes the widgets and fills the texts once; FormShow loads the
 * pictures and fills the texts again, so a language change appears then. The web link is a plain
 * label whose mouse events reach the Label_inet methods through eventFilter. LinkVisited carries
 * the result of a click over to the colour the link takes when the mouse leaves.
 */
#include "core/About.h"
#include "ui/Texts.h"

#include <QDesktopServices>
#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <QUrl>

#include "core/CPModuleMainForm.h"
#include "platform/Jpeg.h"

namespace zc {

const QColor Form_About::kHotLight(0x00, 0x66, 0xCC);
const QColor Form_About::kHover(Qt::red);
const QColor Form_About::kVisited(0x80, 0x00, 0x80);

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
// It starts empty, which means the desktop's browser, and all boxes share it.
Form_About::UrlOpener& Opener() {
    static Form_About::UrlOpener opener;
    return opener;
}

// The pictures are decoded when the box is first shown, not at the program's start.
constexpr const char* kPictureResource = "pictureResource";

// Only stores the resource path as a property of the label; the label stays blank until
// LoadPicture reads that path.
QLabel* Picture(QWidget* parent, const char* name, const char* resource, QRect place) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(place);
    l->setProperty(kPictureResource, QString::fromLatin1(resource));
    return l;
}

// A label that already has its picture is left alone, so repeated shows decode nothing again. A
// failed load leaves the label empty and is tried again at the next show.
void LoadPicture(QLabel* l) {
    if (!l->pixmap().isNull()) return;
    const QImage image = LoadJpeg(l->property(kPictureResource).toString());
    if (!image.isNull()) l->setPixmap(QPixmap::fromImage(image));
}

// The line spans x 2 to 275 inside the 277-pixel panel, so centred text is centred in the box too.
QLabel* Text(QWidget* parent, const char* name, int top, int height = 16) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(2, top, 273, height);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return l;
}

}  // namespace

// The opener outlives any one box: it stays in force until this is called again.
void Form_About::SetUrlOpenerForTests(UrlOpener opener) { Opener() = std::move(opener); }

// Keeps a reference to the main window, which therefore has to outlive the box. The widgets get a
// parent, and Qt deletes them with it.
Form_About::Form_About(ComPortModuleForm& main) : Form("Form_About"), main_(main) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(278, 368);
    QFont f("MS Sans Serif");
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    setFont(f);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(0, 0, 277, 328);

    // Both logos start at the same corner, and SetTexts shows just one. The taller ends at 2 + 161
    // = 163, above the name at 166.
    Image_Logo_Rus = Picture(Panel1, "Image_Logo_Rus", ":/logo_rus.jpg", {2, 2, 273, 156});
    Image_Logo_Eng = Picture(Panel1, "Image_Logo_Eng", ":/logo_eng.jpg", {2, 2, 273, 161});

    Label_name = Text(Panel1, "Label_name", 166, 38);
    QFont nf("Arial Black");
    nf.setStyleHint(QFont::SansSerif);
    nf.setPixelSize(27);
    nf.setBold(true);
    Label_name->setFont(nf);

    QFont tf = font();
    tf.setPixelSize(13);
    Label_ver = Text(Panel1, "Label_ver", 206);
    Label_ver->setFont(tf);

    Label_company = Text(Panel1, "Label_company", 236);
    Label_company->setFont(tf);
    // The x of 0 is provisional: SetTexts moves the sign next to the company line and keeps only
    // its y.
    Image_C = Picture(Panel1, "Image_C", ":/copyright.jpg", {0, 238, 13, 13});

    Label_inet = Text(Panel1, "Label_inet", 260);
    QFont lf = tf;
    lf.setUnderline(true);
    Label_inet->setFont(lf);
    Label_inet->setCursor(Qt::PointingHandCursor);
    // Without tracking, a label gets move events only while a button is held down.
    Label_inet->setMouseTracking(true);
    // QLabel has no clicked signal, so its mouse events are watched from here.
    Label_inet->installEventFilter(this);

    Label_mail = Text(Panel1, "Label_mail", 282);
    Label_mail->setFont(tf);
    Label_mail->setText(QStringLiteral("zc@zorvik-control.example.org"));
    Label_tel = Text(Panel1, "Label_tel", 302);
    Label_tel->setFont(tf);
    Label_tel->setText(QStringLiteral("Tel.: -"));
    Label_tel->setVisible(false);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(101, 336, 75, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    // Has to follow the creation of the labels and pictures, since it uses them without a null
    // check.
    SetTexts();
    SetLinkColor(kHotLight);
}

void Form_About::SetTexts() {
    const bool en = main_.Mode.LanguageEnglish == 1;
    setWindowTitle(Tr(en, "О программе Zorvik_Ctrl", "About Zorvik_Ctrl"));
    Label_name->setText(QStringLiteral("Zorvik_Ctrl"));
    Label_ver->setText(Tr(en, "Версия ", "Version ") + kVersionMajor + "." + kVersionMinor);
    Label_company->setText(Tr(en, "Разработчики Zorvik Control", "Zorvik Control developers"));
    Label_inet->setText(QString::fromLatin1(kWebText));
    Image_Logo_Eng->setVisible(en);
    Image_Logo_Rus->setVisible(!en);
    // The sign stands just before the centred company line.
    const int textWidth = Label_company->fontMetrics().horizontalAdvance(Label_company->text());
    const int left = Label_company->x() + (Label_company->width() - textWidth) / 2;
    // With a text 173 wide, left is 2 + (273 - 173) / 2 = 52 and the 13-pixel sign goes to 52 - 13
    // - 4 = 35. For a text 271 wide the sum gives -14, and the limit of 2 keeps the sign inside
    // the panel.
    Image_C->move(std::max(2, left - Image_C->width() - 4), Image_C->y());
}

void Form_About::FormShow() {
    // Both logos are loaded whatever the language, so a later switch only changes which one is
    // visible.
    for (QLabel* picture : {Image_Logo_Rus, Image_Logo_Eng, Image_C}) LoadPicture(picture);
    SetTexts();
}

// Reads the colour back from the label's palette, so it tells what is shown now, not whether the
// link was visited.
QColor Form_About::LinkColor() const {
    return Label_inet->palette().color(QPalette::WindowText);
}

void Form_About::SetLinkColor(const QColor& c) {
    QPalette p = Label_inet->palette();
    p.setColor(QPalette::WindowText, c);
    Label_inet->setPalette(p);
}

void Form_About::Label_inetMouseMove() { SetLinkColor(kHover); }

void Form_About::Label_inetMouseLeave() { SetLinkColor(LinkVisited ? kVisited : kHotLight); }

void Form_About::Label_inetClick() {
    const QString address = QString::fromLatin1(kWebAddress);
    if (Opener())
        Opener()(address);
    else
        QDesktopServices::openUrl(QUrl(address));
    // The pointer is still over the link here, so the next mouse move turns it red again; the flag
    // brings the purple back on leaving.
    SetLinkColor(kVisited);
    LinkVisited = 1;
}

bool Form_About::eventFilter(QObject* o, QEvent* e) {
    if (o == Label_inet) {
        switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::Enter: Label_inetMouseMove(); break;
        case QEvent::Leave: Label_inetMouseLeave(); break;
        case QEvent::MouseButtonRelease:
            // Qt sends the release to the widget that was pressed, even if the pointer has left
            // it. In this 273 by 16 label a release at (100, 8) opens the page, while one at (100,
            // 20) does nothing.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
                Label_inet->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
                Label_inetClick();
            break;
        default: break;
        }
    }
    // The link's events are passed on as well, so handling them here does not keep them from the
    // label.
    return Form::eventFilter(o, e);
}

}  // namespace zc
