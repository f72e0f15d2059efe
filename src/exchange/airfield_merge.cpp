#include "exchange/airfield_merge.h"

#include <QHash>
#include <cmath>
#include <limits>
#include <optional>

#include "common/geo.h"

namespace exchange {

namespace {

using airfields::AirfieldRecord;
using airfields::replaceField;

QString nameKey(const QString& name) {
    return name.trimmed().toCaseFolded();
}

bool isBlankOrUnknown(const QString& field) {
    const QString value = field.trimmed();
    return value.isEmpty() || value == QStringLiteral("??") || value == QStringLiteral("????");
}

// Cells of a tenth of a degree: at least 6 km wide in the flying area, so
// every place within 2 km lies in a cell next to the searched one.
qint64 cellOf(double latitude, double longitude) {
    const auto row = qint64(std::floor(latitude * 10));
    const auto column = qint64(std::floor(longitude * 10));
    return (row + 10000) * 100000 + (column + 10000);
}

// A record the source may match: one of the database, read in place until
// a source matches it, or one new from the source.
struct Candidate {
    AirfieldRecord record;   // empty for a database record not matched yet
    int databaseIndex = -1;  // -1 for a record new from the source
    int addedIndex = -1;
    bool positioned = false;
    double latitude = 0;
    double longitude = 0;
    QString indicator;  // four capitals, else empty
    QStringList filled;
};

class Matcher {
  public:
    explicit Matcher(const airfields::AirfieldStore& database) : database_(database) {
        candidates_.reserve(std::size_t(database.size()));
        database.scanPositions([this](const airfields::AirfieldStore::Position& position) {
            Candidate candidate;
            candidate.databaseIndex = position.index;
            candidate.positioned = position.known;
            candidate.latitude = position.latitude;
            candidate.longitude = position.longitude;
            candidate.indicator =
                airfields::locationIndicatorIn(database_.recordBytes(position.index));
            index(std::move(candidate), nameKey(database_.name(position.index)));
        });
    }

    int addNew(const AirfieldRecord& record, int addedIndex) {
        Candidate candidate;
        candidate.record = record;
        candidate.addedIndex = addedIndex;
        candidate.positioned = airfields::hasPosition(record);
        if (candidate.positioned) {
            candidate.latitude = airfields::latitudeOf(record);
            candidate.longitude = airfields::longitudeOf(record);
        }
        candidate.indicator = airfields::locationIndicatorOf(record);
        return index(std::move(candidate), nameKey(airfields::name(record)));
    }

    // The record of a matched candidate, read from the database the first
    // time.
    Candidate& matched(int id) {
        Candidate& candidate = candidates_[std::size_t(id)];
        if (candidate.record.isEmpty()) {
            candidate.record = database_.record(candidate.databaseIndex);
        }
        return candidate;
    }

    // After fields were filled: the record can now be found by its place
    // and its code.
    void completed(int id) {
        Candidate& candidate = candidates_[std::size_t(id)];
        if (candidate.indicator.isEmpty()) {
            candidate.indicator = airfields::locationIndicatorOf(candidate.record);
            if (!candidate.indicator.isEmpty()) {
                byIndicator_[candidate.indicator].append(id);
            }
        }
        if (candidate.positioned || !airfields::hasPosition(candidate.record)) {
            return;
        }
        candidate.positioned = true;
        candidate.latitude = airfields::latitudeOf(candidate.record);
        candidate.longitude = airfields::longitudeOf(candidate.record);
        byCell_[cellOf(candidate.latitude, candidate.longitude)].append(id);
    }

    std::optional<int> match(const SourceAirfield& source) const {
        if (!source.indicator.isEmpty()) {
            const QList<int> coded = byIndicator_.value(source.indicator);
            if (!coded.isEmpty()) {
                // Two records with one code: the nearer; one without a
                // position only when none has one.
                const std::optional<int> near =
                    nearest(coded, source, std::numeric_limits<double>::infinity(), Evidence::Code);
                return near ? near : std::optional<int>(coded.first());
            }
        }
        if (const std::optional<int> named = nearest(byName_.value(nameKey(source.name)), source,
                                                     NAME_MATCH_KM, Evidence::Name)) {
            return named;
        }
        QList<int> around;
        const double latitude = source.latitude * 10;
        const double longitude = source.longitude * 10;
        for (int row = -1; row <= 1; ++row) {
            for (int column = -1; column <= 1; ++column) {
                around += byCell_.value(cellOf((std::floor(latitude) + row + 0.5) / 10,
                                               (std::floor(longitude) + column + 0.5) / 10));
            }
        }
        return nearest(around, source, POSITION_MATCH_KM, Evidence::Position);
    }

    Candidate& at(int id) { return candidates_[std::size_t(id)]; }
    const std::vector<Candidate>& all() const { return candidates_; }

  private:
    enum class Evidence { Code, Name, Position };

    int index(Candidate candidate, const QString& key) {
        const int id = int(candidates_.size());
        if (candidate.positioned) {
            byCell_[cellOf(candidate.latitude, candidate.longitude)].append(id);
        }
        if (!candidate.indicator.isEmpty()) {
            byIndicator_[candidate.indicator].append(id);
        }
        byName_[key].append(id);
        candidates_.push_back(std::move(candidate));
        return id;
    }

    // Two ICAO codes that differ are two airfields, however near. A place
    // alone is weaker still: it never joins two airfields of one source
    // (fields on one meadow under two names are two entries of the file),
    // nor one known to have no code with one that has a code.
    static bool mayBeTheSame(const Candidate& candidate, const SourceAirfield& source,
                             Evidence evidence) {
        const bool coded = !candidate.indicator.isEmpty();
        if (coded && !source.indicator.isEmpty() && candidate.indicator != source.indicator) {
            return false;
        }
        if (evidence == Evidence::Position &&
            (candidate.addedIndex >= 0 || (coded && source.withoutIndicator))) {
            return false;
        }
        return true;
    }

    std::optional<int> nearest(const QList<int>& ids, const SourceAirfield& source, double limitKm,
                               Evidence evidence) const {
        std::optional<int> best;
        double bestKm = limitKm;
        for (const int id : ids) {
            const Candidate& candidate = candidates_[std::size_t(id)];
            if (!candidate.positioned || !mayBeTheSame(candidate, source, evidence)) {
                continue;
            }
            const double km = common::distanceKm(source.latitude, source.longitude,
                                                 candidate.latitude, candidate.longitude)
                                  .distanceKm;
            if (km <= bestKm) {
                best = id;
                bestKm = km;
            }
        }
        return best;
    }

    const airfields::AirfieldStore& database_;
    std::vector<Candidate> candidates_;
    QHash<QString, QList<int>> byIndicator_;
    QHash<QString, QList<int>> byName_;
    QHash<qint64, QList<int>> byCell_;
};

}  // namespace

AirfieldRecord completedRecord(const AirfieldRecord& record, const SourceAirfield& source,
                               QStringList& filled) {
    AirfieldRecord result = record;
    const auto fill = [&](airfields::Field field, const QString& value, const QString& label) {
        result = replaceField(result, field, value);
        filled.append(label);
    };
    if (!airfields::hasPosition(record) && !source.coordinates.isEmpty()) {
        fill(airfields::COORDINATES_FIELD, source.coordinates, FIELD_COORDINATES);
    }
    const QString frequency = airfields::frequencyField(record);
    if ((frequency == airfields::UNKNOWN_FREQUENCY || frequency.trimmed().isEmpty()) &&
        !source.frequency.isEmpty()) {
        fill(airfields::FREQUENCY_FIELD, source.frequency, FIELD_FREQUENCY);
    }
    const QString surface = airfields::surfaceCode(record).trimmed();
    if ((surface.isEmpty() || surface == QStringLiteral("0")) && !source.surface.isEmpty()) {
        fill(airfields::SURFACE_FIELD, source.surface, FIELD_SURFACE);
    }
    const QString direction = airfields::runwayDirectionCode(record).trimmed();
    if ((direction.isEmpty() || direction == airfields::UNKNOWN_RUNWAY_DIRECTION) &&
        !source.runwayDirection.isEmpty()) {
        fill(airfields::RUNWAY_DIRECTION_FIELD, source.runwayDirection, FIELD_RUNWAY_DIRECTION);
    }
    if (airfields::approvalDigit(record).trimmed().isEmpty() && source.approvalBits != 0) {
        fill(airfields::APPROVAL_FIELD, QString::number(source.approvalBits), FIELD_APPROVAL);
    }
    if (isBlankOrUnknown(airfields::runwayLengthField(record)) && !source.runwayLength.isEmpty()) {
        fill(airfields::RUNWAY_LENGTH_FIELD, source.runwayLength, FIELD_RUNWAY_LENGTH);
    }
    if (isBlankOrUnknown(airfields::elevationField(record)) && !source.elevation.isEmpty()) {
        fill(airfields::ELEVATION_FIELD, source.elevation, FIELD_ELEVATION);
    }
    // "----" says the airfield has no code: that is known, not missing.
    if (isBlankOrUnknown(airfields::locationIndicator(record)) && !source.indicator.isEmpty()) {
        fill(airfields::LOCATION_INDICATOR_FIELD, source.indicator, FIELD_INDICATOR);
    }
    return result;
}

AirfieldMergePlan planAirfieldMerge(const airfields::AirfieldStore& database,
                                    const std::vector<SourceAirfield>& sources) {
    Matcher matcher(database);
    AirfieldMergePlan plan;
    for (const SourceAirfield& source : sources) {
        const std::optional<int> matched = matcher.match(source);
        if (!matched) {
            matcher.addNew(source.newRecord, int(plan.added.size()));
            plan.added.append(source.newRecord);
            continue;
        }
        Candidate& candidate = matcher.matched(*matched);
        QStringList filled;
        candidate.record = completedRecord(candidate.record, source, filled);
        if (filled.isEmpty() || candidate.addedIndex >= 0) {
            if (candidate.addedIndex >= 0) {
                plan.added[candidate.addedIndex] = candidate.record;
            }
            ++plan.unchanged;
            continue;
        }
        for (const QString& field : filled) {
            if (!candidate.filled.contains(field)) {
                candidate.filled.append(field);
            }
        }
        matcher.completed(*matched);
    }
    for (const Candidate& candidate : matcher.all()) {
        if (candidate.databaseIndex >= 0 && !candidate.filled.isEmpty()) {
            plan.completed.push_back({candidate.databaseIndex, candidate.record,
                                      database.record(candidate.databaseIndex), candidate.filled});
        }
    }
    return plan;
}

AirfieldMergeUndo applyAirfieldMerge(airfields::AirfieldStore& store,
                                     const AirfieldMergePlan& plan) {
    std::vector<int> removed;
    QStringList inserted;
    AirfieldMergeUndo undo;
    for (const CompletedAirfield& completed : plan.completed) {
        removed.push_back(completed.index);
        inserted.append(completed.record);
        undo.replaced.append(completed.before);
    }
    inserted.append(plan.added);
    undo.placed = store.removeAndInsert(std::move(removed), inserted);
    return undo;
}

void undoAirfieldMerge(airfields::AirfieldStore& store, const AirfieldMergeUndo& undo) {
    store.removeAndInsert(undo.placed, undo.replaced);
}

QStringList newPlaces(const QStringList& places, const QStringList& sources) {
    QHash<QString, QStringList> byName;
    for (const QString& place : places) {
        byName[nameKey(airfields::name(place))].append(place);
    }
    QStringList added;
    for (const QString& source : sources) {
        QStringList& named = byName[nameKey(airfields::name(source))];
        bool known = false;
        for (const QString& place : named) {
            if (airfields::hasPosition(place) && airfields::hasPosition(source) &&
                common::distanceKm(airfields::latitudeOf(source), airfields::longitudeOf(source),
                                   airfields::latitudeOf(place), airfields::longitudeOf(place))
                        .distanceKm <= PLACE_MATCH_KM) {
                known = true;
                break;
            }
        }
        if (!known) {
            named.append(source);
            added.append(source);
        }
    }
    return added;
}

}  // namespace exchange
