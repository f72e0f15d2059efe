#include "exchange/merge_questions.h"

#include "common/text_file.h"
#include "exchange/cup_file.h"
#include "exchange/data_merge.h"
#include "exchange/default_data.h"

namespace exchange {

namespace {

const QString SUMMARY_TITLE = QStringLiteral("Übernahme");

// Carries the plan out; when a write fails, the lists in memory go back to
// what they were. A file written before the failure is not taken back:
// when "flughafn.dat" was written and "orte.dat" then failed, the file holds
// the merged airfields while the list does not, and the store counts the
// file as the one it holds (noteSaved()), so it is not read again before a
// search.
bool carryOut(airfields::PlaceLists& lists, const QString& dataDirectory, const MergePlan& plan,
              common::FilesToKeep& toKeep, platform::Dialogs& dialogs) {
    const MergeUndo undo = applyMerge(lists, plan);
    const common::FileSave saved = saveMerged(dataDirectory, lists, plan, toKeep);
    if (!saved.ok) {
        undoMerge(lists, undo);
        dialogs.message(saved.message, SUMMARY_TITLE, platform::MB_STOP);
        return false;
    }
    return true;
}

}  // namespace

bool mergeCupFileAsked(airfields::PlaceLists& lists, const QString& dataDirectory,
                       const QString& cupPath, common::FilesToKeep& toKeep,
                       platform::Dialogs& dialogs) {
    const common::FileLoad<CupFile> cup = readCupFile(cupPath);
    if (!cup.ok) {
        dialogs.message(cup.message, MERGE_TITLE, platform::MB_STOP);
        return false;
    }
    const MergeSource source = mergeSourceOfCup(cup.value, common::displayName(cupPath));
    if (source.airfields.empty() && source.places.isEmpty()) {
        dialogs.message(mergeSummary(source, MergePlan()), MERGE_TITLE, platform::MB_EXCLAMATION);
        return false;
    }
    const airfields::AirfieldStore& database = lists.airfieldList;
    const MergePlan offered = planMerge(database, lists.placeList, source, false);
    if (dialogs.message(mergeQuestion(source, offered), MERGE_TITLE, platform::MB_YES_NO) !=
        platform::Answer::Yes) {
        return false;
    }
    const bool takePlaces =
        !source.places.isEmpty() && dialogs.message(placesQuestion(source), MERGE_TITLE,
                                                    platform::MB_YES_NO) == platform::Answer::Yes;
    const MergePlan plan =
        takePlaces ? planMerge(database, lists.placeList, source, true) : offered;
    if (!carryOut(lists, dataDirectory, plan, toKeep, dialogs)) {
        return false;
    }
    dialogs.message(mergeSummary(source, plan), SUMMARY_TITLE, platform::MB_OK);
    return plan.airfields.changesDatabase() || !plan.newPlaces.isEmpty();
}

bool offerDefaultDataMerge(airfields::PlaceLists& lists, const QString& dataDirectory,
                           const QString& defaultDirectory, common::FilesToKeep& toKeep,
                           platform::Dialogs& dialogs) {
    if (defaultDirectory.isEmpty() ||
        !defaultDataAwaitsMerge(dataDirectory, defaultDirectory, toKeep)) {
        return false;
    }
    const platform::Answer answer =
        dialogs.message(DEFAULT_DATA_QUESTION, QStringLiteral("Neuere Daten"), platform::MB_YES_NO);
    if (answer == platform::Answer::No) {
        // Asked again only when newer default data come; a failed record
        // merely asks again at the next start.
        static_cast<void>(
            recordDeclinedDefaultData(dataDirectory, defaultDataStand(defaultDirectory), toKeep));
    }
    if (answer != platform::Answer::Yes) {
        return false;
    }
    const common::FileLoad<DefaultDataMerge> planned =
        planDefaultDataMerge(lists.airfieldList, lists.placeList, defaultDirectory);
    if (!planned.ok) {
        dialogs.message(planned.message, SUMMARY_TITLE, platform::MB_STOP);
        return false;
    }
    if (!carryOut(lists, dataDirectory, planned.value.plan, toKeep, dialogs)) {
        return false;
    }
    if (const common::FileSave recorded =
            recordMergedDefaultData(dataDirectory, planned.value.stand, toKeep);
        !recorded.ok) {
        dialogs.message(recorded.message, SUMMARY_TITLE, platform::MB_EXCLAMATION);
    }
    dialogs.message(mergeSummary(planned.value.source, planned.value.plan), SUMMARY_TITLE,
                    platform::MB_OK);
    return true;
}

}  // namespace exchange
