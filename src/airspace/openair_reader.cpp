#include "airspace/openair_reader.h"

#include <QRegularExpression>
#include <cmath>

#include "airspace/airspace_geometry.h"

namespace airspace {

namespace {

constexpr double FEET_PER_METRE = 3.28084;
// Higher limits are no airspace of this world but a broken number.
constexpr double MAXIMUM_LIMIT_FEET = 100000;

QString quoted(const QString& text) {
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

// One coordinate: degrees, minutes and seconds or decimal minutes.
std::optional<double> angleOf(const QString& degrees, const QString& minutes,
                              const QString& seconds, const QString& hemisphere, double limit) {
    const double d = degrees.toDouble();
    const double m = minutes.toDouble();
    const double s = seconds.isEmpty() ? 0 : seconds.toDouble();
    if (m >= 60 || s >= 60) {
        return std::nullopt;
    }
    const double value = d + m / 60 + s / 3600;
    if (value > limit) {
        return std::nullopt;
    }
    const QChar h = hemisphere.at(0).toUpper();
    return h == QLatin1Char('S') || h == QLatin1Char('W') ? -value : value;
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
    } else if (keyword == QLatin1String("DP")) {
        const std::optional<GeoPoint> point = parseCoordinate(value);
        if (!point) {
            pending.fail(line, QStringLiteral("Punkt %1 nicht verstanden").arg(quoted(value)));
            return;
        }
        airspace.outline << *point;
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
    static const QRegularExpression form(QStringLiteral(
        "^\\s*(\\d{1,3}):(\\d{1,2}(?:\\.\\d+)?)(?::(\\d{1,2}(?:\\.\\d+)?))?\\s*([NSns])\\s*,?\\s*"
        "(\\d{1,3}):(\\d{1,2}(?:\\.\\d+)?)(?::(\\d{1,2}(?:\\.\\d+)?))?\\s*([EWew])\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // Seconds after decimal minutes are no coordinate.
    if ((match.captured(2).contains(QLatin1Char('.')) && !match.captured(3).isEmpty()) ||
        (match.captured(6).contains(QLatin1Char('.')) && !match.captured(7).isEmpty())) {
        return std::nullopt;
    }
    const std::optional<double> latitude =
        angleOf(match.captured(1), match.captured(2), match.captured(3), match.captured(4), 90);
    const std::optional<double> longitude =
        angleOf(match.captured(5), match.captured(6), match.captured(7), match.captured(8), 180);
    if (!latitude || !longitude) {
        return std::nullopt;
    }
    return GeoPoint{*latitude, *longitude};
}

OpenAirFile readOpenAir(const QStringList& lines, const QString& fileName) {
    OpenAirFile file;
    std::optional<Pending> pending;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int line = int(index + 1);
        QString text = lines[index];
        if (const qsizetype comment = text.indexOf(QLatin1Char('*')); comment >= 0) {
            text.truncate(comment);
        }
        text = text.trimmed();
        if (text.isEmpty()) {
            continue;
        }
        qsizetype split = 0;
        while (split < text.size() && text[split].isLetter()) {
            ++split;
        }
        const QString keyword = text.left(split).toUpper();
        const QString value = text.mid(split).trimmed();
        if (keyword == QLatin1String("AC")) {
            if (pending) {
                finish(*pending, file);
            }
            pending.emplace();
            pending->airspace.airspaceClass = value;
            pending->airspace.fileName = fileName;
            pending->airspace.line = line;
            continue;
        }
        if (pending) {
            readLine(*pending, keyword, value, line);
        }
    }
    if (pending) {
        finish(*pending, file);
    }
    return file;
}

common::FileLoad<OpenAirFile> readOpenAirFile(const QString& path) {
    common::FileLoad<OpenAirFile> result;
    const common::FileLoad<common::DecodedLines> read = common::readDecodedLines(path);
    result.seen = read.seen;
    const QString name = common::displayName(path);
    if (!read.ok) {
        result.ok = false;
        result.message = read.message;
        return result;
    }
    result.value = readOpenAir(read.value.lines, name);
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
