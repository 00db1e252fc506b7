// The About box: the program's name and version, its logo (one per language), the developers'
// line, the contact line and a web link that turns purple once visited.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <functional>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Form_About : public Form {
    Q_OBJECT
public:
    explicit Form_About(ComPortModuleForm& main);

    // What the link shows and the page it opens.
    static constexpr char kWebText[] = "zorvik-control.example.org";
    static constexpr char kWebAddress[] = "https://zorvik-control.example.org/";
    // The link's colours: the system's hot-light colour, under the mouse, after a visit.
    static const QColor kHotLight;
    static const QColor kHover;
    static const QColor kVisited;

    QFrame* Panel1;
    QLabel* Image_Logo_Rus;
    QLabel* Image_Logo_Eng;
    QLabel* Label_name;
    QLabel* Label_ver;
    QLabel* Image_C;
    QLabel* Label_company;
    QLabel* Label_inet;
    QLabel* Label_mail;
    QLabel* Label_tel;
    QPushButton* BitBtn1;
    // The web link was clicked; it stays purple for the rest of the run.
    uint8_t LinkVisited = 0;

    void Label_inetClick();
    void Label_inetMouseMove();
    void Label_inetMouseLeave();
    void BitBtn1Click() { close(); }
    QColor LinkColor() const;

    // Opens a web page for the link (the desktop's browser); tests put their own in its place,
    // an empty function restores the desktop's.
    using UrlOpener = std::function<void(const QString& address)>;
    static void SetUrlOpenerForTests(UrlOpener opener);

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void SetTexts();
    void SetLinkColor(const QColor& c);
    ComPortModuleForm& main_;
};

}  // namespace zc
