// The ephemeris file ("001.efm") and the memo text of one satellite.
//
// The file is text without header, count or checksum: per stored record (GPS slots 1..32, then
// GLONASS slots 1..24, empty slots skipped) a head line and one line per field,
// "     label=value", lines ending in CR LF, numbers with a decimal point, the labels in the
// language of the moment (Russian in code page 1251). The reader never compares a label, so a
// file of either language loads (transfer/RecordText.h). The memo has labels and formats of its
// own, which differ from the file's.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

#include "transfer/EphemerisRecords.h"

namespace zc {

QByteArray WriteEphemerisFile(const EphemerisTables& tables, bool english);

// The tables a file holds (GPS System 1, GLONASS System 2; a later record of a satellite
// replaces the earlier one), or nullopt for a damaged file: a value that is no number, or a
// record cut short by the end of the file. A record whose id has no slot is read past and stored
// nowhere.
std::optional<EphemerisTables> ReadEphemerisFile(const QByteArray& bytes);

// The memo lines of a slot, empty or not: the head and 23 field lines for GPS, 15 for GLONASS.
QStringList EphemerisMemoLines(const GpsEphemerisRecord& r, bool english);
QStringList EphemerisMemoLines(const GlonassEphemerisRecord& r, bool english);

} // namespace zc
