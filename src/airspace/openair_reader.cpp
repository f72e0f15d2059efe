#include "airspace/openair_reader.h"

#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "airspace/airspace_geometry.h"
#include "common/windows1252.h"

namespace airspace {

namespace {

constexpr double FEET_PER_METRE = 3.28084;
// Higher limits are no airspace of this world but a broken number.
constexpr double MAXIMUM_LIMIT_FEET = 100000;

QString quoted(const QString& text) {
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

// A number of digits at `p` (at most `most` before the point, any after
// it when `fraction` allows one); p moves past it. Nothing when there is no
// digit.
std::optional<double> digitsAt(const char*& p, const char* end, int most, bool fraction) {
    long long whole = 0;
    int count = 0;
    while (p < end && *p >= '0' && *p <= '9' && count < most) {
        whole = whole * 10 + (*p - '0');
        ++p;
        ++count;
    }
    if (count == 0) {
        return std::nullopt;
    }
    double value = double(whole);
    if (fraction && p < end && *p == '.') {
        ++p;
        long long digits = 0;
        double scale = 1;
        // Beyond 15 places nothing counts for a position.
        for (int places = 0; p < end && *p >= '0' && *p <= '9'; ++p, ++places) {
            if (places < 15) {
                digits = digits * 10 + (*p - '0');
                scale *= 10;
            }
        }
        value += double(digits) / scale;
    }
    return value;
}

void skipBlanks(const char*& p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) {
        ++p;
    }
}

// "DD:MM:SS[.s]" or "DD:MM[.mmm]", then the hemisphere, one of `positive`
// or `negative`; degrees up to `limit`.
std::optional<double> angleAt(const char*& p, const char* end, double limit, char positive,
                              char negative) {
    skipBlanks(p, end);
    const std::optional<double> degrees = digitsAt(p, end, 3, false);
    if (!degrees || p >= end || *p != ':') {
        return std::nullopt;
    }
    ++p;
    const char* minutesStart = p;
    const std::optional<double> minutes = digitsAt(p, end, 2, true);
    if (!minutes) {
        return std::nullopt;
    }
    const bool decimalMinutes = std::find(minutesStart, p, '.') != p;
    double seconds = 0;
    if (p < end && *p == ':') {
        ++p;
        const std::optional<double> s = digitsAt(p, end, 2, true);
        if (!s || decimalMinutes) {
            return std::nullopt;
        }
        seconds = *s;
    }
    if (*minutes >= 60 || seconds >= 60) {
        return std::nullopt;
    }
    skipBlanks(p, end);
    if (p >= end) {
        return std::nullopt;
    }
    const char hemisphere = char(*p | 0x20);
    if (hemisphere != positive && hemisphere != negative) {
        return std::nullopt;
    }
    ++p;
    const double value = *degrees + *minutes / 60 + seconds / 3600;
    if (value > limit) {
        return std::nullopt;
    }
    return hemisphere == negative ? -value : value;
}

// A coordinate pair in the bytes of a line.
std::optional<GeoPoint> coordinateOf(QByteArrayView text) {
    const char* p = text.data();
    const char* end = p + text.size();
    const std::optional<double> latitude = angleAt(p, end, 90, 'n', 's');
    if (!latitude) {
        return std::nullopt;
    }
    skipBlanks(p, end);
    if (p < end && *p == ',') {
        ++p;
    }
    const std::optional<double> longitude = angleAt(p, end, 180, 'e', 'w');
    skipBlanks(p, end);
    if (!longitude || p != end) {
        return std::nullopt;
    }
    return GeoPoint{*latitude, *longitude};
}

struct Pending {
    Airspace airspace;
    bool hasLower = false;
    bool hasUpper = false;
    QString fault;  // "Zeile 14: ..." once something could not be read
    std::optional<GeoPoint> centre;
    bool clockwise = true;

    void fail(int line, const QString& reason) {
        if (fault.isEmpty()) {
            fault = QStringLiteral("Zeile %1: %2").arg(line).arg(reason);
        }
    }
};

std::optional<double> radiusOf(const QString& text) {
    bool ok = false;
    const double nm = text.trimmed().toDouble(&ok);
    if (!ok || !(nm > 0) || nm > MAXIMUM_RADIUS_NM) {
        return std::nullopt;
    }
    return nm * METRES_PER_NAUTICAL_MILE;
}

std::optional<double> bearingOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 720) {
        return std::nullopt;
    }
    return value;
}

void readLine(Pending& pending, const QString& keyword, const QString& value, int line) {
    Airspace& airspace = pending.airspace;
    if (keyword == QLatin1String("AN")) {
        airspace.name = value;
    } else if (keyword == QLatin1String("AY")) {
        airspace.type = value;
    } else if (keyword == QLatin1String("AF")) {
        airspace.frequency = value;
    } else if (keyword == QLatin1String("AG")) {
        airspace.station = value;
    } else if (keyword == QLatin1String("AL") || keyword == QLatin1String("AH")) {
        const std::optional<Limit> limit = parseLimit(value);
        if (!limit) {
            pending.fail(line, QStringLiteral("Höhe %1 nicht verstanden").arg(quoted(value)));
            return;
        }
        if (keyword == QLatin1String("AL")) {
            airspace.lower = *limit;
            pending.hasLower = true;
        } else {
            airspace.upper = *limit;
            pending.hasUpper = true;
        }
    } else if (keyword == QLatin1String("V")) {
        const qsizetype equals = value.indexOf(QLatin1Char('='));
        if (equals < 0) {
            return;
        }
        const QString variable = value.left(equals).trimmed().toUpper();
        const QString setting = value.mid(equals + 1).trimmed();
        if (variable == QLatin1String("X")) {
            pending.centre = parseCoordinate(setting);
            if (!pending.centre) {
                pending.fail(
                    line, QStringLiteral("Mittelpunkt %1 nicht verstanden").arg(quoted(setting)));
            }
        } else if (variable == QLatin1String("D")) {
            if (setting == QLatin1String("+")) {
                pending.clockwise = true;
            } else if (setting == QLatin1String("-")) {
                pending.clockwise = false;
            } else {
                pending.fail(
                    line,
                    QStringLiteral("Richtung %1 nicht verstanden (+ oder -)").arg(quoted(setting)));
            }
        }
    } else if (keyword == QLatin1String("DC")) {
        const std::optional<double> radius = radiusOf(value);
        if (!pending.centre) {
            pending.fail(line, QStringLiteral("Kreis ohne Mittelpunkt (V X=)"));
        } else if (!radius) {
            pending.fail(line, QStringLiteral("Radius %1 ist keine Zahl von 0 bis %2 NM")
                                   .arg(quoted(value))
                                   .arg(MAXIMUM_RADIUS_NM));
        } else {
            airspace.outline << circlePoints(*pending.centre, *radius);
        }
    } else if (keyword == QLatin1String("DA")) {
        const QStringList parts = value.split(QLatin1Char(','));
        const std::optional<double> radius = parts.size() == 3 ? radiusOf(parts[0]) : std::nullopt;
        const std::optional<double> from = parts.size() == 3 ? bearingOf(parts[1]) : std::nullopt;
        const std::optional<double> to = parts.size() == 3 ? bearingOf(parts[2]) : std::nullopt;
        if (!pending.centre) {
            pending.fail(line, QStringLiteral("Bogen ohne Mittelpunkt (V X=)"));
        } else if (!radius || !from || !to) {
            pending.fail(line, QStringLiteral("Bogen %1 nicht verstanden (Radius, Winkel, Winkel)")
                                   .arg(quoted(value)));
        } else {
            airspace.outline << arcPoints(*pending.centre, *radius, *from, *to, pending.clockwise);
        }
    } else if (keyword == QLatin1String("DB")) {
        const QStringList parts = value.split(QLatin1Char(','));
        const std::optional<GeoPoint> first =
            parts.size() == 2 ? parseCoordinate(parts[0]) : std::nullopt;
        const std::optional<GeoPoint> second =
            parts.size() == 2 ? parseCoordinate(parts[1]) : std::nullopt;
        if (!pending.centre) {
            pending.fail(line, QStringLiteral("Bogen ohne Mittelpunkt (V X=)"));
        } else if (!first || !second) {
            pending.fail(
                line, QStringLiteral("Bogen %1 nicht verstanden (zwei Punkte)").arg(quoted(value)));
        } else {
            const Polar start = polarOf(*pending.centre, *first);
            const Polar end = polarOf(*pending.centre, *second);
            if (!(start.distanceMetres > 0) ||
                start.distanceMetres > MAXIMUM_RADIUS_NM * METRES_PER_NAUTICAL_MILE) {
                pending.fail(
                    line,
                    QStringLiteral("Bogen %1 hat keinen brauchbaren Radius").arg(quoted(value)));
                return;
            }
            QList<GeoPoint> points =
                arcPoints(*pending.centre, start.distanceMetres, start.bearingDegrees,
                          end.bearingDegrees, pending.clockwise);
            // The arc ends where the file says, even when the second
            // point lies a little off the first one's radius.
            points.first() = *first;
            points.last() = *second;
            airspace.outline << points;
        }
    }
    // AT (label places), SP/SB (styles), DY (airways) and anything unknown
    // are passed over.
}

// The airspace when it can be kept; the reason it cannot otherwise.
void finish(Pending& pending, OpenAirFile& file) {
    Airspace& airspace = pending.airspace;
    QList<GeoPoint>& outline = airspace.outline;
    // Unclosed polygons are closed; a closing point is not repeated.
    while (outline.size() > 1 && outline.first() == outline.last()) {
        outline.removeLast();
    }
    if (pending.fault.isEmpty()) {
        if (!pending.hasLower) {
            pending.fail(airspace.line, QStringLiteral("Untergrenze (AL) fehlt"));
        } else if (!pending.hasUpper) {
            pending.fail(airspace.line, QStringLiteral("Obergrenze (AH) fehlt"));
        } else if (outline.size() < 3) {
            pending.fail(airspace.line, QStringLiteral("weniger als drei Punkte"));
        }
    }
    if (!pending.fault.isEmpty()) {
        const QString name = airspace.name.isEmpty() ? QStringLiteral("ohne Namen") : airspace.name;
        file.skipped << QStringLiteral("%1 (%2)").arg(pending.fault, name);
        return;
    }
    airspace.box = boxOf(outline);
    file.airspaces << std::move(airspace);
}

}  // namespace

QString limitText(const Limit& limit) {
    const QString feet = QString::number(std::lround(limit.feet));
    switch (limit.reference) {
        case LimitReference::Ground:
            return QStringLiteral("GND");
        case LimitReference::MeanSeaLevel:
            return feet + QStringLiteral(" ft MSL");
        case LimitReference::AboveGround:
            return feet + QStringLiteral(" ft AGL");
        case LimitReference::FlightLevel:
            return QStringLiteral("FL ") + QString::number(std::lround(limit.feet / 100));
        case LimitReference::Unlimited:
            return QStringLiteral("UNL");
    }
    return QString();
}

std::optional<Limit> parseLimit(const QString& text) {
    const QString limit = text.trimmed().toUpper();
    if (limit == QLatin1String("GND") || limit == QLatin1String("SFC") ||
        limit == QLatin1String("0")) {
        return Limit{LimitReference::Ground, 0};
    }
    if (limit == QLatin1String("UNL") || limit == QLatin1String("UNLIM") ||
        limit == QLatin1String("UNLTD") || limit == QLatin1String("UNLIMITED")) {
        return Limit{LimitReference::Unlimited, 0};
    }
    static const QRegularExpression level(QStringLiteral("^FL\\s*(\\d{1,3})$"));
    if (const QRegularExpressionMatch match = level.match(limit); match.hasMatch()) {
        return Limit{LimitReference::FlightLevel, match.captured(1).toDouble() * 100};
    }
    static const QRegularExpression height(QStringLiteral(
        "^(\\d{1,6}(?:\\.\\d+)?)\\s*(FT|F|M)?\\s*(MSL|AMSL|AGL|ASFC|GND|SFC|AAL)?$"));
    const QRegularExpressionMatch match = height.match(limit);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    double feet = match.captured(1).toDouble();
    if (match.captured(2) == QLatin1String("M")) {
        feet *= FEET_PER_METRE;
    }
    if (feet > MAXIMUM_LIMIT_FEET) {
        return std::nullopt;
    }
    const QString reference = match.captured(3);
    const bool aboveGround = reference == QLatin1String("AGL") ||
                             reference == QLatin1String("ASFC") ||
                             reference == QLatin1String("GND") ||
                             reference == QLatin1String("SFC") || reference == QLatin1String("AAL");
    if (aboveGround && feet == 0) {
        return Limit{LimitReference::Ground, 0};
    }
    return Limit{aboveGround ? LimitReference::AboveGround : LimitReference::MeanSeaLevel, feet};
}

std::optional<GeoPoint> parseCoordinate(const QString& text) {
    return coordinateOf(common::encodeWindows1252(text));
}

namespace {

// The lines of a file one after the other, as Windows-1252 bytes: the
// points, nearly every line of a file, are read from the bytes at once;
// only the other lines become text.
class Reader {
  public:
    explicit Reader(const QString& fileName) : fileName_(fileName) {}

    void take(QByteArrayView text) {
        ++line_;
        if (const qsizetype comment = text.indexOf('*'); comment >= 0) {
            text = text.first(comment);
        }
        text = text.trimmed();
        if (text.isEmpty()) {
            return;
        }
        qsizetype split = 0;
        while (split < text.size() && std::isalpha(static_cast<unsigned char>(text[split]))) {
            ++split;
        }
        const QByteArrayView keyword = text.first(split);
        const QByteArrayView value = text.sliced(split).trimmed();
        // Two letters in either case, told apart without a comparison of
        // strings on every line.
        const auto is = [&keyword](const char(&word)[3]) {
            return keyword.size() == 2 && (keyword[0] & ~0x20) == word[0] &&
                   (keyword[1] & ~0x20) == word[1];
        };
        if (is("AC")) {
            if (open_) {
                finish(pending_, file_);
            }
            pending_ = Pending();
            open_ = true;
            pending_.airspace.airspaceClass = common::decodeWindows1252(value);
            pending_.airspace.fileName = fileName_;
            pending_.airspace.line = line_;
            return;
        }
        if (!open_) {
            return;
        }
        if (is("DP")) {
            if (const std::optional<GeoPoint> point = coordinateOf(value)) {
                pending_.airspace.outline << *point;
            } else {
                pending_.fail(line_, QStringLiteral("Punkt %1 nicht verstanden")
                                         .arg(quoted(common::decodeWindows1252(value))));
            }
            return;
        }
        readLine(pending_, QString::fromLatin1(keyword).toUpper(), common::decodeWindows1252(value),
                 line_);
    }

    OpenAirFile finished() {
        if (open_) {
            finish(pending_, file_);
            open_ = false;
        }
        return std::move(file_);
    }

  private:
    QString fileName_;
    int line_ = 0;
    // The airspace being read, from its AC line on.
    bool open_ = false;
    Pending pending_;
    OpenAirFile file_;
};

}  // namespace

OpenAirFile readOpenAir(const QStringList& lines, const QString& fileName) {
    Reader reader(fileName);
    for (const QString& line : lines) {
        reader.take(common::encodeWindows1252(line));
    }
    return reader.finished();
}

common::FileLoad<OpenAirFile> readOpenAirFile(const QString& path) {
    common::FileLoad<OpenAirFile> result;
    const QString name = common::displayName(path);
    Reader reader(name);
    common::DecodedLines otherEncoding;
    const common::FileLoad<common::TextEncoding> read = common::readLines(
        path,
        [&reader](QByteArrayView line) {
            reader.take(line);
            return true;
        },
        otherEncoding);
    result.seen = read.seen;
    if (!read.ok) {
        result.ok = false;
        result.message = read.message;
        return result;
    }
    for (const QString& line : otherEncoding.lines) {
        reader.take(common::encodeWindows1252(line));
    }
    result.value = reader.finished();
    const qsizetype skipped = result.value.skipped.size();
    if (result.value.airspaces.isEmpty()) {
        result.ok = false;
        result.message = QStringLiteral(
                             "Die Datei %1 enthält keinen lesbaren Luftraum im OpenAir-Format "
                             "und wird nicht verwendet.")
                             .arg(quoted(name));
        if (skipped > 0) {
            result.message += QStringLiteral(" Übergangen: ") +
                              result.value.skipped.join(QStringLiteral("; ")) + QLatin1Char('.');
        }
        return result;
    }
    if (skipped > 0) {
        result.understood = false;
        result.message = QStringLiteral("In der Datei %1 %2 übergangen: %3.")
                             .arg(quoted(name),
                                  skipped == 1 ? QStringLiteral("wurde ein Luftraum")
                                               : QStringLiteral("wurden %1 Lufträume").arg(skipped),
                                  result.value.skipped.join(QStringLiteral("; ")));
    }
    return result;
}

}  // namespace airspace
