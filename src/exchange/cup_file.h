#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/text_decoding.h"
#include "common/text_file.h"

// Waypoint files in the comma-separated CUP format that glider and
// ultralight flight computers, planners and club lists exchange.
namespace exchange {

inline const QString CUP_EXTENSION = QStringLiteral(".cup");
// The line that ends the waypoints; the tasks follow it.
inline const QString CUP_TASK_MARKER = QStringLiteral("-----Related Tasks-----");

// The styles the program tells apart; every other one is a waypoint that
// is no airfield (turn point, outlanding field, mountain top, mast ...).
inline constexpr int STYLE_UNKNOWN = 0;
inline constexpr int STYLE_WAYPOINT = 1;
inline constexpr int STYLE_GRASS_AIRFIELD = 2;
inline constexpr int STYLE_OUTLANDING = 3;
inline constexpr int STYLE_GLIDING_AIRFIELD = 4;
inline constexpr int STYLE_SOLID_AIRFIELD = 5;

bool isAirfieldStyle(int style);

inline constexpr double METRES_PER_FOOT = 0.3048;
inline constexpr double METRES_PER_NAUTICAL_MILE = 1852;
inline constexpr double METRES_PER_STATUTE_MILE = 1609.344;

// One waypoint as the file gives it, distances in metres.
struct CupWaypoint {
    int line = 0;  // in the file, from 1
    QString name;
    QString code;
    QString country;
    double latitude = 0;   // decimal degrees, south negative
    double longitude = 0;  // decimal degrees, west negative
    std::optional<double> elevationMetres;
    int style = STYLE_UNKNOWN;
    std::optional<int> runwayHeading;  // degrees 0-359; 360 is read as 0
    std::optional<double> runwayLengthMetres;
    std::optional<double> runwayWidthMetres;
    int frequencyKHz = 0;  // 122875 for 122.875 MHz; 0 when none
    QString description;
    // The free "userdata" column, which other programs carry without
    // reading it.
    QString userData;
};

// A task: its name and its points in order (take-off, start, turn points,
// finish, landing as the file lists them; names left unset are left out).
struct CupTask {
    int line = 0;
    QString name;
    std::vector<CupWaypoint> points;
};

// A line the reader could not take, and why (German, for the summary).
struct UnreadLine {
    int line = 0;
    QString reason;
};

struct CupFile {
    std::vector<CupWaypoint> waypoints;
    std::vector<CupTask> tasks;
    std::vector<UnreadLine> unread;
    // The tasks among `unread`: a task naming a waypoint the file lacks.
    std::vector<UnreadLine> unreadTasks;
    common::TextEncoding encoding = common::TextEncoding::Windows1252;
};

// The file's text: UTF-8 or UTF-16 with or without byte-order mark, or
// Windows-1252; lines end with CR LF, LF, or CR alone. The first line names
// the columns (in any order; name, lat and lon are needed, unknown ones are passed over); a file
// without it is read in the columns' usual order. Fields are separated by
// commas; a field in double quotes may hold commas, line breaks and doubled
// quotes. Empty lines and lines starting with "*" are comments. A waypoint
// line with a field that cannot be read is not taken and is listed in
// `unread` with its reason: nothing is guessed. Nothing when the text is no
// CUP file at all (no column line and no line that reads as a waypoint).
std::optional<CupFile> parseCupText(const QByteArray& bytes);

// The largest CUP file read: the largest lists of a country hold a few
// megabytes.
inline constexpr qint64 CUP_FILE_LIMIT_BYTES = 100'000'000;

// The same for a file; a missing, unreadable or foreign file, and one over
// CUP_FILE_LIMIT_BYTES, gives ok false and a German message naming it.
common::FileLoad<CupFile> readCupFile(const QString& path);

// "5107.830N", "00624.765E": degrees and minutes with three decimals.
QString cupLatitude(double degrees);
QString cupLongitude(double degrees);

// A file that this reader and flight computers read back: the column line
// (with "userdata" last), one line per waypoint, UTF-8, CR LF. Heading, length and elevation are
// written in whole units where they are whole.
QByteArray cupFileText(const std::vector<CupWaypoint>& waypoints);

// Writes cupFileText() through a safe write; the old file stays whole when
// the write fails. Only a regular file is ever replaced.
common::FileSave writeCupFile(const QString& path, const std::vector<CupWaypoint>& waypoints);

// The same for waypoints made one at a time: `next` gives each in turn and
// nothing after the last. Each line goes to the file as it is made, so that
// a large database is never held as text.
using NextWaypoint = std::function<std::optional<CupWaypoint>()>;
common::FileSave writeCupFileWith(const QString& path, const NextWaypoint& next);

}  // namespace exchange
