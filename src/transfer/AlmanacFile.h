// The almanac file ("001.alm") and the memo text of one satellite.
//
// The file is text without header, count or checksum: per stored record (GPS slots 1..32, then
// GLONASS slots 1..24, empty slots skipped) a head line and one line per field, "     label=value",
// lines ending in CR LF, numbers with a decimal point, the GLONASS labels in Russian (code page
// 1251) whatever the interface language. The reader never compares a label: per record it takes
// a head word of up to three characters ("GPS" or "GLO"; any other head stores nothing and its
// lines are read as further heads), then per field, in the writer's order, skips past the next
// "=" and reads the value.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

#include "transfer/AlmanacRecords.h"

namespace zc {

QByteArray WriteAlmanacFile(const AlmanacTables& tables);

// The tables a file holds (GPS System 1, GLONASS System 2, GPS Spare = Number; a later record of
// a satellite overwrites the earlier one), or nullopt for a damaged file: a value that is no
// number, or a record cut short by the end of the file. A record whose id has no slot is read
// past and stored nowhere.
std::optional<AlmanacTables> ReadAlmanacFile(const QByteArray& bytes);

// The memo lines of a slot: 14 for GPS (English labels), 12 for GLONASS (labels of the language).
QStringList AlmanacMemoLines(const GpsAlmanacRecord& r);
QStringList AlmanacMemoLines(const GlonassAlmanacRecord& r, bool english);

} // namespace zc
