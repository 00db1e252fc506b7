/*
 * Draws satellites into three in-memory pictures: a round sky plot, a strip of signal bars and a
 * strip of satellite numbers. A new set of records clears all three, then each record is copied
 * into the form and gets its mark and number on the plot, and the bars follow from the copies. The
 * pictures keep their pen, brush and font between calls, so a drawing step inherits what the step
 * before it left, and the order of the steps matters. Painting the window just copies the finished
 * pictures.
 */
#include "dialogs/Packet24_52_ris.h"

#include <QCheckBox>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/CPModuleMainForm.h"
#include "ui/Texts.h"

namespace zc {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBrightGreen(7, 178, 1);
const QColor kOrange(240, 97, 11);

// The colour of a system's mark with a signal and without one, and of its bar; none for a code
// that keeps the colours last used.
struct SystemColours {
    QColor withSignal, withoutSignal, bar;
};
const SystemColours* ColoursOf(uint8_t system) {
    // Static, so that the returned pointers stay valid after the call.
    static const SystemColours gps{kBlue, kBlue, kBlue};
    static const SystemColours glonass{kRed, kRed, kRed};
    static const SystemColours sbas{kBrightGreen, kGreen, kGreen};
    static const SystemColours gll{kOrange, kOrange, kOrange};
    switch (system) {
    case 1:
        return &gps;
    case 2:
        return &glonass;
    case 4:
        return &sbas;
    case 8:
        return &gll;
    default:
        return nullptr;
    }
}

// The place of a satellite on a plot of `size`: north up, east right, the zenith in the centre.
struct PlotPoint {
    double x, y;
};
// The horizon lies on the rim and the zenith in the centre. Azimuth runs clockwise from north,
// hence 90 minus azimuth, and screen y grows downwards, hence the minus before the sine. With size
// 400, azimuth 90 and elevation 45, c is 200, the angle 0 and the radius 200 - 100 = 100, which
// gives the point (300, 200).
PlotPoint PositionOf(int size, const SkyPlotRecord& r) {
    const double c = size / 2;
    const double a = (90.0 - r.azimuth) * std::numbers::pi / 180.0;
    const double radius = c - size * 0.5 * r.elevation / 90.0;
    return {c + radius * std::cos(a), c - radius * std::sin(a)};
}

int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

QFont BoldCanvasFont() {
    QFont f = FormFont(1.0);
    f.setBold(true);
    return f;
}

// The legend labels: Times New Roman, bold, 13 pixels.
QFont LegendFont() {
    QFont f(kSerifFontFamily);
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

} // namespace

PictureBox::PictureBox(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    Font = FormFont(1.0);
}

// Has to run before any drawing, because the picture is null until then. A new QImage holds
// undefined pixels, so it is filled at once; a later call discards what was drawn. The widget
// takes the same size, so the picture shows one to one.
void PictureBox::SetImageSize(int w, int h) {
    Image = QImage(w, h, QImage::Format_RGB32);
    Image.fill(Qt::black);
    resize(w, h);
}

// The right and bottom edges are exclusive: (0, 0, 10, 10) covers pixels 0 to 9 both ways. The
// outline needs one less in width and height because QPainter draws it one pixel beyond the given
// size. An empty or reversed area draws nothing, and a brush other than Solid leaves the inside as
// it was.
void PictureBox::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    QPainter p(&Image);
    if (BrushStyle == Brush::Solid)
        p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), BrushColor);
    p.setPen(QPen(PenColor, 0, PenStyle));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    update();
}

void PictureBox::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    QPainter p(&Image);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transformation.
    p.setPen(QPen(PenColor, 0, PenStyle));
    switch (BrushStyle) {
    case Brush::Solid:
        p.setBrush(BrushColor);
        break;
    case Brush::Clear:
        p.setBrush(Qt::NoBrush);
        break;
    case Brush::Hatch:
        // Lines rising from left to right in the brush colour; the gaps keep the picture.
        p.setBackgroundMode(Qt::TransparentMode);
        p.setBrush(QBrush(BrushColor, Qt::BDiagPattern));
        break;
    }
    // The same exclusive edges as in Rectangle.
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    update();
}

// Unlike the edges of Rectangle, both end points belong to the line.
void PictureBox::Line(int x1, int y1, int x2, int y2) {
    QPainter p(&Image);
    p.setPen(QPen(PenColor, 0, PenStyle));
    p.drawLine(x1, y1, x2, y2);
    update();
}

void PictureBox::TextOut(int x, int y, const QString& text) {
    QPainter p(&Image);
    // Plain pixels in the font colour, as the receiver's tools draw them.
    QFont font = Font;
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    // The large rectangle only gives the text room; the box returned is the text's own size with
    // its top left corner at (x, y).
    const QRect box =
        p.fontMetrics().boundingRect(QRect(x, y, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, text);
    // A solid brush paints a background behind the text, so the brush left by the previous step
    // decides whether the picture shows through.
    if (BrushStyle == Brush::Solid)
        p.fillRect(box, BrushColor);
    p.setPen(FontColor);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Image);
}

ShapeCircle::ShapeCircle(const char* name, const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color) {
    setObjectName(QString::fromLatin1(name));
}

void ShapeCircle::SetBrushColor(const QColor& c) {
    color_ = c;
    update();
}

void ShapeCircle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(color_);
    // Inset by half a pixel, so that the one-pixel outline falls wholly inside the widget.
    p.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
}

Packet24_52Form_ris::Packet24_52Form_ris(ComPortModuleForm& main)
    : Form("Packet24_52Form_ris"), main_(main) {
    // A sizeable window with the system menu only, as large as its pictures.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(448, 614);
    Image_Ris = new PictureBox("Image_Ris", this);
    Image_Ris->move(0, 0);
    Image_Shum = new PictureBox("Image_Shum", this);
    Image_Shum->move(0, 480);
    Image_Num = new PictureBox("Image_Num", this);
    Image_Num->move(0, 570);

    struct Legend {
        const char *shape, *label;
        QColor color;
        int shapeLeft, labelLeft;
        const char* text;
    };
    const Legend legends[] = {
        {"Shape1", "Label1", kBlue, 8, 25, " -GPS"},
        {"Shape2", "Label2", kRed, 72, 92, "-GLN"},
        {"Shape3", "Label3", kGreen, 144, 164, "-SBAS"},
        {"Shape4", "Label4", kWhite, 224, 242, "-GLL"},
    };
    // Addresses of the member pointers, so that the loop fills the named fields themselves.
    ShapeCircle** shapes[] = {&Shape1, &Shape2, &Shape3, &Shape4};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
    for (int i = 0; i < 4; ++i) {
        const Legend& l = legends[i];
        *shapes[i] = new ShapeCircle(l.shape, l.color, this);
        (*shapes[i])->setGeometry(l.shapeLeft, 442, 17, 17);
        auto* label = new QLabel(QString::fromLatin1(l.text), this);
        label->setObjectName(QString::fromLatin1(l.label));
        label->setFont(LegendFont());
        label->move(l.labelLeft, 442);
        label->adjustSize();
        *labels[i] = label;
    }
    Label_SNR = new QLabel(QStringLiteral("SNR"), this);
    Label_SNR->setObjectName("Label_SNR");
    QFont bold = FormFont(1.0);
    bold.setBold(true);
    Label_SNR->setFont(bold);
    Label_SNR->move(200, 464);
    Label_SNR->adjustSize();

    // FormCreate: the pictures' sizes and fonts, the empty grid and black strips.
    Image_Ris->SetImageSize(kPlotSize, kPlotSize);
    Image_Shum->SetImageSize(kPlotSize, kStripHeight);
    Image_Num->SetImageSize(440, 17);
    Image_Ris->Font = BoldCanvasFont();
    Image_Shum->Font = BoldCanvasFont();
    Image_Num->Font = FormFont(1.0); // 8 points
    // Needs the picture sizes and fonts set above: the grid is drawn into Image_Ris and its degree
    // labels use that font.
    DrawSkyGrid(kPlotSize);
    ClearSnrStrips();
}

void Packet24_52Form_ris::FormShow() {
    const bool english = English();
    Label_SNR->setText(Tr(english, "Сигнал / Шум", "SNR"));
    // The text changes with the language, so the label's size has to follow it.
    Label_SNR->adjustSize();
}

// Clearing a ticked box emits toggled, which runs that handler; a box already clear emits nothing.
void Packet24_52Form_ris::FormClose() {
    // The satellites-in-view dialog's box hides this window through its handler.
    if (DialogHost* host = main_.Host())
        if (Form* view = host->FindForm("Packet24_52Form"))
            if (auto* box = view->findChild<QCheckBox*>("CheckBox_ris"))
                box->setChecked(false);
}

void Packet24_52Form_ris::ShowSkyPlot(std::span<const SkyPlotRecord> records) {
    // The legend circle of this system is white from the constructor and takes its plot colour
    // here.
    Shape4->SetBrushColor(kOrange);
    RedrawSkyPlot(records);
}

void Packet24_52Form_ris::RedrawSkyPlot(std::span<const SkyPlotRecord> records) {
    // Records beyond the capacity of SkyPlotRecords are dropped. With no records the grid and the
    // strips stay empty.
    const size_t count = std::min(records.size(), SkyPlotRecords.size());
    DrawSkyGrid(kPlotSize);
    ClearSnrStrips();
    for (size_t i = 0; i < count; ++i) {
        SkyPlotRecords[i] = records[i];
        // The mark comes before the number, which is written over it with the brush the mark
        // leaves behind.
        DrawSatelliteMark(kPlotSize, SkyPlotRecords[i]);
        DrawSatelliteNumber(kPlotSize, SkyPlotRecords[i]);
    }
    // Limited to count, because entries after it may still hold satellites of an earlier, longer
    // set.
    DrawSnrBars(std::span<const SkyPlotRecord>(SkyPlotRecords.data(), count), kStripHeight);
}

void Packet24_52Form_ris::DrawSkyGrid(int size) {
    PictureBox& g = *Image_Ris;
    const int s = size;
    const int c = s / 2;
    const int q = s / 4;
    // The diagonals end on the rim, at the radius times the sine of 45 degrees. For size 400, r is
    // 141.42, so e is 341 and f is 58.
    const double r = std::sin(std::numbers::pi / 4) * s * 0.5;
    const int e = Trunc(c + r);
    const int f = Trunc(c - r);
    g.BrushStyle = PictureBox::Brush::Solid;
    g.BrushColor = kBlack;
    g.PenColor = kBlack;
    g.PenStyle = Qt::SolidLine;
    // Wipes the earlier plot, marks included.
    g.Rectangle(0, 0, s, s);
    g.PenColor = kLime;
    // Stays clear for the rest of the method, so neither the circles nor the label backgrounds
    // cover lines already drawn.
    g.BrushStyle = PictureBox::Brush::Clear;
    g.Ellipse(0, 0, s, s);
    g.PenStyle = Qt::DotLine;
    // Half the outer radius, which is elevation 45 in the scale of PositionOf.
    g.Ellipse(q, q, c + q, c + q);
    g.Line(c, 0, c, s);
    g.Line(0, c, s, c);
    g.Line(f, f, e, e);
    g.Line(e, f, f, e);
    g.FontColor = kLime;
    const int low = Trunc(c - r - 15);
    const struct {
        int x, y;
        const char* text;
    } marks[] = {
        {c + 5, 2, "0"},
        {s - 15, c + 5, "90"},
        {c - 20, s - 15, "180"},
        {5, c - 15, "270"},
        {e, Trunc(c - r - 10), "45"},
        {e, e, "135"},
        {low, e, "225"},
        {low, low, "315"},
    };
    for (const auto& m : marks)
        g.TextOut(m.x, m.y, QString::fromLatin1(m.text));
    // DrawSatelliteMark sets the pen's colour but not its style, so without this the marks would
    // get dotted outlines.
    g.PenStyle = Qt::SolidLine;
}

void Packet24_52Form_ris::ClearSnrStrips() {
    for (PictureBox* b : {Image_Shum, Image_Num}) {
        b->PenColor = kBlack;
        b->PenStyle = Qt::SolidLine;
        b->BrushColor = kBlack;
        b->BrushStyle = PictureBox::Brush::Solid;
        b->Rectangle(0, 0, b->Image.width(), b->Image.height());
    }
}

void Packet24_52Form_ris::DrawSatelliteMark(int size, const SkyPlotRecord& r) {
    PictureBox& g = *Image_Ris;
    g.BrushStyle = PictureBox::Brush::Solid;
    // A satellite with a signal becomes a filled circle, one without a hatched circle that lets
    // the grid show through. A system without colours of its own skips this block and gets a solid
    // circle in the colours last set.
    if (const SystemColours* colours = ColoursOf(r.system)) {
        const QColor colour = r.snr > 0 ? colours->withSignal : colours->withoutSignal;
        g.PenColor = colour;
        g.BrushColor = colour;
        if (r.snr > 0)
            g.FontColor = kWhite;
        else
            g.BrushStyle = PictureBox::Brush::Hatch;
    }
    const PlotPoint p = PositionOf(size, r);
    g.Ellipse(Trunc(p.x - kMarkRadius), Trunc(p.y - kMarkRadius), Trunc(p.x + kMarkRadius),
              Trunc(p.y + kMarkRadius));
}

void Packet24_52Form_ris::DrawSatelliteNumber(int size, const SkyPlotRecord& r) {
    const PlotPoint p = PositionOf(size, r);
    // Moves the text's top left corner up and left so that the number sits about centred on its
    // mark: 5 goes 4 pixels left, 45 goes 8 and 103 goes 11. The numbers 124 and 126 have offsets
    // of their own.
    double dx = 11, dy = 5;
    if (r.number < 10)
        dx = 4;
    else if (r.number < 100)
        dx = 8;
    else if (r.number == 124) {
        dx = 10;
        dy = 11;
    } else if (r.number == 126)
        dx = 9;
    Image_Ris->TextOut(Trunc(p.x - dx), Trunc(p.y - dy), QString::number(r.number));
}

void Packet24_52Form_ris::DrawSnrBars(std::span<const SkyPlotRecord> records, int height) {
    const int count = static_cast<int>(records.size());
    // Avoids a division by zero below.
    if (count == 0)
        return;
    // Both widths are divided as integers, so cells are whole pixels wide. Twelve satellites on
    // the 440 pixel number strip get 36 each, and the last 8 pixels stay black.
    const double w1 = Image_Shum->Image.width() / count;
    const double w2 = Image_Num->Image.width() / count;
    ClearSnrStrips();
    PictureBox& bars = *Image_Shum;
    PictureBox& numbers = *Image_Num;
    for (int i = 0; i < count; ++i) {
        const SkyPlotRecord& r = records[i];
        if (r.snr > 0) {
            // The bar fills the strip at kSnrFullScale. A stronger signal gives a top above the
            // picture, where it is cut off.
            const int h = r.snr * height / kSnrFullScale;
            bars.FontColor = kWhite;
            bars.PenColor = kBlack;
            if (const SystemColours* colours = ColoursOf(r.system))
                bars.BrushColor = colours->bar;
            bars.BrushStyle = PictureBox::Brush::Solid;
            // The bar stands on the strip's lower edge: with height 90 and h 30 it runs from 60 to
            // 90. Its exclusive right edge is the left edge of the next cell, so neighbours
            // neither overlap nor leave a gap.
            bars.Rectangle(Trunc(i * w1), Trunc(height - h), Trunc((i + 1) * w1), height);
            // The solid brush puts the bar's colour behind the value, so it stays readable where
            // the bar is lower than the text.
            bars.TextOut(Trunc(i * w1 + 1), height - 15, QString::number(r.snr));
        } else {
            // A cell without a signal: black on the black strip.
            bars.BrushColor = kBlack;
            bars.FontColor = kBlack;
            bars.BrushStyle = PictureBox::Brush::Solid;
            bars.Rectangle(Trunc(i * w1), height, Trunc((i + 1) * w1), height);
            bars.TextOut(Trunc(i * w1 + 1), height - 15, QString::number(r.snr));
        }
        numbers.PenColor = kBlack;
        numbers.BrushColor = kBlack;
        numbers.BrushStyle = PictureBox::Brush::Solid;
        numbers.Rectangle(Trunc(i * w2), 0, Trunc((i + 1) * w2), numbers.Image.height());
        numbers.FontColor = kWhite;
        // Starts at the left edge of the cell with the same index as the bar; for i = 2 and cells
        // of 36 pixels that is x = 72.
        numbers.TextOut(Trunc(i * w2), 3, QString::number(r.number));
    }
}

} // namespace zc
