#pragma once

#include <QString>
#include <optional>

#include "airfields/place_lists.h"
#include "common/text_file.h"
#include "exchange/data_merge.h"

// The airfields and places the program ships, merged into the data of a
// pilot who started with an older set.
namespace exchange {

// In the data directory: the stand of the default data merged last.
inline const QString MERGED_DEFAULTS_FILE = QStringLiteral("datenstand.dat");

// The stand of a default data folder: a digest of its "flughafn.dat" and
// "orte.dat", so that any new set of default data is told from the one
// before without a number to keep by hand. Empty when the folder lacks the
// airfield file.
QString defaultDataStand(const QString& defaultDirectory);

// The stand recorded in the data directory; empty when none is.
QString mergedDefaultDataStand(const QString& dataDirectory);

[[nodiscard]] common::FileSave recordMergedDefaultData(const QString& dataDirectory,
                                                       const QString& stand,
                                                       common::FilesToKeep& toKeep);

// "Nein" to the default data of `stand`: kept as the second line of the
// same file (the first keeps the stand merged last), so that the question
// comes again only with newer default data. Empty when none was declined.
QString declinedDefaultDataStand(const QString& dataDirectory);
[[nodiscard]] common::FileSave recordDeclinedDefaultData(const QString& dataDirectory,
                                                         const QString& stand,
                                                         common::FilesToKeep& toKeep);

// Whether to ask at start: the installed default data is another than the
// one merged last, and not the one declined last. A data directory that holds the installed default
// files themselves (as a new one does) is recorded as merged on the way,
// and nothing is asked.
bool defaultDataAwaitsMerge(const QString& dataDirectory, const QString& defaultDirectory,
                            common::FilesToKeep& toKeep);

inline const QString DEFAULT_DATA_QUESTION = QStringLiteral(
    "Mit dieser Version des Programmes kommen neuere Flugplatz- und Ortsdaten. Sollen sie in "
    "Ihre Daten übernommen werden? Dabei werden nur fehlende Flugplätze und Orte hinzugefügt "
    "und fehlende Angaben ergänzt; was Ihre Flugplätze schon wissen und was Sie eingetragen "
    "haben, bleibt unverändert.");

// The default data's airfields and places (all of them) planned into the
// lists; nothing, with a German message, when the default airfield file
// cannot be read.
struct DefaultDataMerge {
    MergeSource source;
    MergePlan plan;
    QString stand;
};
common::FileLoad<DefaultDataMerge> planDefaultDataMerge(const airfields::AirfieldStore& database,
                                                        const QStringList& placeList,
                                                        const QString& defaultDirectory);

// Carries a planned default-data merge out: the lists, the files, and the
// stand recorded once both files are written. A failed write leaves the
// lists as they were.
[[nodiscard]] common::FileSave finishDefaultDataMerge(airfields::PlaceLists& lists,
                                                      const QString& dataDirectory,
                                                      const DefaultDataMerge& merge,
                                                      common::FilesToKeep& toKeep);

}  // namespace exchange
