#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "airspace/airspace.h"
#include "common/text_file.h"

namespace airspace {

// A limit of an AL or AH line: GND, SFC, MSL/AMSL, AGL/ASFC, FL, ft, m,
// UNL ("2500ft MSL", "FL65", "1000 ft AGL", "300m", "UNLIM"); a number
// alone is feet above sea level. Nothing when it is not understood.
std::optional<Limit> parseLimit(const QString& text);

// A coordinate pair of a DP or V X= line: degrees, minutes and seconds
// ("50:52:12 N 007:08:30 E") or degrees and decimal minutes
// ("50:52.200N 7:08.500E"), with or without a blank before the
// hemisphere. Nothing when it is not one or lies out of range.
std::optional<GeoPoint> parseCoordinate(const QString& text);

// What was read of one file.
struct OpenAirFile {
    QList<Airspace> airspaces;
    // Each airspace passed over: "Zeile 14 (TMZ Hahn): Kreis ohne Mittelpunkt".
    QStringList skipped;
};

// The airspaces of OpenAir text lines: AC, AN, AL, AH, AY, AF, AG, DP,
// DC, DA, DB and V X=/D=; comments after "*", AT, styles and unknown lines
// are passed over. An airspace that cannot be read is passed over and
// named with its line and the reason; the rest is kept.
OpenAirFile readOpenAir(const QStringList& lines, const QString& fileName = QString());

// A file in UTF-8 or Windows-1252 with any line ends. ok is false when it
// cannot be read or holds no airspace that can be read (the message says
// so, in German, naming the file); the message names the airspaces passed
// over otherwise.
common::FileLoad<OpenAirFile> readOpenAirFile(const QString& path);

}  // namespace airspace
