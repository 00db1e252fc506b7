// The main window's request tables and the rows of its two check lists.
#pragma once

#include <cstdint>

namespace zc {

struct RequestListEntry {
    const char* Russian;
    const char* English;
    uint8_t Present;
    uint8_t EnabledWhenRestricted;
    int32_t ListIndex;
};

extern RequestListEntry BinrRequestRows[6];
extern RequestListEntry NmeaRequestRows[5];
extern RequestListEntry DialogRequestRows[28];

struct LanguagePair {
    int column;
    int row;
    const char* Russian;
    const char* English;
};
extern const LanguagePair MainGridTitles[12];

}  // namespace zc
