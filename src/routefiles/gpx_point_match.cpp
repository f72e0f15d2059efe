#include "routefiles/gpx_point_match.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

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

using Entry = PointMatcher::Entry;

// The nearest of the records offered.
struct Nearest {
    const Entry* entry = nullptr;
    double distanceKm = std::numeric_limits<double>::infinity();

    void offer(const Entry& candidate, double distance) {
        if (distance < distanceKm) {
            entry = &candidate;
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

// A record farther north or south than the radius cannot lie within it;
// twice the radius in degrees of latitude leaves room for rounding.
constexpr double LATITUDE_MARGIN =
    2 * MATCH_RADIUS_KM * 360 / (2 * common::PI_APPROX * common::EARTH_RADIUS_KM);

Found search(const std::vector<Entry>& entries, const Wanted& wanted, bool exactWanted) {
    Found found;
    for (const Entry& entry : entries) {
        if (exactWanted && entry.name == wanted.exactName &&
            entry.coordinates == wanted.coordinates) {
            found.exact.offer(entry, 0);
        }
        const bool named =
            !entry.indicator.isEmpty() && wanted.indicators.contains(entry.indicator);
        const bool sameName = !wanted.exactName.isEmpty() &&
                              entry.name.compare(wanted.exactName, Qt::CaseInsensitive) == 0;
        if (!named && !sameName &&
            std::abs(entry.latitude - wanted.point.latitude) > LATITUDE_MARGIN) {
            continue;
        }
        const double distance = common::distanceKm(wanted.point.latitude, wanted.point.longitude,
                                                   entry.latitude, entry.longitude)
                                    .distanceKm;
        if (distance <= MATCH_RADIUS_KM) {
            if (named) {
                found.byIndicator.offer(entry, distance);
            }
            if (sameName) {
                found.byName.offer(entry, distance);
            }
            found.nearest.offer(entry, distance);
        } else if (named || sameName) {
            found.farNamesake.offer(entry, distance);
        }
    }
    return found;
}

std::vector<Entry> entriesOf(const RecordSource& source) {
    std::vector<Entry> entries;
    const qsizetype count = source.count ? source.count() : 0;
    entries.reserve(std::size_t(count));
    for (qsizetype position = 0; position < count; ++position) {
        const QString record = source.record(position);
        if (!airfields::hasPosition(record)) {
            continue;
        }
        entries.push_back({position, airfields::latitudeOf(record), airfields::longitudeOf(record),
                           airfields::name(record).trimmed(), airfields::coordinatesText(record),
                           locationIndicatorOf(record)});
    }
    return entries;
}

}  // namespace

RecordSources recordSourcesOf(const airfields::PlaceLists& lists) {
    const auto of = [](const QStringList& records) {
        return RecordSource{[&records] { return records.size(); },
                            [&records](qsizetype position) { return records[position]; }};
    };
    const airfields::AirfieldStore& store = lists.airfieldList;
    return {RecordSource{[&store] { return qsizetype(store.size()); },
                         [&store](qsizetype position) { return store.record(int(position)); }},
            of(lists.placeList)};
}

bool fitsPlaceText(double latitude, double longitude) {
    return fitsDegrees(latitude) && fitsDegrees(longitude);
}

QString storableName(const QString& name, bool& replaced) {
    // One character of the result for each of the name, and whether it
    // stands for one Windows-1252 lacks; only those within the field count.
    QString kept;
    std::vector<bool> unknown;
    kept.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool pair =
            c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        if (pair || (!common::hasControlCharacter(QString(c)) &&
                     !common::canEncodeWindows1252(QString(c)))) {
            kept += QLatin1Char('?');
            unknown.push_back(true);
            i += pair ? 1 : 0;
        } else {
            kept += common::hasControlCharacter(QString(c)) ? QChar(u' ') : c;
            unknown.push_back(false);
        }
    }
    qsizetype start = 0;
    while (start < kept.size() && kept[start].isSpace()) {
        ++start;
    }
    qsizetype end = std::min(kept.size(), start + airfields::NAME_FIELD.width);
    while (end > start && kept[end - 1].isSpace()) {
        --end;
    }
    for (qsizetype at = start; at < end; ++at) {
        replaced = replaced || unknown[std::size_t(at)];
    }
    return airfields::toStoredText(kept.mid(start, end - start));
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

PointMatcher::PointMatcher(const RecordSources& sources)
    : sources_(sources),
      airfields_(entriesOf(sources.airfields)),
      ownPlaces_(entriesOf(sources.ownPlaces)) {}

PointMatch PointMatcher::match(const GpxPoint& point) const {
    PointMatch match;
    bool replaced = false;
    const QString made = placeTextOf(point, replaced);
    match.charactersReplaced = replaced;
    const PointMarks marks = readPointMarks(point.type, point.symbol);
    bool ignored = false;
    const bool named = !storableName(point.name, ignored).isEmpty();
    Wanted wanted{point, airfields::coordinatesText(made),
                  named ? airfields::name(made).trimmed() : QString(), QStringList()};
    for (const QString* text : {&point.name, &point.comment, &point.description, &point.symbol}) {
        wanted.indicators << locationIndicatorsIn(*text);
    }

    const Found airfield = marks.kind == PointKind::Place
                               ? Found()
                               : search(airfields_, wanted, marks.kind == PointKind::Airfield);
    const Found own = marks.kind == PointKind::Airfield
                          ? Found()
                          : search(ownPlaces_, wanted, marks.kind == PointKind::Place);
    const auto taken = [&](const Nearest& airfieldChoice) {
        match.text = sources_.airfields.record(airfieldChoice.entry->position);
        return match;
    };
    const auto takenOwn = [&](const Nearest& ownChoice) {
        match.text = sources_.ownPlaces.record(ownChoice.entry->position);
        return match;
    };

    if (airfield.exact.entry) {
        return taken(airfield.exact);
    }
    if (own.exact.entry) {
        return takenOwn(own.exact);
    }
    if (marks.kind != PointKind::Place) {
        if (airfield.byIndicator.entry) {
            return taken(airfield.byIndicator);
        }
        if (airfield.byName.entry) {
            return taken(airfield.byName);
        }
        if (own.byName.entry) {
            return takenOwn(own.byName);
        }
        // A point that carries the name of an airfield farther away is not
        // the airfield that happens to lie nearby.
        if (!airfield.farNamesake.entry) {
            if (airfield.nearest.entry) {
                return taken(airfield.nearest);
            }
            if (own.nearest.entry) {
                return takenOwn(own.nearest);
            }
        }
    }
    match.text = made;
    match.madeFromPoint = true;
    if (airfield.farNamesake.entry) {
        match.farNamesake = FarNamesake{airfields::toDisplayText(airfield.farNamesake.entry->name),
                                        airfield.farNamesake.distanceKm};
    }
    return match;
}

}  // namespace routefiles
