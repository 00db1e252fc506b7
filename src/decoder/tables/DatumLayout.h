// The layout of a user datum as the set request 0xA2 sends it and the full answer 0xA3 carries
// it: the number, nine f32 transformation parameters and a six-byte name in code page 1251,
// zero bytes after it (all six bytes may be text). The query and the short answer carry the
// number alone. The titles of the parameters head the rows of the dialog's grids.
#pragma once

#include <cstddef>

namespace zc {

inline constexpr size_t kDatumNumberOnlyBytes = 1;
inline constexpr size_t kDatumFullBytes = 43;
inline constexpr size_t kDatumValueCount = 9;
inline constexpr size_t kDatumValuesAt = 1; // value k at kDatumValuesAt + 4 k
inline constexpr size_t kDatumNameAt = 37;
inline constexpr size_t kDatumNameBytes = 6;

inline constexpr const char* kDatumValueTitles[kDatumValueCount] = {"da", "df", "dX", "dY", "dZ",
                                                                    "Wx", "Wy", "Wz", "m"};

} // namespace zc
