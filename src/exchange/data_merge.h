#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "airfields/place_lists.h"
#include "common/text_file.h"
#include "exchange/airfield_merge.h"
#include "exchange/cup_file.h"

namespace exchange {

// Everything one source offers the pilot's data.
struct MergeSource {
    // How the texts name it: the file name in quotes, "den mitgelieferten
    // Daten" for the program's own.
    QString title;
    std::vector<SourceAirfield> airfields;
    QStringList places;  // place texts of the other waypoints
    // Airfields and waypoints whose position a record cannot hold (south,
    // west), by their lines.
    QList<int> outside;
    std::vector<UnreadLine> unread;
    // Names in which characters Windows-1252 lacks became "?"
    // (replacedNameEntry()).
    QStringList renamed;
};

// A CUP file: styles 2, 4 and 5 are airfields, every other style a place.
MergeSource mergeSourceOfCup(const CupFile& file, const QString& fileName);

// The program's own default airfields and places.
inline const QString DEFAULT_DATA_TITLE = QStringLiteral("den mitgelieferten Daten");
MergeSource mergeSourceOfDefaults(const airfields::AirfieldStore& airfieldList,
                                  const QStringList& placeList);

struct MergePlan {
    AirfieldMergePlan airfields;
    bool placesTaken = false;
    QStringList newPlaces;
    int knownPlaces = 0;  // offered and already own places
};

// What merging would do; `takePlaces` is the user's choice whether the
// other waypoints become own places.
MergePlan planMerge(const airfields::AirfieldStore& database, const QStringList& placeList,
                    const MergeSource& source, bool takePlaces);

// The plan carried out on the lists in memory, and what takes it back.
struct MergeUndo {
    AirfieldMergeUndo airfields;
    QStringList placeList;
};
MergeUndo applyMerge(airfields::PlaceLists& lists, const MergePlan& plan);
void undoMerge(airfields::PlaceLists& lists, const MergeUndo& undo);

// Writes what the plan changed: "flughafn.dat" once with every record
// (a file read with faults is kept as ".bak" first, `toKeep`), noted in the
// store as written, and "orte.dat" when places were added. Files it did not
// change are not touched. Both files or neither: "orte.dat" is written
// first and put back as it was when the database then cannot be written.
// The message of a failure names the file and says what was taken ("Es
// wurde nichts übernommen." when the files are as they were).
[[nodiscard]] common::FileSave saveMerged(const QString& directory, airfields::PlaceLists& lists,
                                          const MergePlan& plan, common::FilesToKeep& toKeep);

// The question before a merge from the main window: what the file holds and
// what would change.
QString mergeQuestion(const MergeSource& source, const MergePlan& plan);
// The question whether the other waypoints become own places.
QString placesQuestion(const MergeSource& source);

// The German summary after a merge: new airfields, completed ones with the
// fields filled, unchanged ones, own places added, and the lines not read
// with the first few line numbers.
QString mergeSummary(const MergeSource& source, const MergePlan& plan);

}  // namespace exchange
