// Grids on screen while answers stream in: the decoder writes their texts at once, and their
// repaints are gathered so that a visible grid is painted at most once per interval, however
// many answers arrive in it. A grid whose change reports someone else has paused is left alone.
#pragma once

#include <QPointer>
#include <QTimer>

#include <vector>

namespace zc {

class StringGrid;

class RepaintCoalescer {
public:
    static constexpr int kIntervalMs = 40;

    RepaintCoalescer();
    // Before the answer's writes into `grid`: a visible grid is painted once, with every text
    // written until then, when the interval ends.
    void Hold(StringGrid& grid);
    // Paints every held grid now.
    void Flush();

private:
    QTimer timer_;
    std::vector<QPointer<StringGrid>> held_;
};

} // namespace zc
