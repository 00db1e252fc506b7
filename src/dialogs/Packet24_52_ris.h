// The sky plot window: the satellites of the last satellites-in-view answer on a polar diagram
// of the sky (azimuth around, elevation inwards), a legend of the systems, a strip of
// signal-to-noise bars and a strip of satellite numbers under it. The pictures are plain images
// of fixed sizes, never rescaled; the satellites-in-view dialog shows and hides the window and
// takes the plot's picture when it closes.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <array>
#include <cstdint>
#include <span>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

// One satellite as the plot keeps it.
struct SkyPlotRecord {
    uint8_t system = 0; // 1 GPS, 2 GLONASS, 4 SBAS, 8 GLL, any other code
    uint8_t number = 0;
    uint8_t letter = 0; // the GLONASS frequency letter (signed) or a code
    uint8_t elevation = 0;
    uint16_t azimuth = 0;
    uint8_t snr = 0;
};

// An image shown as it is, with the drawing state of its canvas: the pen, the brush and the font
// colour stay as the last drawing left them.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const char* name, QWidget* parent);
    QImage Image;
    enum class Brush { Solid, Clear, Hatch };
    QColor PenColor = Qt::black;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    QColor BrushColor = Qt::white;
    Brush BrushStyle = Brush::Solid;
    QColor FontColor = Qt::black;
    QFont Font;
    // The image becomes w x h (black) and the box its size.
    void SetImageSize(int w, int h);
    // The drawing operations of the canvas, on pixel boxes whose right and bottom edges are
    // outside the figure.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Line(int x1, int y1, int x2, int y2);
    // The text with its left-top point at (x, y): over the brush colour with a solid brush,
    // transparent otherwise.
    void TextOut(int x, int y, const QString& text);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A legend mark: a filled circle.
class ShapeCircle : public QWidget {
    Q_OBJECT
public:
    ShapeCircle(const char* name, const QColor& color, QWidget* parent);
    void SetBrushColor(const QColor& c);
    QColor BrushColor() const { return color_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor color_;
};

class Packet24_52Form_ris : public Form {
    Q_OBJECT
public:
    explicit Packet24_52Form_ris(ComPortModuleForm& main);

    static constexpr int kPlotSize = 440;   // S
    static constexpr int kStripHeight = 90; // H
    static constexpr int kSnrFullScale = 57;
    static constexpr int kMarkRadius = 14;
    static constexpr int kRecordCapacity = 52;

    PictureBox* Image_Ris;  // the polar plot, S x S
    PictureBox* Image_Shum; // the signal-to-noise bars, S x H
    PictureBox* Image_Num;  // the satellite number under each bar
    ShapeCircle* Shape1;    // legend: GPS blue
    ShapeCircle* Shape2;    // GLONASS red
    ShapeCircle* Shape3;    // SBAS green
    ShapeCircle* Shape4;    // GLL: white until the first plot, then orange
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label_SNR;

    // A new answer of satellites (at least one): the whole picture is drawn from them; the first
    // kRecordCapacity are drawn, the rest are left out.
    void ShowSkyPlot(std::span<const SkyPlotRecord> records);
    void RedrawSkyPlot(std::span<const SkyPlotRecord> records);
    void DrawSkyGrid(int size);
    void ClearSnrStrips();
    void DrawSnrBars(std::span<const SkyPlotRecord> records, int height);

    // The records of the last plot.
    std::array<SkyPlotRecord, kRecordCapacity> SkyPlotRecords{};

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void DrawSatelliteMark(int size, const SkyPlotRecord& r);
    void DrawSatelliteNumber(int size, const SkyPlotRecord& r);
    ComPortModuleForm& main_;
};

} // namespace zc
