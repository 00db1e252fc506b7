// The titles of a grid in both languages, as a table of pairs written into one column.
#pragma once

#include <QString>

#include <span>

#include "ui/StringGrid.h"
#include "ui/Texts.h"

namespace zc {

struct GridTitle {
    const char* russian;
    const char* english;
};

inline QString TitleText(const GridTitle& t, bool english) {
    return Tr(english, t.russian, t.english);
}

// titles[i] into cell (column, firstRow + i).
inline void SetColumnTitles(StringGrid& grid, int column, int firstRow,
                            std::span<const GridTitle> titles, bool english) {
    for (size_t i = 0; i < titles.size(); ++i)
        grid.SetCell(column, firstRow + static_cast<int>(i), TitleText(titles[i], english));
}

// A grid whose rows 1 to 3 show a position: the titles of column 0 from row 0 and the value
// column's header (1, 0) in the language; but titles X, Y and Z, which read alike in both
// languages, stay until an answer in latitude and longitude comes.
inline void SetPositionGridTitles(StringGrid& grid, std::span<const GridTitle> rows,
                                  const GridTitle& valueTitle, bool english) {
    const bool rectangular = grid.Cell(0, 1) == QLatin1String("X");
    for (size_t row = 0; row < rows.size(); ++row)
        if (!rectangular || row < 1 || row > 3)
            grid.SetCell(0, static_cast<int>(row), TitleText(rows[row], english));
    grid.SetCell(1, 0, TitleText(valueTitle, english));
}

} // namespace zc
