#include "exchange/airfield_merge.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <optional>

#include "common/geo.h"
#include "common/windows1252.h"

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

// The ASCII letters and digits a Windows-1252 character of a name stands
// for, lower case; nothing for blanks, hyphens, punctuation and the comma
// substitute.
const char* foldedCharacter(unsigned char byte) {
    static const auto TABLE = [] {
        std::array<const char*, 256> table{};
        table.fill("");
        static const char* const LETTERS[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                              "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                              "s", "t", "u", "v", "w", "x", "y", "z"};
        static const char* const DIGITS[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (int i = 0; i < 26; ++i) {
            table[std::size_t('A' + i)] = LETTERS[i];
            table[std::size_t('a' + i)] = LETTERS[i];
        }
        for (int i = 0; i < 10; ++i) {
            table[std::size_t('0' + i)] = DIGITS[i];
        }
        const auto set = [&table](std::initializer_list<int> bytes, const char* folded) {
            for (const int byte : bytes) {
                table[std::size_t(byte)] = folded;
            }
        };
        set({0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5}, "a");
        set({0xC6, 0xE6}, "ae");
        set({0xC7, 0xE7}, "c");
        set({0xD0, 0xF0}, "d");
        set({0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}, "e");
        // 0xCE is the comma substitute.
        set({0xCC, 0xCD, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}, "i");
        set({0xD1, 0xF1}, "n");
        set({0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8}, "o");
        set({0x8C, 0x9C}, "oe");
        set({0x8A, 0x9A}, "s");
        set({0xDF}, "ss");
        set({0xDE, 0xFE}, "th");
        set({0xD9, 0xDA, 0xDB, 0xDC, 0xF9, 0xFA, 0xFB, 0xFC}, "u");
        set({0xDD, 0xFD, 0xFF, 0x9F}, "y");
        set({0x8E, 0x9E}, "z");
        return table;
    }();
    return TABLE[byte];
}

}  // namespace

namespace {

// Writes the folded name into `out`, which has room for twice the bytes
// (no character folds to more than two letters), and gives its length.
qsizetype foldInto(QByteArrayView windows1252, char* out) {
    qsizetype end = windows1252.size();
    while (end > 0 && windows1252[end - 1] == ' ') {
        --end;
    }
    // A country in brackets at the end: "Zell am See (A)", "Bining (F)".
    if (end > 0 && windows1252[end - 1] == ')') {
        qsizetype open = end - 2;
        while (open >= 0 && std::isalpha(static_cast<unsigned char>(windows1252[open]))) {
            --open;
        }
        const qsizetype letters = end - 2 - open;
        if (open > 0 && windows1252[open] == '(' && letters >= 1 && letters <= 3) {
            end = open;
        }
    }
    qsizetype length = 0;
    for (qsizetype i = 0; i < end; ++i) {
        for (const char* c = foldedCharacter(static_cast<unsigned char>(windows1252[i])); *c; ++c) {
            // "ae", "oe", "ue" are how a file without umlauts spells them.
            if (*c == 'e' && length > 0 &&
                (out[length - 1] == 'a' || out[length - 1] == 'o' || out[length - 1] == 'u')) {
                continue;
            }
            out[length++] = *c;
        }
    }
    return length;
}

}  // namespace

QByteArray foldedNameOfBytes(QByteArrayView windows1252) {
    QByteArray folded(2 * windows1252.size(), Qt::Uninitialized);
    folded.resize(foldInto(windows1252, folded.data()));
    return folded;
}

QByteArray foldedName(const QString& name) {
    return foldedNameOfBytes(common::encodeWindows1252(airfields::windows1252Text(name)));
}

namespace {

// A degree of latitude is never shorter than this, which rules out most
// records before a distance is computed.
constexpr double KM_PER_DEGREE_OF_LATITUDE = 110.5;

// Cells of a tenth of a degree: at least 3 km wide in the flying area, so
// every place within 2 km lies in a cell next to the searched one.
qint64 cellKey(qint64 row, qint64 column) {
    return (row + 10000) * 100000 + (column + 10000);
}

qint64 cellOf(double latitude, double longitude) {
    return cellKey(qint64(std::floor(latitude * 10)), qint64(std::floor(longitude * 10)));
}

// The cell of a place and the eight around it, each once.
template <typename Visit>
void forCellsAround(double latitude, double longitude, Visit&& visit) {
    const auto row = qint64(std::floor(latitude * 10));
    const auto column = qint64(std::floor(longitude * 10));
    for (qint64 r = row - 1; r <= row + 1; ++r) {
        for (qint64 c = column - 1; c <= column + 1; ++c) {
            visit(cellKey(r, c));
        }
    }
}

quint32 packedIndicator(QLatin1StringView indicator) {
    quint32 packed = 0;
    for (const char c : indicator) {
        packed = packed << 8 | quint32(static_cast<unsigned char>(c));
    }
    return packed;
}

QString distanceText(double km) {
    if (km < 10) {
        return QString::number(km, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
               QStringLiteral(" km");
    }
    return QString::number(std::lround(km)) + QStringLiteral(" km");
}

QString shownName(const QString& name) {
    return airfields::shownName(name).trimmed();
}

QString entryText(const SourceAirfield& source) {
    QString text = QLatin1Char('"') + shownName(source.name) + QLatin1Char('"');
    if (source.line > 0) {
        text += QStringLiteral(" (Zeile %1)").arg(source.line);
    }
    return text;
}

// A source whose code belongs to an airfield farther than CODE_MATCH_KM.
QString farCodeConflict(const SourceAirfield& source, double km, const QString& airfield) {
    return QStringLiteral("%1: der Eintrag liegt %2 von %3 entfernt und wurde nicht übernommen")
        .arg(source.indicator, distanceText(km), airfield);
}

// A record of the database a source points at, and how far from it.
struct Found {
    int index = 0;
    bool positioned = false;
    double km = 0;
};

// What the pass over the database found for one source.
struct Findings {
    std::vector<Found> byCode;
    std::vector<Found> byName;      // the folded name: within reach, or no position
    std::vector<Found> byPosition;  // within POSITION_MATCH_KM
};

enum class Evidence { None, Code, Name, Position };

struct Resolution {
    Evidence evidence = Evidence::None;
    int index = -1;  // in the database
    bool refused = false;
    QString conflict;  // why nothing is taken; once for entries refused together
};

// The sources, indexed by code, folded name and place, and what one pass
// over every record of the database finds for each. The database itself is
// read in place and not indexed: a large database costs one pass, not an
// index of each record.
class SourceIndex {
  public:
    explicit SourceIndex(const std::vector<SourceAirfield>& sources)
        : sources_(sources), findings_(sources.size()) {
        folded_.reserve(qsizetype(sources.size()));
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const SourceAirfield& source = sources[i];
            folded_.append(foldedName(source.name));
            if (!folded_.back().isEmpty()) {
                byName_[folded_.back()].append(int(i));
            }
            if (!source.indicator.isEmpty()) {
                const quint32 code =
                    packedIndicator(QLatin1StringView(source.indicator.toLatin1()));
                byCode_[code].append(int(i));
                codeBits_[code % BITMAP_SIZE] = true;
            }
            byCell_[cellOf(source.latitude, source.longitude)].append(int(i));
            markNear(source.latitude, source.longitude);
        }
    }

    // One pass over the database. A record with a position is compared
    // by name only with the sources near it, for a name counts only within
    // NAME_MATCH_KM of its position: most records of a large database cost
    // a look at their code and one at a bitmap of the minutes near a source.
    void scan(const airfields::AirfieldStore& database) {
        const int count = database.size();
        for (int index = 0; index < count; ++index) {
            const QByteArrayView bytes = database.recordBytes(index);
            // The code at the record's end is read only when a source has one.
            const QLatin1StringView indicator =
                byCode_.isEmpty() ? QLatin1StringView() : airfields::locationIndicatorIn(bytes);
            if (!indicator.isEmpty()) {
                const quint32 code = packedIndicator(indicator);
                if (codeBits_[code % BITMAP_SIZE]) {
                    const airfields::AirfieldStore::Position at = database.positionAt(index);
                    for (const int id : byCode_.value(code)) {
                        const SourceAirfield& source = sources_[std::size_t(id)];
                        findings_[std::size_t(id)].byCode.push_back(
                            {index, at.known,
                             at.known ? common::distanceKm(source.latitude, source.longitude,
                                                           at.latitude, at.longitude)
                                            .distanceKm
                                      : 0.0});
                    }
                }
            }
            // The minutes as written, read without making a position: most
            // records lie near no source.
            const std::optional<int> latitude =
                minutesIn(bytes, airfields::LATITUDE_FIELD.position - 1);
            const std::optional<int> longitude =
                minutesIn(bytes, airfields::LONGITUDE_FIELD.position - 1);
            if (latitude && longitude && !nearBits_[minuteBit(*latitude, *longitude)]) {
                continue;
            }
            const airfields::AirfieldStore::Position at = database.positionAt(index);
            const QByteArrayView name = bytes.first(airfields::NAME_FIELD.width);
            if (!at.known) {
                const auto named = byName_.constFind(foldedNameOfBytes(name));
                if (named != byName_.cend()) {
                    for (const int id : *named) {
                        findings_[std::size_t(id)].byName.push_back({index, false, 0.0});
                    }
                }
                continue;
            }
            char folded[2 * 20];
            qsizetype foldedLength = -1;
            forCellsAround(at.latitude, at.longitude, [&](qint64 cell) {
                const auto near = byCell_.constFind(cell);
                if (near != byCell_.cend()) {
                    compareNear(*near, at, name, folded, foldedLength);
                }
            });
        }
    }

    // The sources of one cell compared with a record of known position.
    void compareNear(const QList<int>& near, const airfields::AirfieldStore::Position& at,
                     QByteArrayView name, char* folded, qsizetype& foldedLength) {
        const double reachKm = std::max(NAME_MATCH_KM, POSITION_MATCH_KM);
        for (const int id : near) {
            const SourceAirfield& source = sources_[std::size_t(id)];
            if (std::abs(source.latitude - at.latitude) * KM_PER_DEGREE_OF_LATITUDE > reachKm) {
                continue;
            }
            const double km =
                common::distanceKm(source.latitude, source.longitude, at.latitude, at.longitude)
                    .distanceKm;
            if (km <= POSITION_MATCH_KM) {
                findings_[std::size_t(id)].byPosition.push_back({at.index, true, km});
            }
            if (km <= NAME_MATCH_KM) {
                if (foldedLength < 0) {
                    foldedLength = foldInto(name, folded);
                }
                if (QByteArrayView(folded, foldedLength) == folded_[id]) {
                    findings_[std::size_t(id)].byName.push_back({at.index, true, km});
                }
            }
        }
    }

    const Findings& findings(std::size_t id) const { return findings_[id]; }
    const QByteArray& folded(std::size_t id) const { return folded_[qsizetype(id)]; }

  private:
    const std::vector<SourceAirfield>& sources_;
    std::vector<Findings> findings_;
    QList<QByteArray> folded_;
    QHash<QByteArray, QList<int>> byName_;
    QHash<quint32, QList<int>> byCode_;
    QHash<qint64, QList<int>> byCell_;
    // Which codes the sources have, and which whole minutes lie within
    // reach of a source, by a hash into a bitmap: a record whose bit is
    // clear is passed over without a lookup.
    static constexpr std::size_t BITMAP_SIZE = std::size_t(1) << 20;
    std::vector<bool> codeBits_ = std::vector<bool>(BITMAP_SIZE);
    std::vector<bool> nearBits_ = std::vector<bool>(BITMAP_SIZE);

    // Four digits of degrees and minutes at `at` as whole minutes; nothing
    // when they are no digits ("????").
    static std::optional<int> minutesIn(QByteArrayView bytes, qsizetype at) {
        int digits[4];
        for (int i = 0; i < 4; ++i) {
            const char c = bytes[at + i];
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            digits[i] = c - '0';
        }
        return (digits[0] * 10 + digits[1]) * 60 + digits[2] * 10 + digits[3];
    }
    static std::size_t minuteBit(qint64 latitudeMinutes, qint64 longitudeMinutes) {
        return std::size_t((latitudeMinutes + 100000) * 1000003 + longitudeMinutes + 100000) %
               BITMAP_SIZE;
    }
    // Marks every whole minute a record may stand on and still lie within
    // reach of the source, with a minute to spare.
    void markNear(double latitude, double longitude) {
        const double reachKm = std::max(NAME_MATCH_KM, POSITION_MATCH_KM);
        const double kmPerMinute = KM_PER_DEGREE_OF_LATITUDE / 60;
        const double rows = reachKm / kmPerMinute + 1;
        const double cosine = std::max(
            std::cos(std::min(std::abs(latitude) + 1, 90.0) * std::numbers::pi / 180), 0.01);
        const double columns = reachKm / (kmPerMinute * cosine) + 1;
        const double row = latitude * 60;
        const double column = longitude * 60;
        for (auto r = qint64(std::floor(row - rows)); r <= qint64(std::ceil(row + rows)); ++r) {
            for (auto c = qint64(std::floor(column - columns));
                 c <= qint64(std::ceil(column + columns)); ++c) {
                nearBits_[minuteBit(r, c)] = true;
            }
        }
    }
};

// Two ICAO codes that differ are two airfields, however near. A place
// alone is weaker still: it never joins one known to have no code with one
// that has a code.
bool mayBeTheSame(QLatin1StringView indicator, const SourceAirfield& source, Evidence evidence) {
    const bool coded = !indicator.isEmpty();
    if (coded && !source.indicator.isEmpty() && indicator != source.indicator) {
        return false;
    }
    return !(evidence == Evidence::Position && coded && source.withoutIndicator);
}

const Found* nearestOf(const std::vector<Found>& found, double limitKm,
                       const std::function<bool(const Found&)>& allowed) {
    const Found* best = nullptr;
    for (const Found& candidate : found) {
        if (candidate.positioned && candidate.km <= limitKm && allowed(candidate) &&
            (best == nullptr || candidate.km < best->km)) {
            best = &candidate;
        }
    }
    return best;
}

// Which database record a source is, by what it found, before other
// sources are weighed against it.
Resolution resolve(const airfields::AirfieldStore& database, const SourceAirfield& source,
                   const Findings& findings) {
    Resolution result;
    const auto indicatorOf = [&database](int index) {
        return airfields::locationIndicatorIn(database.recordBytes(index));
    };
    const auto nameOf = [&database](int index) { return shownName(database.name(index)); };

    const Found* byCode = nullptr;
    if (!findings.byCode.empty()) {
        byCode = nearestOf(findings.byCode, CODE_MATCH_KM, [](const Found&) { return true; });
        if (byCode == nullptr) {
            for (const Found& found : findings.byCode) {
                if (!found.positioned) {
                    byCode = &found;
                    break;
                }
            }
        }
        if (byCode == nullptr) {
            const Found* nearest = nearestOf(findings.byCode, std::numeric_limits<double>::max(),
                                             [](const Found&) { return true; });
            result.conflict = farCodeConflict(source, nearest->km, nameOf(nearest->index));
            return result;
        }
    }

    const Found* byName = nearestOf(findings.byName, NAME_MATCH_KM, [&](const Found& found) {
        return mayBeTheSame(indicatorOf(found.index), source, Evidence::Name);
    });
    if (byName == nullptr) {
        std::vector<const Found*> unplaced;
        for (const Found& found : findings.byName) {
            if (!found.positioned &&
                mayBeTheSame(indicatorOf(found.index), source, Evidence::Name)) {
                unplaced.push_back(&found);
            }
        }
        if (unplaced.size() == 1) {
            byName = unplaced.front();
        } else if (unplaced.size() > 1 && byCode == nullptr) {
            result.conflict = QStringLiteral(
                                  "%1: %2 Flugplätze dieses Namens haben keine bekannte Lage; "
                                  "der Eintrag wurde keinem zugeordnet und nicht übernommen")
                                  .arg(entryText(source))
                                  .arg(unplaced.size());
            return result;
        }
    }

    if (byCode != nullptr && byName != nullptr && byCode->index != byName->index) {
        const QString codeDistance =
            byCode->positioned ? QStringLiteral(", %1 entfernt").arg(distanceText(byCode->km))
                               : QString();
        const QString nameDistance =
            byName->positioned ? QStringLiteral(", %1 entfernt").arg(distanceText(byName->km))
                               : QString();
        result.conflict = QStringLiteral(
                              "%1: der Eintrag %2 trägt die Ortskennung von %3%4, aber den "
                              "Namen von %5%6, und wurde nicht übernommen")
                              .arg(source.indicator, entryText(source), nameOf(byCode->index),
                                   codeDistance, nameOf(byName->index), nameDistance);
        return result;
    }
    if (byCode != nullptr) {
        return {Evidence::Code, byCode->index, false, QString()};
    }
    if (byName != nullptr) {
        return {Evidence::Name, byName->index, false, QString()};
    }
    if (const Found* near = nearestOf(findings.byPosition, POSITION_MATCH_KM, [&](const Found& f) {
            return mayBeTheSame(indicatorOf(f.index), source, Evidence::Position);
        })) {
        return {Evidence::Position, near->index, false, QString()};
    }
    return result;
}

// The new records of a merge, found by the sources that follow: a file
// that holds an airfield twice adds it once.
class AddedIndex {
  public:
    struct Entry {
        int added = 0;  // in the plan's added records
        double latitude = 0;
        double longitude = 0;
        QString indicator;
        QString name;
    };

    // The new record a source is, or a conflict.
    std::optional<int> match(const SourceAirfield& source, const QByteArray& folded,
                             QString& conflict) const {
        const auto km = [&source](const Entry& entry) {
            return common::distanceKm(source.latitude, source.longitude, entry.latitude,
                                      entry.longitude)
                .distanceKm;
        };
        if (!source.indicator.isEmpty()) {
            const auto coded = byCode_.constFind(source.indicator);
            if (coded != byCode_.cend()) {
                const Entry& entry = entries_[std::size_t(*coded)];
                if (km(entry) <= CODE_MATCH_KM) {
                    return entry.added;
                }
                conflict = farCodeConflict(source, km(entry), shownName(entry.name));
                return std::nullopt;
            }
        }
        std::optional<int> best;
        double bestKm = NAME_MATCH_KM;
        for (const int id : byName_.value(folded)) {
            const Entry& entry = entries_[std::size_t(id)];
            const bool coded = !entry.indicator.isEmpty();
            if (coded && !source.indicator.isEmpty() && entry.indicator != source.indicator) {
                continue;
            }
            if (km(entry) <= bestKm) {
                best = entry.added;
                bestKm = km(entry);
            }
        }
        return best;
    }

    void add(const SourceAirfield& source, const QByteArray& folded, int added) {
        const int id = int(entries_.size());
        entries_.push_back(
            {added, source.latitude, source.longitude, source.indicator, source.name});
        if (!source.indicator.isEmpty() && !byCode_.contains(source.indicator)) {
            byCode_.insert(source.indicator, id);
        }
        if (!folded.isEmpty()) {
            byName_[folded].append(id);
        }
    }

  private:
    std::vector<Entry> entries_;
    QHash<QString, int> byCode_;
    QHash<QByteArray, QList<int>> byName_;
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
    SourceIndex index(sources);
    index.scan(database);

    std::vector<Resolution> resolutions;
    resolutions.reserve(sources.size());
    // The sources that point at each database record: more than one, and
    // none of them can say which is right.
    std::map<int, std::vector<std::size_t>> claims;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        resolutions.push_back(resolve(database, sources[i], index.findings(i)));
        resolutions.back().refused = !resolutions.back().conflict.isEmpty();
        if (resolutions.back().index >= 0) {
            claims[resolutions.back().index].push_back(i);
        }
    }
    for (auto& [record, claiming] : claims) {
        // A place alone gives way to a code or a name: a second field on
        // the same meadow is an airfield of its own.
        const bool strong = std::any_of(claiming.cbegin(), claiming.cend(), [&](std::size_t i) {
            return resolutions[i].evidence != Evidence::Position;
        });
        std::vector<std::size_t> kept;
        for (const std::size_t i : claiming) {
            if (strong && resolutions[i].evidence == Evidence::Position) {
                resolutions[i] = Resolution();
            } else {
                kept.push_back(i);
            }
        }
        if (kept.size() < 2) {
            continue;
        }
        QStringList entries;
        for (const std::size_t i : kept) {
            entries.append(entryText(sources[i]));
        }
        const SourceAirfield& first = sources[kept[0]];
        const SourceAirfield& second = sources[kept[1]];
        const double apart =
            common::distanceKm(first.latitude, first.longitude, second.latitude, second.longitude)
                .distanceKm;
        const QString conflict =
            QStringLiteral(
                "%1: die Einträge %2 liegen %3 auseinander und beschreiben beide "
                "diesen Flugplatz; keiner wurde übernommen")
                .arg(shownName(database.name(record)), entries.join(QStringLiteral(" und ")),
                     distanceText(apart));
        for (const std::size_t i : kept) {
            resolutions[i] = Resolution();
            resolutions[i].refused = true;
        }
        resolutions[kept[0]].conflict = conflict;
    }

    AirfieldMergePlan plan;
    AddedIndex added;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const SourceAirfield& source = sources[i];
        Resolution& resolution = resolutions[i];
        if (resolution.refused) {
            ++plan.refused;
            if (!resolution.conflict.isEmpty()) {
                plan.conflicts.append(resolution.conflict);
            }
            continue;
        }
        if (resolution.index >= 0) {
            QStringList filled;
            const AirfieldRecord before = database.record(resolution.index);
            AirfieldRecord record = completedRecord(before, source, filled);
            if (filled.isEmpty()) {
                ++plan.unchanged;
            } else {
                plan.completed.push_back({resolution.index, record, before, filled});
            }
            continue;
        }
        QString conflict;
        const std::optional<int> again = added.match(source, index.folded(i), conflict);
        if (!conflict.isEmpty()) {
            ++plan.refused;
            plan.conflicts.append(conflict);
            continue;
        }
        if (again) {
            QStringList filled;
            plan.added[*again] = completedRecord(plan.added[*again], source, filled);
            ++plan.unchanged;
            continue;
        }
        added.add(source, index.folded(i), int(plan.added.size()));
        plan.added.append(source.newRecord);
    }
    std::sort(
        plan.completed.begin(), plan.completed.end(),
        [](const CompletedAirfield& a, const CompletedAirfield& b) { return a.index < b.index; });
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
