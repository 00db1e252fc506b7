// The shape of a channel grid: two groups of columns side by side, the first holding
// RowsPerGroup records from row 1 on and the second the rest. Up to 32 channels fit the first
// group alone; above that both groups show, the first holding n div 2 records and the second
// the others, so that an odd count keeps its last channel (it takes one more row).
#pragma once

namespace zc {

struct ChannelGridShape {
    int rows = 1;         // the title row included
    int rowsPerGroup = 0; // records in the first group
    bool bothGroups = false;
};

inline ChannelGridShape ChannelGridShapeFor(int channelCount) {
    const int n = channelCount < 0 ? 0 : channelCount;
    if (n <= 32)
        return {n + 1, n, false};
    return {(n + 1) / 2 + 1, n / 2, true};
}

// The grid's height for a default row height h: one pixel of grid line per row and a frame of
// five (four when one group shows).
inline int ChannelGridHeight(const ChannelGridShape& s, int h) {
    return s.rows * h + s.rows + (s.bothGroups ? 5 : 4);
}

struct ChannelCell {
    int column = 0; // the group's first column
    int row = 0;
};

// Where record i (from 0) goes: the first group while i < rowsPerGroup, else the second, whose
// first column is groupColumns.
inline ChannelCell ChannelRecordCell(int i, int rowsPerGroup, int groupColumns) {
    if (i < rowsPerGroup)
        return {0, i + 1};
    return {groupColumns, i - rowsPerGroup + 1};
}

} // namespace zc
