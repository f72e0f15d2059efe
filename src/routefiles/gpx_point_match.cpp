#include "routefiles/gpx_point_match.h"

#include <cmath>
#include <limits>

#include "airfields/airfield_record.h"
#include "airfields/place_file.h"
#include "common/geo.h"
#include "common/text_decoding.h"
#include "common/windows1252.h"
#include "routefiles/gpx_marks.h"

namespace routefiles {

namespace {

constexpr int MINUTES_PER_DEGREE = 60;
constexpr long long MINUTE_LIMIT = 100LL * MINUTES_PER_DEGREE;

// "DDMM" of degrees rounded to the minute; the caller checked the range.
QString degreesAndMinutes(double degrees) {
    const long long minutes = std::llround(degrees * MINUTES_PER_DEGREE);
    return QStringLiteral("%1%2")
        .arg(minutes / MINUTES_PER_DEGREE, 2, 10, QLatin1Char('0'))
        .arg(minutes % MINUTES_PER_DEGREE, 2, 10, QLatin1Char('0'));
}

bool fitsDegrees(double degrees) {
    return std::isfinite(degrees) && degrees >= 0 &&
           std::llround(degrees * MINUTES_PER_DEGREE) < MINUTE_LIMIT;
}

// The nearest of the records offered.
struct Nearest {
    std::optional<QString> record;
    double distanceKm = std::numeric_limits<double>::infinity();

    void offer(const QString& candidate, double distance) {
        if (distance < distanceKm) {
            record = candidate;
            distanceKm = distance;
        }
    }
};

// What one pass over a kind of record found for the point.
struct Found {
    Nearest exact;  // of the point's own marks: same name and coordinates
    Nearest byIndicator;
    Nearest byName;
    Nearest nearest;
    Nearest farNamesake;
};

struct Wanted {
    const GpxPoint& point;
    QString coordinates;  // "BBBBN LLLLE"
    QString exactName;    // as stored, blanks at the ends cut
    QStringList indicators;
};

Found search(const RecordSource& source, const Wanted& wanted, bool exactWanted) {
    Found found;
    if (!source) {
        return found;
    }
    source([&](const QString& record) {
        if (!airfields::hasPosition(record)) {
            return;
        }
        const double distance =
            common::distanceKm(wanted.point.latitude, wanted.point.longitude,
                               airfields::latitudeOf(record), airfields::longitudeOf(record))
                .distanceKm;
        // Views, not copies: this runs for every record and every point.
        const QStringView storedName =
            QStringView(record).left(airfields::NAME_FIELD.width).trimmed();
        if (exactWanted && storedName == wanted.exactName &&
            QStringView(record).mid(airfields::COORDINATES_FIELD.position - 1,
                                    airfields::COORDINATES_FIELD.width) == wanted.coordinates) {
            found.exact.offer(record, distance);
        }
        const bool named =
            !wanted.indicators.isEmpty() && wanted.indicators.contains(locationIndicatorOf(record));
        const bool sameName = !wanted.exactName.isEmpty() &&
                              storedName.compare(wanted.exactName, Qt::CaseInsensitive) == 0;
        if (distance <= MATCH_RADIUS_KM) {
            if (named) {
                found.byIndicator.offer(record, distance);
            }
            if (sameName) {
                found.byName.offer(record, distance);
            }
            found.nearest.offer(record, distance);
        } else if (named || sameName) {
            found.farNamesake.offer(record, distance);
        }
    });
    return found;
}

PointMatch fromRecord(const QString& record, bool replaced) {
    PointMatch match;
    match.text = record;
    match.charactersReplaced = replaced;
    return match;
}

}  // namespace

RecordSources recordSourcesOf(const airfields::PlaceLists& lists) {
    const auto each = [](const QStringList& records) {
        return [&records](const RecordVisitor& visit) {
            for (const QString& record : records) {
                visit(record);
            }
        };
    };
    const airfields::AirfieldStore& store = lists.airfieldList;
    const RecordSource airfieldsInStore = [&store](const RecordVisitor& visit) {
        for (int index = 0; index < store.size(); ++index) {
            visit(store.record(index));
        }
    };
    return {airfieldsInStore, each(lists.placeList)};
}

bool fitsPlaceText(double latitude, double longitude) {
    return fitsDegrees(latitude) && fitsDegrees(longitude);
}

QString storableName(const QString& name, bool& replaced) {
    QString kept;
    kept.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            kept += QLatin1Char('?');
            replaced = true;
            ++i;
        } else if (common::hasControlCharacter(QString(c))) {
            kept += QLatin1Char(' ');
        } else if (!common::canEncodeWindows1252(QString(c))) {
            kept += QLatin1Char('?');
            replaced = true;
        } else {
            kept += c;
        }
    }
    return airfields::toStoredText(kept.trimmed());
}

QString placeTextOf(const GpxPoint& point, bool& replaced) {
    const QString latitude = degreesAndMinutes(point.latitude);
    const QString longitude = degreesAndMinutes(point.longitude);
    QString name = storableName(point.name, replaced);
    if (name.isEmpty()) {
        name = QStringLiteral("Punkt %1 %2").arg(latitude, longitude);
    }
    return airfields::makePlaceRecord(name, latitude, longitude);
}

PointMatch matchGpxPoint(const GpxPoint& point, const RecordSources& sources) {
    bool replaced = false;
    const QString made = placeTextOf(point, replaced);
    const PointMarks marks = readPointMarks(point.type, point.symbol);
    bool ignored = false;
    const bool named = !storableName(point.name, ignored).isEmpty();
    Wanted wanted{point, airfields::coordinatesText(made),
                  named ? airfields::name(made).trimmed() : QString(), QStringList()};
    for (const QString* text : {&point.name, &point.comment, &point.description, &point.symbol}) {
        wanted.indicators << locationIndicatorsIn(*text);
    }

    const Found airfield =
        marks.kind == PointKind::Place
            ? Found()
            : search(sources.airfields, wanted, marks.kind == PointKind::Airfield);
    const Found own = marks.kind == PointKind::Airfield
                          ? Found()
                          : search(sources.ownPlaces, wanted, marks.kind == PointKind::Place);

    for (const Nearest* choice : {&airfield.exact, &own.exact}) {
        if (choice->record) {
            return fromRecord(*choice->record, replaced);
        }
    }
    if (marks.kind != PointKind::Place) {
        for (const Nearest* choice : {&airfield.byIndicator, &airfield.byName, &own.byName}) {
            if (choice->record) {
                return fromRecord(*choice->record, replaced);
            }
        }
        // A name that belongs elsewhere says the point is not the record
        // that happens to lie nearby.
        if (!airfield.farNamesake.record && !own.farNamesake.record) {
            for (const Nearest* choice : {&airfield.nearest, &own.nearest}) {
                if (choice->record) {
                    return fromRecord(*choice->record, replaced);
                }
            }
        }
    }
    PointMatch match;
    match.text = made;
    match.madeFromPoint = true;
    match.charactersReplaced = replaced;
    if (marks.kind != PointKind::Place) {
        const bool airfieldFirst = airfield.farNamesake.record.has_value();
        const Nearest& namesake = airfieldFirst ? airfield.farNamesake : own.farNamesake;
        if (namesake.record) {
            match.farNamesake =
                FarNamesake{airfields::toDisplayText(airfields::name(*namesake.record)).trimmed(),
                            airfieldFirst, namesake.distanceKm};
        }
    }
    return match;
}

}  // namespace routefiles
