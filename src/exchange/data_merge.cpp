/*
 * Merges waypoints and airfields from a CUP file, or from the default data, into the user's
 * airfield list and place list, and words the German questions and summary that go with it. Either
 * origin is first brought into one MergeSource; planMerge() compares that with the lists without
 * changing them, applyMerge() carries the plan out in memory, and saveMerged() writes the lists as
 * they then stand, so it has to come after applyMerge(). A failed save leaves the merged lists in
 * memory; undoMerge() takes them back with the MergeUndo that applyMerge() returned. The question
 * and summary texts read only the source and the plan.
 */
#include "exchange/data_merge.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "airfields/airfield_file.h"
#include "airfields/place_file.h"
#include "common/file_state.h"
#include "common/read_notes.h"

namespace exchange {

namespace {

// So many names and lines a summary lists before it only counts.
constexpr int LISTED_AIRFIELDS = 10;
constexpr int LISTED_LINES = 5;

QString airfieldsCount(qsizetype count) {
    return common::countOf(count, QStringLiteral("Flugplatz"), QStringLiteral("Flugplätze"));
}

QString placesCount(qsizetype count) {
    return common::countOf(count, QStringLiteral("Ort"), QStringLiteral("Orte"));
}

QString waypointsCount(qsizetype count) {
    return common::countOf(count, QStringLiteral("weiteren Wegpunkt"),
                           QStringLiteral("weitere Wegpunkte"));
}

// The comma substitute of a stored name is a comma again.
QString shownName(const QString& record) {
    return airfields::shownName(record).trimmed();
}

// The count covers all unread lines, while only the first LISTED_LINES are spelled out with their
// reasons. With 7 unread lines, five are listed and "; …" stands for the other two.
QString unreadText(const std::vector<UnreadLine>& unread) {
    QStringList listed;
    for (std::size_t i = 0; i < unread.size() && i < std::size_t(LISTED_LINES); ++i) {
        listed.append(QStringLiteral("Zeile %1: %2").arg(unread[i].line).arg(unread[i].reason));
    }
    // Both values go into one arg() call, so a "%1" or "%2" inside a listed reason stays as it is
    // instead of being taken for a placeholder.
    QString text = QStringLiteral("nicht gelesen: %1 (%2")
                       .arg(common::countOf(qsizetype(unread.size()), QStringLiteral("Zeile"),
                                            QStringLiteral("Zeilen")),
                            listed.join(QStringLiteral("; ")));
    if (unread.size() > std::size_t(LISTED_LINES)) {
        text += QStringLiteral("; …");
    }
    return text + QLatin1Char(')');
}

QString linesText(const QList<int>& lines) {
    QStringList listed;
    for (qsizetype i = 0; i < lines.size() && i < LISTED_LINES; ++i) {
        listed.append(QString::number(lines[i]));
    }
    QString text = (lines.size() == 1 ? QStringLiteral("Zeile ") : QStringLiteral("Zeilen ")) +
                   listed.join(QStringLiteral(", "));
    if (lines.size() > LISTED_LINES) {
        text += QStringLiteral(", …");
    }
    return text;
}

}  // namespace

// Each waypoint ends in exactly one of three lists: airfields, places or, when its conversion
// gives nothing, outside, which keeps only the line number for the summary. Lines the reader could
// not take are passed on unchanged in unread.
MergeSource mergeSourceOfCup(const CupFile& file, const QString& fileName) {
    MergeSource source;
    source.title = QLatin1Char('"') + fileName + QLatin1Char('"');
    source.unread = file.unread;
    for (const CupWaypoint& point : file.waypoints) {
        bool replaced = false;
        // The storable name is worked out here only to tell whether characters had to be replaced
        // and to show the result; the converters below get the waypoint itself. The note is made
        // before the waypoint is sorted, so it does not depend on which list takes it.
        const QString taken = airfields::storableName(point.name, replaced);
        if (replaced) {
            source.renamed.append(
                replacedNameEntry(point.name.simplified(), airfields::toDisplayText(taken)));
        }
        // The style alone decides the converter. An airfield that cannot be converted goes to
        // outside and is not tried as a place.
        if (isAirfieldStyle(point.style)) {
            if (std::optional<SourceAirfield> airfield = sourceAirfieldOfCup(point, fileName)) {
                source.airfields.push_back(std::move(*airfield));
            } else {
                source.outside.append(point.line);
            }
        } else if (const std::optional<QString> place = placeOfCup(point)) {
            source.places.append(*place);
        } else {
            source.outside.append(point.line);
        }
    }
    return source;
}

// Records that give no SourceAirfield and places without a position are left out silently. Nothing
// is added to unread, renamed or outside here, so mergeSummary() has no lines about them for this
// source.
MergeSource mergeSourceOfDefaults(const airfields::AirfieldStore& airfieldList,
                                  const QStringList& placeList) {
    MergeSource source;
    source.title = DEFAULT_DATA_TITLE;
    for (int index = 0; index < airfieldList.size(); ++index) {
        if (std::optional<SourceAirfield> airfield =
                sourceAirfieldOfRecord(airfieldList.record(index))) {
            source.airfields.push_back(std::move(*airfield));
        }
    }
    for (const QString& place : placeList) {
        if (airfields::hasPosition(place)) {
            source.places.append(place);
        }
    }
    return source;
}

// Both lists are only read, so a plan can be made for a question and dropped again. Without
// takePlaces no new places are planned, and saveMerged() then leaves the places file alone.
MergePlan planMerge(const airfields::AirfieldStore& database, const QStringList& placeList,
                    const MergeSource& source, bool takePlaces) {
    MergePlan plan;
    plan.airfields = planAirfieldMerge(database, source.airfields);
    plan.placesTaken = takePlaces;
    if (takePlaces) {
        plan.newPlaces = newPlaces(placeList, source.places);
        // Whatever newPlaces() did not return counts as known: 12 places offered and 9 of them new
        // give 3.
        plan.knownPlaces = int(source.places.size() - plan.newPlaces.size());
    }
    return plan;
}

MergeUndo applyMerge(airfields::PlaceLists& lists, const MergePlan& plan) {
    MergeUndo undo;
    // The copy has to be taken before the loop below inserts the new places, since undoMerge()
    // puts back this list as a whole.
    undo.placeList = lists.placeList;
    undo.airfields = applyAirfieldMerge(lists.airfieldList, plan.airfields);
    for (const QString& place : plan.newPlaces) {
        airfields::insertSorted(lists.placeList, place);
    }
    return undo;
}

// The place list is replaced, not edited, so a change made to it after applyMerge() is lost as
// well. The airfields are taken back by their own undo record.
void undoMerge(airfields::PlaceLists& lists, const MergeUndo& undo) {
    undoAirfieldMerge(lists.airfieldList, undo.airfields);
    lists.placeList = undo.placeList;
}

namespace {

// A file as it was before the merge wrote it, to put back when the other
// file of the merge cannot be written.
struct FileBefore {
    QString path;
    // When false, bytes stays empty and restore() removes the file instead of writing it.
    bool existed = false;
    QByteArray bytes;
};

// A file that does not exist is a valid result with existed false. Nothing is returned only when
// the file is there but cannot be opened or read in full, and saveMerged() then stops before
// writing it.
std::optional<FileBefore> readBefore(const QString& path) {
    FileBefore before;
    before.path = path;
    before.existed = QFileInfo::exists(path);
    if (before.existed) {
        QFile file;
        if (!common::openRegularFile(path, file)) {
            return std::nullopt;
        }
        before.bytes = file.readAll();
        // readAll() reports no failure itself and may return just a part of the content. Without
        // this check restore() could later write back a shortened file.
        if (file.error() != QFileDevice::NoError) {
            return std::nullopt;
        }
    }
    return before;
}

// Puts the file back as it was and remembers it so, as the run had read it.
bool restore(const FileBefore& before, common::FilesToKeep& toKeep) {
    // The file was created by the merge, so putting it back means removing it. If it is already
    // absent there is nothing to remove, and the absence is still remembered.
    if (!before.existed) {
        if (QFileInfo::exists(before.path) && !QFile::remove(before.path)) {
            return false;
        }
        toKeep.remember(before.path, common::FileState{common::fileStampOf(before.path)});
        return true;
    }
    if (!common::writeFileBytes(before.path, before.bytes).ok) {
        return false;
    }
    common::ContentHash hash;
    hash.add(before.bytes);
    // The stamp is taken after the write, because writing changes it; the hash comes from the same
    // bytes that were just written.
    common::FileState state{common::fileStampOf(before.path), hash.value()};
    toKeep.remember(before.path, state);
    return true;
}

}  // namespace

// The plan decides which files are written, the lists supply the content. A plan that changes
// nothing touches neither file.
common::FileSave saveMerged(const QString& directory, airfields::PlaceLists& lists,
                            const MergePlan& plan, common::FilesToKeep& toKeep) {
    common::FileSave result;
    const QString nothingTaken = QStringLiteral(" Es wurde nichts übernommen.");
    const auto failed = [&result](const QString& message) {
        result.ok = false;
        result.message = message;
        return result;
    };
    const QString airfieldPath = common::findFileIgnoringCase(directory, airfields::AIRFIELD_FILE);
    const bool writesAirfields = plan.airfields.changesDatabase();
    // Checked before the places file is written, so that an unreadable database ends the merge
    // while both files are still untouched. A database file that does not exist yet passes.
    if (writesAirfields) {
        const QFileInfo existing(airfieldPath);
        if (existing.exists() && (!existing.isFile() || !existing.isReadable())) {
            return failed(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden und wird "
                                         "darum nicht überschrieben.")
                              .arg(common::displayName(airfieldPath)) +
                          nothingTaken);
        }
    }
    // The small places file first: should the database then fail, the
    // places file is put back as it was, and the merge leaves both files
    // or neither.
    std::optional<FileBefore> placesBefore;
    if (!plan.newPlaces.isEmpty()) {
        const QString path = common::findFileIgnoringCase(directory, airfields::PLACE_FILE);
        // Has to happen before savePlaceFile(), which replaces the content that restore() may
        // need.
        placesBefore = readBefore(path);
        if (!placesBefore) {
            return failed(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden und wird "
                                         "darum nicht überschrieben.")
                              .arg(common::displayName(path)) +
                          nothingTaken);
        }
        if (const common::FileSave saved = airfields::savePlaceFile(path, lists.placeList, toKeep);
            !saved.ok) {
            return failed(saved.message + nothingTaken);
        }
    }
    if (writesAirfields) {
        if (const common::FileSave saved =
                airfields::saveAirfieldFile(airfieldPath, lists.airfieldList, toKeep);
            !saved.ok) {
            // An empty placesBefore means that no places file was written, so there is nothing to
            // put back. Otherwise restore() runs here, and the message may say that nothing was
            // taken only if it succeeded.
            if (!placesBefore || restore(*placesBefore, toKeep)) {
                return failed(saved.message + nothingTaken);
            }
            return failed(saved.message +
                          QStringLiteral(" Die neuen Orte stehen aber schon in \"%1\", das sich "
                                         "nicht wiederherstellen ließ; die Flugplätze wurden "
                                         "nicht übernommen.")
                              .arg(common::displayName(placesBefore->path)));
        }
        // Reached only after the database file was written, so a failed save is never noted as
        // saved.
        lists.airfieldList.noteSaved(airfieldPath);
    }
    return result;
}

QString mergeQuestion(const MergeSource& source, const MergePlan& plan) {
    const AirfieldMergePlan& airfields = plan.airfields;
    // Title and count are filled in by one arg() call, so a percent sign with a digit in a file
    // name is not mistaken for a placeholder.
    QString text = QStringLiteral("Die Datei %1 enthält %2")
                       .arg(source.title, airfieldsCount(qsizetype(source.airfields.size())));
    if (!source.places.isEmpty()) {
        text += QStringLiteral(" und ") + waypointsCount(source.places.size());
    }
    text += QLatin1Char('.');
    // A source with places alone skips the airfield figures and also gets the more general closing
    // question below.
    if (!source.airfields.empty()) {
        text += QStringLiteral(
                    "\n\nNeu aufgenommen würden: %1\nErgänzt würden: %2\n"
                    "Schon vollständig bekannt: %3\n")
                    .arg(airfieldsCount(airfields.added.size()),
                         airfieldsCount(qsizetype(airfields.completed.size())),
                         airfieldsCount(airfields.unchanged));
        if (airfields.refused > 0) {
            text += QStringLiteral("Wegen Widersprüchen nicht übernommen: %1\n")
                        .arg(airfieldsCount(airfields.refused));
        }
        text += QStringLiteral("Was Ihre Flugplätze schon wissen, bleibt unverändert.");
    }
    if (!source.unread.empty()) {
        text += source.unread.size() == 1
                    ? QStringLiteral("\n\n1 Zeile der Datei kann nicht gelesen werden.")
                    : QStringLiteral("\n\n%1 Zeilen der Datei können nicht gelesen werden.")
                          .arg(source.unread.size());
    }
    text += source.airfields.empty()
                ? QStringLiteral("\n\nSoll die Datei übernommen werden?")
                : QStringLiteral("\n\nSollen die Flugplätze übernommen werden?");
    return text;
}

// Meant for a source with at least one place: a single one gets the singular verb and no number,
// more are counted.
QString placesQuestion(const MergeSource& source) {
    const QString what =
        source.places.size() == 1
            ? QStringLiteral("Soll der weitere Wegpunkt")
            : QStringLiteral("Sollen die %1 weiteren Wegpunkte").arg(source.places.size());
    return QStringLiteral(
               "%1 der Datei %2 (Wendepunkte, Außenlandefelder und andere Orte) als eigene "
               "Ziele übernommen werden? Ein Ort, den es unter demselben Namen im Umkreis von "
               "1 km schon gibt, wird übersprungen.")
        .arg(what, source.title);
}

// The lines for added, completed and unchanged airfields appear even when their count is zero; the
// later ones appear only when there is something to report.
QString mergeSummary(const MergeSource& source, const MergePlan& plan) {
    const AirfieldMergePlan& airfields = plan.airfields;
    QStringList lines;
    lines.append(QStringLiteral("Übernahme aus %1:").arg(source.title));

    QString added = QStringLiteral("neu aufgenommen: ") + airfieldsCount(airfields.added.size());
    if (!airfields.added.isEmpty()) {
        QStringList names;
        for (qsizetype i = 0; i < airfields.added.size() && i < LISTED_AIRFIELDS; ++i) {
            names.append(shownName(airfields.added[i]));
        }
        // The ellipsis joins the list as one more entry, so 12 added airfields read as ten names
        // followed by ", …".
        if (airfields.added.size() > LISTED_AIRFIELDS) {
            names.append(QStringLiteral("…"));
        }
        added += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    lines.append(added);

    QString completed =
        QStringLiteral("ergänzt: ") + airfieldsCount(qsizetype(airfields.completed.size()));
    for (std::size_t i = 0; i < airfields.completed.size() && i < std::size_t(LISTED_AIRFIELDS);
         ++i) {
        const CompletedAirfield& airfield = airfields.completed[i];
        completed += QStringLiteral("\n    ") + shownName(airfield.record) + QStringLiteral(": ") +
                     airfield.fields.join(QStringLiteral(", "));
    }
    // Here the rest is counted: with 13 completed airfields, ten are listed with their filled
    // fields and the last line says "und 3 weitere".
    if (airfields.completed.size() > std::size_t(LISTED_AIRFIELDS)) {
        completed += QStringLiteral("\n    und %1 weitere")
                         .arg(airfields.completed.size() - std::size_t(LISTED_AIRFIELDS));
    }
    lines.append(completed);
    lines.append(QStringLiteral("unverändert: ") + airfieldsCount(airfields.unchanged));
    if (airfields.refused > 0) {
        QString refused = QStringLiteral(
                              "nicht übernommen, weil sie Ihren Flugplätzen oder "
                              "einander widersprechen: ") +
                          airfieldsCount(airfields.refused);
        // The heading gives the number of refused airfields, while the list and its remainder go
        // by the conflict texts.
        for (qsizetype i = 0; i < airfields.conflicts.size() && i < LISTED_AIRFIELDS; ++i) {
            refused += QStringLiteral("\n    ") + airfields.conflicts[i];
        }
        if (airfields.conflicts.size() > LISTED_AIRFIELDS) {
            refused += QStringLiteral("\n    und %1 weitere")
                           .arg(airfields.conflicts.size() - LISTED_AIRFIELDS);
        }
        lines.append(refused);
    }

    // Three cases: places taken are counted even if none was new, places offered but declined are
    // named as such, and a source without places adds no line unless they were asked for.
    if (plan.placesTaken) {
        QString places = QStringLiteral("eigene Ziele neu: ") + placesCount(plan.newPlaces.size());
        if (plan.knownPlaces > 0) {
            places += QStringLiteral(" (%1 schon vorhanden)").arg(placesCount(plan.knownPlaces));
        }
        lines.append(places);
    } else if (!source.places.isEmpty()) {
        lines.append(QStringLiteral("nicht als eigene Ziele übernommen: ") +
                     waypointsCount(source.places.size()));
    }
    if (!source.outside.isEmpty()) {
        lines.append(
            QStringLiteral("nicht übernommen, weil außerhalb dessen gelegen, was ein Eintrag "
                           "fassen kann (nördliche Breite, östliche Länge unter 100°): %1 (%2)")
                .arg(common::countOf(source.outside.size(), QStringLiteral("Wegpunkt"),
                                     QStringLiteral("Wegpunkte")),
                     linesText(source.outside)));
    }
    if (!source.unread.empty()) {
        lines.append(unreadText(source.unread));
    }
    if (!source.renamed.isEmpty()) {
        lines.append(replacedNamesNote(source.renamed));
    }
    // The same two conditions by which saveMerged() decides whether to write a file, so this line
    // appears exactly when neither file needed writing.
    if (!airfields.changesDatabase() && plan.newPlaces.isEmpty()) {
        lines.append(QStringLiteral("Es wurde nichts geändert."));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace exchange
