#include "routefiles/gpx_point_match.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "airfields/airfield_record.h"
#include "airfields/place_file.h"
#include "common/geo.h"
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

using PlacePosition = PointMatcher::PlacePosition;

// The nearest of the records offered, by its index in its list.
struct Nearest {
    int index = -1;
    double distanceKm = std::numeric_limits<double>::infinity();

    bool found() const { return index >= 0; }
    // Of two at the same distance the first in the list, whatever the
    // order of the offers.
    void offer(int candidate, double distance) {
        if (distance < distanceKm || (distance == distanceKm && candidate < index)) {
            index = candidate;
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
    bool exact = false;  // whether the point carries this program's marks for the kind
};

// What a record is to the point.
struct Candidate {
    int index = 0;
    double latitude = 0;
    double longitude = 0;
    bool exact = false;
    bool named = false;  // by its location indicator
    bool sameName = false;
};

// A record farther north or south than the radius cannot lie within it;
// twice the radius in degrees of latitude leaves room for rounding.
constexpr double LATITUDE_MARGIN =
    2 * MATCH_RADIUS_KM * 360 / (2 * common::PI_APPROX * common::EARTH_RADIUS_KM);

void consider(Found& found, const Candidate& candidate, const Wanted& wanted) {
    if (candidate.exact) {
        found.exact.offer(candidate.index, 0);
    }
    if (!candidate.named && !candidate.sameName &&
        std::abs(candidate.latitude - wanted.point.latitude) > LATITUDE_MARGIN) {
        return;
    }
    const double distance = common::distanceKm(wanted.point.latitude, wanted.point.longitude,
                                               candidate.latitude, candidate.longitude)
                                .distanceKm;
    if (distance <= MATCH_RADIUS_KM) {
        if (candidate.named) {
            found.byIndicator.offer(candidate.index, distance);
        }
        if (candidate.sameName) {
            found.byName.offer(candidate.index, distance);
        }
        found.nearest.offer(candidate.index, distance);
    } else if (candidate.named || candidate.sameName) {
        found.farNamesake.offer(candidate.index, distance);
    }
}

// How many characters the name field of a stored record holds once the
// blanks at its ends are cut, as QString::trimmed() cuts them.
qsizetype trimmedNameLength(QByteArrayView record) {
    static const std::array<bool, 256> blank = [] {
        std::array<bool, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            table[std::size_t(byte)] =
                QChar(common::windows1252Character(static_cast<unsigned char>(byte))).isSpace();
        }
        return table;
    }();
    const QByteArrayView name = record.first(airfields::NAME_FIELD.width);
    qsizetype start = 0;
    qsizetype end = name.size();
    while (start < end && blank[static_cast<unsigned char>(name[start])]) {
        ++start;
    }
    while (end > start && blank[static_cast<unsigned char>(name[end - 1])]) {
        --end;
    }
    return end - start;
}

// The airfields of the store, read in place: a record's name is made into
// text only when its length is that of the point's name.
Found searchAirfields(const airfields::AirfieldStore& store, const Wanted& wanted) {
    Found found;
    const QByteArray coordinates = wanted.coordinates.toLatin1();
    store.scanPositions([&](const airfields::AirfieldStore::Position& position) {
        if (!position.known) {
            return;
        }
        const QByteArrayView record = store.recordBytes(position.index);
        Candidate candidate{position.index, position.latitude, position.longitude};
        const QLatin1StringView indicator = airfields::locationIndicatorIn(record);
        candidate.named = !indicator.isEmpty() && wanted.indicators.contains(indicator);
        if (trimmedNameLength(record) == wanted.exactName.size()) {
            const QString name = store.name(position.index).trimmed();
            candidate.sameName = !wanted.exactName.isEmpty() &&
                                 name.compare(wanted.exactName, Qt::CaseInsensitive) == 0;
            candidate.exact = wanted.exact && name == wanted.exactName &&
                              record.sliced(airfields::COORDINATES_FIELD.position - 1,
                                            airfields::COORDINATES_FIELD.width) == coordinates;
        }
        consider(found, candidate, wanted);
    });
    return found;
}

// The own places, as views of their texts, with their positions read once.
Found searchOwnPlaces(const QStringList& places, const std::vector<PlacePosition>& positions,
                      const Wanted& wanted) {
    Found found;
    for (int index = 0; index < int(places.size()); ++index) {
        const PlacePosition& position = positions[std::size_t(index)];
        if (!position.known) {
            continue;
        }
        const QString& record = places[index];
        const QStringView name = QStringView(record).left(airfields::NAME_FIELD.width).trimmed();
        Candidate candidate{index, position.latitude, position.longitude};
        candidate.sameName =
            !wanted.exactName.isEmpty() && name.compare(wanted.exactName, Qt::CaseInsensitive) == 0;
        candidate.exact =
            wanted.exact && name == wanted.exactName &&
            QStringView(record).mid(airfields::COORDINATES_FIELD.position - 1,
                                    airfields::COORDINATES_FIELD.width) == wanted.coordinates;
        consider(found, candidate, wanted);
    }
    return found;
}

}  // namespace

bool fitsPlaceText(double latitude, double longitude) {
    return fitsDegrees(latitude) && fitsDegrees(longitude);
}

QString placeTextOf(const GpxPoint& point, bool& replaced) {
    const QString latitude = degreesAndMinutes(point.latitude);
    const QString longitude = degreesAndMinutes(point.longitude);
    QString name = airfields::storableName(point.name, replaced);
    if (name.isEmpty()) {
        name = QStringLiteral("Punkt %1 %2").arg(latitude, longitude);
    }
    return airfields::makePlaceRecord(name, latitude, longitude);
}

PointMatcher::PointMatcher(const airfields::PlaceLists& lists) : lists_(lists) {
    placePositions_.reserve(std::size_t(lists.placeList.size()));
    for (const QString& place : lists.placeList) {
        const bool known = airfields::hasPosition(place);
        placePositions_.push_back({known ? airfields::latitudeOf(place) : 0,
                                   known ? airfields::longitudeOf(place) : 0, known});
    }
}

PointMatch PointMatcher::match(const GpxPoint& point) const {
    PointMatch match;
    bool replaced = false;
    const QString made = placeTextOf(point, replaced);
    match.charactersReplaced = replaced;
    const PointMarks marks = readPointMarks(point.type, point.symbol);
    bool ignored = false;
    const bool named = !airfields::storableName(point.name, ignored).isEmpty();
    Wanted wanted{point, airfields::coordinatesText(made),
                  named ? airfields::name(made).trimmed() : QString(), QStringList()};
    for (const QString* text : {&point.name, &point.comment, &point.description, &point.symbol}) {
        wanted.indicators << locationIndicatorsIn(*text);
    }

    Found airfield;
    if (marks.kind != PointKind::Place) {
        wanted.exact = marks.kind == PointKind::Airfield;
        airfield = searchAirfields(lists_.airfieldList, wanted);
    }
    Found own;
    if (marks.kind != PointKind::Airfield) {
        wanted.exact = marks.kind == PointKind::Place;
        own = searchOwnPlaces(lists_.placeList, placePositions_, wanted);
    }
    const auto taken = [&](const Nearest& airfieldChoice) {
        match.text = lists_.airfieldList.record(airfieldChoice.index);
        return match;
    };
    const auto takenOwn = [&](const Nearest& ownChoice) {
        match.text = lists_.placeList[ownChoice.index];
        return match;
    };

    if (airfield.exact.found()) {
        return taken(airfield.exact);
    }
    if (own.exact.found()) {
        return takenOwn(own.exact);
    }
    if (marks.kind != PointKind::Place) {
        if (airfield.byIndicator.found()) {
            return taken(airfield.byIndicator);
        }
        if (airfield.byName.found()) {
            return taken(airfield.byName);
        }
        if (own.byName.found()) {
            return takenOwn(own.byName);
        }
        // A point that carries the name of an airfield farther away is not
        // the airfield that happens to lie nearby.
        if (!airfield.farNamesake.found()) {
            if (airfield.nearest.found()) {
                return taken(airfield.nearest);
            }
            if (own.nearest.found()) {
                return takenOwn(own.nearest);
            }
        }
    }
    match.text = made;
    match.madeFromPoint = true;
    if (airfield.farNamesake.found()) {
        match.farNamesake =
            FarNamesake{airfields::toDisplayText(
                            lists_.airfieldList.name(airfield.farNamesake.index).trimmed()),
                        airfield.farNamesake.distanceKm};
    }
    return match;
}

QString farNamesakeEntry(const QString& pointName, const FarNamesake& namesake) {
    const double km = namesake.distanceKm;
    const QString distance =
        (km < 10 ? QString::number(km, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))
                 : QString::number(std::llround(km))) +
        QStringLiteral(" km");
    const auto quoted = [](const QString& text) {
        return QStringLiteral("\"") + text + QStringLiteral("\"");
    };
    return QStringLiteral("%1 (%2 vom Flugplatz %3)")
        .arg(quoted(pointName.simplified()), distance, quoted(namesake.name));
}

QString farNamesakesNote(const QStringList& entries) {
    return entries.size() == 1
               ? QStringLiteral(
                     "Als Ort mit seinen eigenen Koordinaten übernommen, weil der Flugplatz "
                     "seines Namens weiter als %1 km entfernt liegt: %2.")
                     .arg(MATCH_RADIUS_KM)
                     .arg(entries.first())
               : QStringLiteral(
                     "Als Orte mit ihren eigenen Koordinaten übernommen, weil die Flugplätze "
                     "ihres Namens weiter als %1 km entfernt liegen: %2.")
                     .arg(MATCH_RADIUS_KM)
                     .arg(entries.join(QStringLiteral(", ")));
}

}  // namespace routefiles
