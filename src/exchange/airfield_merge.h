#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "airfields/airfield_record.h"
#include "airfields/airfield_store.h"
#include "exchange/source_airfield.h"

namespace exchange {

// A source airfield is the database airfield with its ICAO code within
// CODE_MATCH_KM, else the nearest of its folded name (foldedName()) within
// NAME_MATCH_KM (or the only one of that name whose position is unknown),
// else the nearest within POSITION_MATCH_KM. A stored position is rounded
// to the whole minute, up to 1.1 km off: the distances allow for that.
// Where the code and the name point at two records, where the code's
// airfield lies farther, and where two sources point at one record, nothing
// is taken and the plan says why.
inline constexpr double CODE_MATCH_KM = 5;
inline constexpr double NAME_MATCH_KM = 2;
inline constexpr double POSITION_MATCH_KM = 2;
// An own place of the same name this near is the same place.
inline constexpr double PLACE_MATCH_KM = 1;

// The fields a merge may fill, by their German names for the summary.
inline const QString FIELD_COORDINATES = QStringLiteral("Koordinaten");
inline const QString FIELD_FREQUENCY = QStringLiteral("Frequenz");
inline const QString FIELD_SURFACE = QStringLiteral("Belag");
inline const QString FIELD_RUNWAY_DIRECTION = QStringLiteral("Bahnrichtung");
inline const QString FIELD_APPROVAL = QStringLiteral("Zulassung");
inline const QString FIELD_RUNWAY_LENGTH = QStringLiteral("Länge");
inline const QString FIELD_ELEVATION = QStringLiteral("Höhe");
inline const QString FIELD_INDICATOR = QStringLiteral("Ortskennung");

// A name as the merge compares it, from its Windows-1252 bytes or its
// text: lower-case ASCII letters and digits only, umlauts and "ß" as their
// ASCII spellings ("ae", "oe" and "ue" taken as the plain vowel, so that
// "Peenemünde", "Peenemuende" and "Peenemunde" agree), accents dropped,
// blanks, hyphens, punctuation and the comma substitute left out, and a
// country in brackets at the end ("Zell am See (A)") too.
QByteArray foldedNameOfBytes(QByteArrayView windows1252);
QByteArray foldedName(const QString& name);

// The record with what it lacks taken from the source: unknown coordinates,
// frequency "???Î???", surface "0", runway direction "xx", no approval, no
// length, no elevation, ICAO code "????" or blank. Nothing the record knows
// is changed. `filled` gets the names of the fields that were filled.
airfields::AirfieldRecord completedRecord(const airfields::AirfieldRecord& record,
                                          const SourceAirfield& source, QStringList& filled);

// A database record that the merge completes.
struct CompletedAirfield {
    int index = 0;  // in the database
    airfields::AirfieldRecord record;
    airfields::AirfieldRecord before;  // as the database holds it now
    QStringList fields;
};

// What merging a source into the database would do; nothing is changed by
// planning it. Later source airfields also match the new records of earlier
// ones (by code within CODE_MATCH_KM or by name), so a file that holds an
// airfield twice adds it once. added, completed, unchanged and refused add
// up to the sources. The database
// is read in place: text is made only of the records a source matches.
struct AirfieldMergePlan {
    std::vector<CompletedAirfield> completed;  // in database order
    QStringList added;                         // new records, in source order
    int unchanged = 0;                         // matched and nothing to fill
    // Sources not taken because they contradict the database or each
    // other, and why (one text may name several of them).
    int refused = 0;
    QStringList conflicts;
    bool changesDatabase() const { return !completed.empty() || !added.isEmpty(); }
};

AirfieldMergePlan planAirfieldMerge(const airfields::AirfieldStore& database,
                                    const std::vector<SourceAirfield>& sources);

// What takes a carried out plan back: the records it put into the store,
// by their places there, and those it replaced.
struct AirfieldMergeUndo {
    std::vector<int> placed;
    QStringList replaced;
};

// Carries the plan out on the store in one pass: each completed record at
// its sorted place (which moves only should its new fields change the order
// among records of the same name), each new one at its sorted place.
AirfieldMergeUndo applyAirfieldMerge(airfields::AirfieldStore& store,
                                     const AirfieldMergePlan& plan);
void undoAirfieldMerge(airfields::AirfieldStore& store, const AirfieldMergeUndo& undo);

// The place texts (32 characters) among `sources` that are not yet own
// places: one of the same name (blanks and letter case aside) within
// PLACE_MATCH_KM is the same place, also among the sources themselves.
QStringList newPlaces(const QStringList& places, const QStringList& sources);

}  // namespace exchange
