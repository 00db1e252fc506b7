#include "transfer/RecordText.h"

#include <cstdarg>
#include <cstdio>

namespace zc {

// A printf conversion into a text of any length (a Float80 "%.6Lf" may have thousands of digits).
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    va_end(again);
    return out;
}

bool ScanRecordFile(const QByteArray& bytes, const RecordReader& gps, const RecordReader& glonass) {
    Scanner in(bytes);
    std::string head;
    for (;;) {
        in.SkipSpace();
        if (in.AtEnd())
            return true;
        in.Head(head);
        // Words of other heads are read past as the format reads them, one "=" and number
        // each; only a GPS or GLONASS record can be cut short or hold a bad value.
        const bool record = head == "GPS" || head == "GLO";
        int64_t id = 0;
        if (!in.PastEquals())
            return !record;
        if (!in.Integer(id)) {
            if (record)
                return false;
            continue;
        }
        if (head == "GPS" && !gps(in, id))
            return false;
        if (head == "GLO" && !glonass(in, id))
            return false;
    }
}

} // namespace zc
