#include "batch/data_exchange.h"

#include "airspace/airspace_questions.h"

#include <QFileInfo>

#include "airfields/airfield_file.h"
#include "airfields/place_file.h"
#include "exchange/airfield_merge.h"
#include "exchange/cup_file.h"
#include "exchange/data_merge.h"
#include "exchange/default_data.h"

namespace batch {

namespace {

constexpr int EXIT_REFUSED = 1;

ExchangeRun refused(QStringList messages) {
    ExchangeRun run;
    run.exitCode = EXIT_REFUSED;
    run.messages = std::move(messages);
    return run;
}

// The database and places of the data directory, as the main window loads
// them; what the loaders have to say is kept for standard error.
struct LoadedData {
    bool ok = true;
    airfields::PlaceLists lists;
    common::FilesToKeep filesToKeep;
    QStringList messages;
};

LoadedData loadData(const QString& directory, bool withPlaces) {
    LoadedData data;
    const QString databasePath = common::findFileIgnoringCase(directory, airfields::AIRFIELD_FILE);
    common::FileLoad<airfields::AirfieldStore> database = airfields::loadAirfieldFile(databasePath);
    if (!database.ok) {
        data.ok = false;
        data.messages << database.message + QStringLiteral(" Es wurde nichts geändert.");
        return data;
    }
    if (!database.message.isEmpty()) {
        data.messages << database.message;
    }
    if (!database.understood) {
        data.filesToKeep.add(databasePath);
    }
    data.lists.airfieldList = std::move(database.value);
    if (withPlaces) {
        const QString path = common::findFileIgnoringCase(directory, airfields::PLACE_FILE);
        // Without a places file the imported places start one.
        if (QFileInfo::exists(path)) {
            const common::FileLoad<airfields::PlaceList> places = airfields::loadPlaceFile(path);
            if (!places.ok) {
                data.ok = false;
                data.messages << places.message + QStringLiteral(" Es wurde nichts geändert.");
                return data;
            }
            if (!places.message.isEmpty()) {
                data.messages << places.message;
            }
            if (!places.understood) {
                data.filesToKeep.add(path);
            }
            data.lists.placeList = places.value;
        }
    }
    return data;
}

}  // namespace

ExchangeRun importCup(const QString& directory, const QString& cupPath, bool places) {
    common::FileLoad<exchange::CupFile> cup = exchange::readCupFile(cupPath);
    if (!cup.ok) {
        return refused({cup.message + QStringLiteral(" Es wurde nichts geändert.")});
    }
    LoadedData data = loadData(directory, places);
    if (!data.ok) {
        return refused(data.messages);
    }
    exchange::MergeSource source =
        exchange::mergeSourceOfCup(cup.value, common::displayName(cupPath));
    // What was read goes once the next step has what it needs: a large
    // file is not held two or three times over. The summary needs no
    // source airfield, and the plan shares the records it adds.
    cup.value = exchange::CupFile();
    const exchange::MergePlan plan =
        exchange::planMerge(data.lists.airfieldList, data.lists.placeList, source, places);
    std::vector<exchange::SourceAirfield>().swap(source.airfields);
    exchange::applyMerge(data.lists, plan);
    const common::FileSave saved =
        exchange::saveMerged(directory, data.lists, plan, data.filesToKeep);
    if (!saved.ok) {
        data.messages << saved.message;
        return refused(data.messages);
    }
    ExchangeRun run;
    run.messages = data.messages;
    run.output = exchange::mergeSummary(source, plan);
    return run;
}

ExchangeRun importAirspace(const QString& directory, const QString& airspacePath) {
    const airspace::AirspaceImport imported = airspace::importAirspaceFile(directory, airspacePath);
    if (!imported.ok) {
        return refused(imported.messages);
    }
    ExchangeRun run;
    run.messages = imported.messages;
    run.output = airspace::importSummary(imported, airspacePath);
    return run;
}

ExchangeRun exportCup(const QString& directory, const QString& outPath, bool places) {
    if (!outPath.endsWith(exchange::CUP_EXTENSION, Qt::CaseInsensitive)) {
        return refused({QStringLiteral("Die Datei \"%1\" endet nicht auf \".cup\"; "
                                       "\"--export-cup\" schreibt nur CUP-Dateien.")
                            .arg(common::displayName(outPath))});
    }
    LoadedData data = loadData(directory, places);
    if (!data.ok) {
        return refused(data.messages);
    }
    // One record made into a line at a time: a large database is never
    // held as text.
    int unplaced = 0;
    const airfields::AirfieldStore& database = data.lists.airfieldList;
    int nextRecord = 0;
    qsizetype nextPlace = 0;
    const auto next = [&]() -> std::optional<exchange::CupWaypoint> {
        while (nextRecord < database.size()) {
            if (std::optional<exchange::CupWaypoint> point =
                    exchange::cupWaypointOfRecord(database.record(nextRecord++))) {
                return point;
            }
            ++unplaced;
        }
        while (places && nextPlace < data.lists.placeList.size()) {
            if (std::optional<exchange::CupWaypoint> point =
                    exchange::cupWaypointOfPlace(data.lists.placeList[nextPlace++])) {
                return point;
            }
            ++unplaced;
        }
        return std::nullopt;
    };
    const common::FileSave saved = exchange::writeCupFileWith(outPath, next);
    if (!saved.ok) {
        data.messages << saved.message;
        return refused(data.messages);
    }
    if (unplaced > 0) {
        data.messages << (unplaced == 1
                              ? QStringLiteral("1 Eintrag ohne bekannte Lage wurde nicht "
                                               "geschrieben.")
                              : QStringLiteral("%1 Einträge ohne bekannte Lage wurden nicht "
                                               "geschrieben.")
                                    .arg(unplaced));
    }
    ExchangeRun run;
    run.messages = data.messages;
    run.output = outPath;
    return run;
}

ExchangeRun mergeDefaultData(const QString& directory, const QString& defaultDirectory) {
    LoadedData data = loadData(directory, true);
    if (!data.ok) {
        return refused(data.messages);
    }
    const common::FileLoad<exchange::DefaultDataMerge> planned = exchange::planDefaultDataMerge(
        data.lists.airfieldList, data.lists.placeList, defaultDirectory);
    if (!planned.ok) {
        data.messages << planned.message + QStringLiteral(" Es wurde nichts geändert.");
        return refused(data.messages);
    }
    const common::FileSave saved =
        exchange::finishDefaultDataMerge(data.lists, directory, planned.value, data.filesToKeep);
    if (!saved.ok) {
        data.messages << saved.message;
        return refused(data.messages);
    }
    ExchangeRun run;
    run.messages = data.messages;
    run.output = exchange::mergeSummary(planned.value.source, planned.value.plan);
    return run;
}

}  // namespace batch
