#include "exchange/cup_file.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>

#include "common/buffered_writer.h"
#include "common/windows1252.h"

namespace exchange {

bool isAirfieldStyle(int style) {
    return style == STYLE_GRASS_AIRFIELD || style == STYLE_GLIDING_AIRFIELD ||
           style == STYLE_SOLID_AIRFIELD;
}

namespace {

// A quoted field may run over line breaks; beyond this many lines an open
// quote is a fault of the file, not a long description.
constexpr int MAXIMUM_LINES_OF_A_FIELD = 50;

enum class Column {
    Name,
    Code,
    Country,
    Lat,
    Lon,
    Elev,
    Style,
    RwDir,
    RwLen,
    RwWidth,
    Freq,
    Desc,
    UserData
};

// The column names files use, the older spellings and those of other
// exchange formats among them.
const QHash<QString, Column>& columnNames() {
    static const QHash<QString, Column> names = {
        {QStringLiteral("name"), Column::Name},
        {QStringLiteral("title"), Column::Name},
        {QStringLiteral("code"), Column::Code},
        {QStringLiteral("country"), Column::Country},
        {QStringLiteral("lat"), Column::Lat},
        {QStringLiteral("latitude"), Column::Lat},
        {QStringLiteral("lon"), Column::Lon},
        {QStringLiteral("longitude"), Column::Lon},
        {QStringLiteral("elev"), Column::Elev},
        {QStringLiteral("elevation"), Column::Elev},
        {QStringLiteral("style"), Column::Style},
        {QStringLiteral("rwdir"), Column::RwDir},
        {QStringLiteral("rwydir"), Column::RwDir},
        {QStringLiteral("direction"), Column::RwDir},
        {QStringLiteral("rwlen"), Column::RwLen},
        {QStringLiteral("rwylen"), Column::RwLen},
        {QStringLiteral("length"), Column::RwLen},
        {QStringLiteral("rwwidth"), Column::RwWidth},
        {QStringLiteral("rwywidth"), Column::RwWidth},
        {QStringLiteral("freq"), Column::Freq},
        {QStringLiteral("frequency"), Column::Freq},
        {QStringLiteral("desc"), Column::Desc},
        {QStringLiteral("description"), Column::Desc},
        {QStringLiteral("userdata"), Column::UserData},
    };
    return names;
}

// Where each column stands in a line; -1 for a column the file lacks.
struct ColumnMap {
    QHash<Column, int> index;

    QString field(const QStringList& fields, Column column) const {
        const int at = index.value(column, -1);
        return at >= 0 && at < fields.size() ? fields[at] : QString();
    }
    bool has(Column column) const { return index.contains(column); }
};

ColumnMap usualColumns() {
    ColumnMap map;
    const Column order[] = {Column::Name,  Column::Code, Column::Country, Column::Lat,
                            Column::Lon,   Column::Elev, Column::Style,   Column::RwDir,
                            Column::RwLen, Column::Freq, Column::Desc};
    int at = 0;
    for (const Column column : order) {
        map.index.insert(column, at++);
    }
    return map;
}

// The column line, when `fields` is one: it names at least name, lat and lon.
std::optional<ColumnMap> columnLine(const QStringList& fields) {
    ColumnMap map;
    for (int at = 0; at < fields.size(); ++at) {
        const auto known = columnNames().constFind(fields[at].trimmed().toLower());
        if (known != columnNames().cend() && !map.index.contains(*known)) {
            map.index.insert(*known, at);
        }
    }
    if (!map.has(Column::Name) || !map.has(Column::Lat) || !map.has(Column::Lon)) {
        return std::nullopt;
    }
    return map;
}

enum class Split { Complete, OpenQuote, Malformed };

// The fields of one line (or of several lines joined by a quoted field).
// Blanks around a field are dropped; a field in double quotes keeps its
// blanks, commas and line breaks, and "" in it is one quote.
Split splitFields(const QString& text, QStringList& fields) {
    fields.clear();
    const qsizetype size = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < size && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) {
            ++i;
        }
    };
    for (;;) {
        skipBlanks();
        QString field;
        if (i < size && text[i] == QLatin1Char('"')) {
            ++i;
            for (;;) {
                if (i >= size) {
                    return Split::OpenQuote;
                }
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            skipBlanks();
            if (i < size && text[i] != QLatin1Char(',')) {
                return Split::Malformed;
            }
        } else {
            const qsizetype comma = text.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? size : comma;
            field = text.mid(i, end - i).trimmed();
            if (field.contains(QLatin1Char('"'))) {
                return Split::Malformed;
            }
            i = end;
        }
        fields.append(field);
        if (i >= size) {
            return Split::Complete;
        }
        ++i;  // the comma
    }
}

bool hasControl(const QString& text) {
    for (const QChar c : text) {
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')) ||
            (c.unicode() >= 0x7F && c.unicode() < 0xA0)) {
            return true;
        }
    }
    return false;
}

QString decodeText(const QByteArray& bytes, common::TextEncoding& encoding) {
    encoding = common::detectEncoding(bytes);
    switch (encoding) {
        case common::TextEncoding::Utf8: {
            const bool marked = bytes.startsWith("\xEF\xBB\xBF");
            return QString::fromUtf8(marked ? bytes.mid(3) : bytes);
        }
        case common::TextEncoding::Utf16: {
            // With or without its byte-order mark; without one, the zero
            // byte of the first character tells the order.
            const bool bigEndian = bytes.startsWith("\xFE\xFF") ||
                                   (!bytes.startsWith("\xFF\xFE") && bytes.startsWith('\0'));
            const bool marked = bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE");
            QStringDecoder decoder(bigEndian ? QStringConverter::Utf16BE
                                             : QStringConverter::Utf16LE);
            return decoder.decode(marked ? bytes.mid(2) : bytes);
        }
        case common::TextEncoding::Windows1252:
            break;
    }
    return common::decodeWindows1252(bytes);
}

// The physical lines, without their CR LF, LF or CR: a file whose first
// line ends with a CR alone ends every line so, as the data files are read.
// Views into the decoded text: a large file's lines are not copied.
using Lines = std::vector<QStringView>;

Lines physicalLines(const QString& text) {
    const qsizetype firstEnd = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    const bool crOnly = firstEnd >= 0 && text[firstEnd] == QLatin1Char('\r') &&
                        (firstEnd + 1 >= text.size() || text[firstEnd + 1] != QLatin1Char('\n'));
    const QChar separator(QLatin1Char(crOnly ? '\r' : '\n'));
    Lines lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(separator, start);
        if (end < 0) {
            end = text.size();
        }
        QStringView line = QStringView(text).sliced(start, end - start);
        if (!crOnly && line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// "5107.830N" / "00624.765E": degrees, minutes below 60 with decimals, the
// hemisphere.
std::optional<double> readAngle(const QString& text, bool latitude) {
    static const QRegularExpression LATITUDE(
        QStringLiteral("^(\\d{2})(\\d{2}(?:\\.\\d+)?)([NSns])$"));
    static const QRegularExpression LONGITUDE(
        QStringLiteral("^(\\d{3})(\\d{2}(?:\\.\\d+)?)([EWew])$"));
    const QRegularExpressionMatch match = (latitude ? LATITUDE : LONGITUDE).match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const double degrees = match.captured(1).toDouble();
    const double minutes = match.captured(2).toDouble();
    if (minutes >= 60) {
        return std::nullopt;
    }
    double value = degrees + minutes / 60;
    if (value > (latitude ? 90 : 180)) {
        return std::nullopt;
    }
    const QChar hemisphere = match.captured(3)[0].toUpper();
    if (hemisphere == QLatin1Char('S') || hemisphere == QLatin1Char('W')) {
        value = -value;
    }
    return value;
}

// A distance with its unit: m (also without unit), ft, nm or ml.
// Nothing for a text that is no such distance.
std::optional<double> readDistance(const QString& text, bool mayBeNegative) {
    static const QRegularExpression DISTANCE(
        QStringLiteral("^(-?\\d+(?:\\.\\d*)?|-?\\.\\d+)\\s*(m|ft|nm|ml)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = DISTANCE.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const double value = match.captured(1).toDouble();
    if (value < 0 && !mayBeNegative) {
        return std::nullopt;
    }
    const QString unit = match.captured(2).toLower();
    if (unit == QStringLiteral("ft")) {
        return value * METRES_PER_FOOT;
    }
    if (unit == QStringLiteral("nm")) {
        return value * METRES_PER_NAUTICAL_MILE;
    }
    if (unit == QStringLiteral("ml")) {
        return value * METRES_PER_STATUTE_MILE;
    }
    return value;
}

// "122.875" (or with a decimal comma) to kHz; 0 for an empty field and for
// a zero that some files write for "none". Nothing for anything but a
// frequency of the aviation band.
std::optional<int> readFrequency(const QString& text) {
    if (text.isEmpty()) {
        return 0;
    }
    static const QRegularExpression FREQUENCY(QStringLiteral("^(\\d{1,3})(?:[.,](\\d{0,3}))?$"));
    const QRegularExpressionMatch match = FREQUENCY.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int megahertz = match.captured(1).toInt();
    const int kilohertz = match.captured(2).leftJustified(3, QLatin1Char('0')).toInt();
    const int value = megahertz * 1000 + kilohertz;
    if (value == 0) {
        return 0;
    }
    if (value < 108000 || value > 137000) {
        return std::nullopt;
    }
    return value;
}

// A name or code over more than one line (a quoted field may hold line
// breaks) is one line with blanks.
QString oneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.trimmed();
}

struct LineReading {
    std::optional<CupWaypoint> waypoint;
    QString reason;  // when there is none
};

LineReading readWaypoint(const QStringList& fields, const ColumnMap& columns, int line) {
    LineReading result;
    const auto refuse = [&result](const QString& reason) {
        result.reason = reason;
        return result;
    };
    CupWaypoint point;
    point.line = line;
    point.name = oneLine(columns.field(fields, Column::Name));
    if (point.name.isEmpty()) {
        return refuse(QStringLiteral("ohne Namen"));
    }
    const QString latitude = columns.field(fields, Column::Lat);
    const std::optional<double> lat = readAngle(latitude, true);
    if (!lat) {
        return refuse(QStringLiteral("Breite \"%1\" unlesbar").arg(latitude));
    }
    const QString longitude = columns.field(fields, Column::Lon);
    const std::optional<double> lon = readAngle(longitude, false);
    if (!lon) {
        return refuse(QStringLiteral("Länge \"%1\" unlesbar").arg(longitude));
    }
    point.latitude = *lat;
    point.longitude = *lon;
    point.code = oneLine(columns.field(fields, Column::Code));
    point.country = oneLine(columns.field(fields, Column::Country));
    point.description = columns.field(fields, Column::Desc).trimmed();
    point.userData = oneLine(columns.field(fields, Column::UserData));

    const QString elevation = columns.field(fields, Column::Elev);
    if (!elevation.isEmpty()) {
        point.elevationMetres = readDistance(elevation, true);
        if (!point.elevationMetres) {
            return refuse(QStringLiteral("Höhe \"%1\" unlesbar").arg(elevation));
        }
    }
    const QString style = columns.field(fields, Column::Style);
    if (!style.isEmpty()) {
        bool ok = false;
        point.style = style.toInt(&ok);
        if (!ok || point.style < 0) {
            return refuse(QStringLiteral("Art \"%1\" unlesbar").arg(style));
        }
    }
    const QString length = columns.field(fields, Column::RwLen);
    if (!length.isEmpty()) {
        point.runwayLengthMetres = readDistance(length, false);
        if (!point.runwayLengthMetres) {
            return refuse(QStringLiteral("Bahnlänge \"%1\" unlesbar").arg(length));
        }
        if (*point.runwayLengthMetres == 0) {
            point.runwayLengthMetres.reset();
        }
    }
    const QString width = columns.field(fields, Column::RwWidth);
    if (!width.isEmpty()) {
        point.runwayWidthMetres = readDistance(width, false);
        if (!point.runwayWidthMetres) {
            return refuse(QStringLiteral("Bahnbreite \"%1\" unlesbar").arg(width));
        }
    }
    const QString direction = columns.field(fields, Column::RwDir);
    if (!direction.isEmpty()) {
        static const QRegularExpression HEADING(QStringLiteral("^\\d{1,3}(?:\\.\\d*)?$"));
        const double degrees = direction.toDouble();
        if (!HEADING.match(direction).hasMatch() || degrees > 360) {
            return refuse(QStringLiteral("Bahnrichtung \"%1\" unlesbar").arg(direction));
        }
        // A bare 0 without a runway length is what files write for "no runway".
        if (degrees != 0 || point.runwayLengthMetres) {
            point.runwayHeading = int(std::lround(degrees)) % 360;
        }
    }
    const QString frequency = columns.field(fields, Column::Freq).trimmed();
    const std::optional<int> kHz = readFrequency(frequency);
    if (!kHz) {
        return refuse(QStringLiteral("Frequenz \"%1\" unlesbar").arg(frequency));
    }
    point.frequencyKHz = *kHz;
    result.waypoint = point;
    return result;
}

bool isTaskMarker(QStringView line) {
    return line.trimmed().startsWith(CUP_TASK_MARKER, Qt::CaseInsensitive);
}

// One logical line: its first physical line, its text and how it split.
struct LogicalLine {
    int line = 0;
    QStringList fields;
    Split split = Split::Complete;
};

// Reads the logical lines from `next` on (advancing it), joining physical
// lines while a quoted field is open.
LogicalLine nextLogicalLine(const Lines& lines, qsizetype& next) {
    LogicalLine logical;
    logical.line = int(next + 1);
    QString text = lines[std::size_t(next++)].toString();
    logical.split = splitFields(text, logical.fields);
    int joined = 1;
    while (logical.split == Split::OpenQuote && next < qsizetype(lines.size()) &&
           joined < MAXIMUM_LINES_OF_A_FIELD && !isTaskMarker(lines[std::size_t(next)])) {
        text += QLatin1Char('\n');
        text += lines[std::size_t(next++)];
        ++joined;
        logical.split = splitFields(text, logical.fields);
    }
    if (logical.split == Split::OpenQuote) {
        // Only the line that opened the quote is lost.
        next = logical.line;
    }
    return logical;
}

QString splitProblem(Split split) {
    return split == Split::OpenQuote ? QStringLiteral("Anführungszeichen nicht geschlossen")
                                     : QStringLiteral("Anführungszeichen falsch gesetzt");
}

bool isComment(QStringView line) {
    const QStringView trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('*'));
}

struct PendingTask {
    CupTask task;
    QStringList names;
    std::vector<CupWaypoint> inlinePoints;
};

const CupWaypoint* findByName(const std::vector<CupWaypoint>& points, const QString& name) {
    for (const CupWaypoint& point : points) {
        if (point.name == name) {
            return &point;
        }
    }
    for (const CupWaypoint& point : points) {
        if (point.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &point;
        }
    }
    return nullptr;
}

void finishTask(std::optional<PendingTask>& pending, CupFile& file) {
    if (!pending) {
        return;
    }
    for (const QString& name : pending->names) {
        // "???" stands for a take-off or landing left unset.
        if (name.isEmpty() || name == QStringLiteral("???")) {
            continue;
        }
        const CupWaypoint* point = findByName(pending->inlinePoints, name);
        if (point == nullptr) {
            point = findByName(file.waypoints, name);
        }
        if (point == nullptr) {
            file.unread.push_back(
                {pending->task.line,
                 QStringLiteral("Wegpunkt \"%1\" der Aufgabe \"%2\" fehlt in der Datei")
                     .arg(name, pending->task.name)});
            file.unreadTasks.push_back(file.unread.back());
            pending.reset();
            return;
        }
        pending->task.points.push_back(*point);
    }
    file.tasks.push_back(pending->task);
    pending.reset();
}

void readTasks(const Lines& lines, qsizetype next, const ColumnMap& columns, CupFile& file) {
    std::optional<PendingTask> pending;
    while (next < qsizetype(lines.size())) {
        if (isComment(lines[std::size_t(next)])) {
            ++next;
            continue;
        }
        const LogicalLine logical = nextLogicalLine(lines, next);
        if (logical.split != Split::Complete) {
            file.unread.push_back({logical.line, splitProblem(logical.split)});
            continue;
        }
        const QString first = logical.fields.value(0);
        if (first.startsWith(QStringLiteral("Point="), Qt::CaseInsensitive)) {
            const LineReading reading = readWaypoint(logical.fields.mid(1), columns, logical.line);
            if (!reading.waypoint) {
                file.unread.push_back({logical.line, reading.reason});
            } else if (pending) {
                pending->inlinePoints.push_back(*reading.waypoint);
            }
            continue;
        }
        // Observation zones, options and alternative starts say nothing
        // about where the route goes.
        if (first.compare(QStringLiteral("Options"), Qt::CaseInsensitive) == 0 ||
            first.startsWith(QStringLiteral("ObsZone="), Qt::CaseInsensitive) ||
            first.startsWith(QStringLiteral("STARTS="), Qt::CaseInsensitive)) {
            continue;
        }
        finishTask(pending, file);
        pending = PendingTask();
        pending->task.line = logical.line;
        pending->task.name = first.trimmed();
        pending->names = logical.fields.mid(1);
        for (QString& name : pending->names) {
            name = name.trimmed();
        }
    }
    finishTask(pending, file);
}

// Three decimals of minutes, carried over into the degrees where they
// round up to 60.
QString angleText(double degrees, int degreeDigits, QChar positive, QChar negative) {
    const long long thousandths = std::llround(std::fabs(degrees) * 60000);
    return QStringLiteral("%1%2.%3%4")
        .arg(thousandths / 60000, degreeDigits, 10, QLatin1Char('0'))
        .arg((thousandths % 60000) / 1000, 2, 10, QLatin1Char('0'))
        .arg(thousandths % 1000, 3, 10, QLatin1Char('0'))
        .arg(degrees < 0 ? negative : positive);
}

QString quotedField(const QString& text) {
    QString flat = text;
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    flat.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + flat + QLatin1Char('"');
}

QString plainNumber(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e9) {
        return QString::number(static_cast<long long>(value));
    }
    return QString::number(value, 'f', 1);
}

// A country code as the files write it, bare; anything else a file had in
// that column in quotes, so that it cannot split the line.
QString countryText(const QString& country) {
    static const QRegularExpression CODE(QStringLiteral("^[A-Za-z]*$"));
    return CODE.match(country).hasMatch() ? country : quotedField(country);
}

// A heading of 0 goes out as 360: a bare 0 without a length reads as "no
// runway".
QString headingText(const CupWaypoint& point) {
    if (!point.runwayHeading) {
        return QString();
    }
    return QString::number(*point.runwayHeading == 0 ? 360 : *point.runwayHeading);
}

QString metresText(const std::optional<double>& metres) {
    return metres ? plainNumber(*metres) + QLatin1Char('m') : QString();
}

}  // namespace

namespace {

std::optional<CupFile> parseDecoded(const QString& decoded, common::TextEncoding encoding) {
    CupFile file;
    file.encoding = encoding;
    const Lines lines = physicalLines(decoded);
    qsizetype next = 0;
    while (next < qsizetype(lines.size()) && isComment(lines[std::size_t(next)])) {
        ++next;
    }
    ColumnMap columns = usualColumns();
    bool sawColumnLine = false;
    if (next < qsizetype(lines.size())) {
        QStringList fields;
        if (splitFields(lines[std::size_t(next)].toString(), fields) == Split::Complete) {
            if (const std::optional<ColumnMap> named = columnLine(fields)) {
                columns = *named;
                sawColumnLine = true;
                ++next;
            }
        }
    }
    while (next < qsizetype(lines.size())) {
        if (isComment(lines[std::size_t(next)])) {
            ++next;
            continue;
        }
        if (isTaskMarker(lines[std::size_t(next)])) {
            readTasks(lines, next + 1, columns, file);
            break;
        }
        const LogicalLine logical = nextLogicalLine(lines, next);
        if (logical.split != Split::Complete) {
            file.unread.push_back({logical.line, splitProblem(logical.split)});
            continue;
        }
        QString joined = logical.fields.join(QLatin1Char(','));
        if (hasControl(joined)) {
            file.unread.push_back({logical.line, QStringLiteral("Steuerzeichen")});
            continue;
        }
        const LineReading reading = readWaypoint(logical.fields, columns, logical.line);
        if (reading.waypoint) {
            file.waypoints.push_back(*reading.waypoint);
        } else {
            file.unread.push_back({logical.line, reading.reason});
        }
    }
    if (!sawColumnLine && file.waypoints.empty()) {
        return std::nullopt;
    }
    return file;
}

}  // namespace

std::optional<CupFile> parseCupText(const QByteArray& bytes) {
    common::TextEncoding encoding = common::TextEncoding::Windows1252;
    const QString decoded = decodeText(bytes, encoding);
    return parseDecoded(decoded, encoding);
}

common::FileLoad<CupFile> readCupFile(const QString& path) {
    common::FileLoad<CupFile> result;
    const QString name = common::displayName(path);
    QFile input;
    if (!QFileInfo::exists(path)) {
        result.ok = false;
        result.message = QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(name);
        return result;
    }
    if (!common::openRegularFile(path, input)) {
        result.ok = false;
        result.message = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(name);
        return result;
    }
    if (input.size() > CUP_FILE_LIMIT_BYTES) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" ist größer als %2 MB und wird nicht gelesen; "
                             "so große Wegpunktdateien nimmt das Programm nicht an.")
                             .arg(name)
                             .arg(CUP_FILE_LIMIT_BYTES / 1'000'000);
        return result;
    }
    QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        result.ok = false;
        result.message = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(name);
        return result;
    }
    // The bytes go once they are text: a large file is not held twice.
    common::TextEncoding encoding = common::TextEncoding::Windows1252;
    const QString decoded = decodeText(bytes, encoding);
    bytes = QByteArray();
    std::optional<CupFile> parsed = parseDecoded(decoded, encoding);
    if (!parsed) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" ist keine CUP-Wegpunktdatei: ihr fehlt die "
                             "Kopfzeile (name,code,country,lat,lon,...), und keine Zeile "
                             "lässt sich als Wegpunkt lesen.")
                             .arg(name);
        return result;
    }
    result.value = std::move(*parsed);
    result.understood = result.value.unread.empty();
    return result;
}

QString cupLatitude(double degrees) {
    return angleText(degrees, 2, QLatin1Char('N'), QLatin1Char('S'));
}

QString cupLongitude(double degrees) {
    return angleText(degrees, 3, QLatin1Char('E'), QLatin1Char('W'));
}

namespace {

const QByteArray COLUMN_LINE =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc,userdata\r\n";

QByteArray cupLine(const CupWaypoint& point) {
    const QString frequency = point.frequencyKHz > 0
                                  ? QStringLiteral("%1.%2")
                                        .arg(point.frequencyKHz / 1000)
                                        .arg(point.frequencyKHz % 1000, 3, 10, QLatin1Char('0'))
                                  : QString();
    const QStringList fields = {
        quotedField(point.name),
        quotedField(point.code),
        countryText(point.country),
        cupLatitude(point.latitude),
        cupLongitude(point.longitude),
        metresText(point.elevationMetres),
        QString::number(point.style),
        headingText(point),
        metresText(point.runwayLengthMetres),
        metresText(point.runwayWidthMetres),
        frequency,
        quotedField(point.description),
        quotedField(point.userData),
    };
    return (fields.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
}

}  // namespace

QByteArray cupFileText(const std::vector<CupWaypoint>& waypoints) {
    QByteArray text = COLUMN_LINE;
    for (const CupWaypoint& point : waypoints) {
        text += cupLine(point);
    }
    return text;
}

common::FileSave writeCupFile(const QString& path, const std::vector<CupWaypoint>& waypoints) {
    std::size_t at = 0;
    return writeCupFileWith(path, [&]() -> std::optional<CupWaypoint> {
        return at < waypoints.size() ? std::optional<CupWaypoint>(waypoints[at++]) : std::nullopt;
    });
}

common::FileSave writeCupFileWith(const QString& path, const NextWaypoint& next) {
    common::FileSave result;
    const QString name = common::displayName(path);
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        result.ok = false;
        result.message =
            QStringLiteral("\"%1\" ist keine gewöhnliche Datei und wird nicht überschrieben.")
                .arg(name);
        return result;
    }
    QSaveFile file(path);
    bool written = common::openForSafeWrite(file);
    if (written) {
        common::BufferedWriter buffered(file);
        buffered.write(COLUMN_LINE);
        while (buffered.ok()) {
            const std::optional<CupWaypoint> point = next();
            if (!point) {
                break;
            }
            buffered.write(cupLine(*point));
        }
        written = buffered.finish() && file.commit();
    }
    if (!written) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei \"%1\" konnte nicht geschrieben werden. Die bisherige "
                             "Datei bleibt unverändert.")
                             .arg(name);
    }
    return result;
}

}  // namespace exchange
