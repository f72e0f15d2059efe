#include "common/data_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/text_file.h"

// The build tells where the installed program finds its default data and
// where the program of the build itself finds them.
#ifndef ZIRKAVO_DEFAULT_DATA_FROM_PROGRAM
#define ZIRKAVO_DEFAULT_DATA_FROM_PROGRAM ""
#endif
#ifndef ZIRKAVO_BUILD_DIRECTORY
#define ZIRKAVO_BUILD_DIRECTORY ""
#endif
#ifndef ZIRKAVO_SOURCE_DATA_DIRECTORY
#define ZIRKAVO_SOURCE_DATA_DIRECTORY ""
#endif

namespace common {

namespace {

QString quoted(const QString& text) {
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

bool holdsDatabase(const QString& directory) {
    return QFileInfo::exists(findFileIgnoringCase(directory, DATA_DIRECTORY_MARK));
}

bool sameDirectory(const QString& one, const QString& other) {
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

// The folder of the running program; empty when it cannot be told.
QString programDirectory() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// A copy that is either whole or not there: the default files are large
// enough for a full disk to cut one short.
bool copyWhole(const QString& from, const QString& to) {
    QFile source;
    if (!openRegularFile(from, source)) {
        return false;
    }
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        return false;
    }
    QSaveFile target(to);
    return openForSafeWrite(target) && target.write(bytes) == bytes.size() && target.commit();
}

}  // namespace

DataDirectoryInputs dataDirectoryInputs(const QString& option) {
    DataDirectoryInputs inputs;
    inputs.option = option;
    inputs.environment = qEnvironmentVariable(qPrintable(DATA_DIRECTORY_VARIABLE));
    inputs.workingDirectory = QDir::currentPath();
    inputs.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    inputs.home = QDir::homePath();
    return inputs;
}

QString chooseDataDirectory(const DataDirectoryInputs& inputs) {
    const QDir working(inputs.workingDirectory);
    for (const QString& named : {inputs.option, inputs.environment}) {
        if (!named.isEmpty()) {
            return QDir::cleanPath(working.absoluteFilePath(named));
        }
    }
    // Data directories made before the program found its own keep working.
    if (holdsDatabase(inputs.workingDirectory)) {
        return QDir::cleanPath(inputs.workingDirectory);
    }
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    const QString dataHome =
        !inputs.xdgDataHome.isEmpty() && QDir::isAbsolutePath(inputs.xdgDataHome)
            ? inputs.xdgDataHome
            : QDir(inputs.home).filePath(QStringLiteral(".local/share"));
    return QDir::cleanPath(QDir(dataHome).filePath(QStringLiteral("zirkavo")));
}

QString findDefaultData(const QString& programDirectory, const DefaultDataPlaces& places) {
    if (programDirectory.isEmpty()) {
        return QString();
    }
    if (!places.fromProgram.isEmpty()) {
        const QString installed =
            QDir::cleanPath(QDir(programDirectory).filePath(places.fromProgram));
        if (holdsDatabase(installed)) {
            return installed;
        }
    }
    // Only the program of the build itself may take the source tree's data:
    // an installed copy must never depend on a source tree lying about.
    if (!places.buildDirectory.isEmpty() &&
        sameDirectory(programDirectory, places.buildDirectory) &&
        holdsDatabase(places.sourceData)) {
        return QDir::cleanPath(places.sourceData);
    }
    return QString();
}

QString defaultDataDirectory() {
    const DefaultDataPlaces places{QStringLiteral(ZIRKAVO_DEFAULT_DATA_FROM_PROGRAM),
                                   QStringLiteral(ZIRKAVO_BUILD_DIRECTORY),
                                   QStringLiteral(ZIRKAVO_SOURCE_DATA_DIRECTORY)};
    return findDefaultData(programDirectory(), places);
}

DataDirectorySetup prepareDataDirectory(const QString& directory, const QString& defaultData) {
    DataDirectorySetup setup;
    const QFileInfo folder(directory);
    if (folder.exists() && !folder.isDir()) {
        setup.ok = false;
        setup.message = QStringLiteral(
                            "Der Datenordner %1 ist kein Ordner. Bitte einen anderen "
                            "mit \"--data-dir\" oder %2 angeben.")
                            .arg(quoted(directory), DATA_DIRECTORY_VARIABLE);
        return setup;
    }
    if (folder.isDir() && holdsDatabase(directory)) {
        return setup;
    }
    if (!folder.exists()) {
        if (!QDir().mkpath(directory)) {
            setup.ok = false;
            setup.message = QStringLiteral("Der Datenordner %1 konnte nicht angelegt werden.")
                                .arg(quoted(directory));
            return setup;
        }
        setup.created = true;
    }

    QStringList failed;
    if (!defaultData.isEmpty()) {
        const QFileInfoList files = QDir(defaultData).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            const QFileInfo target(findFileIgnoringCase(directory, file.fileName()));
            // A dangling link counts as there: writing would replace the link.
            if (target.exists() || target.isSymLink()) {
                continue;
            }
            (copyWhole(file.filePath(), target.filePath()) ? setup.copied : failed)
                << file.fileName();
        }
    }

    QString& message = setup.message;
    if (!setup.copied.isEmpty()) {
        message = (setup.created ? QStringLiteral("Der Datenordner %1 wurde angelegt und mit den "
                                                  "mitgelieferten Daten gefüllt (%2).")
                                 : QStringLiteral("Der Datenordner %1 wurde mit den "
                                                  "mitgelieferten Daten gefüllt (%2)."))
                      .arg(quoted(directory), setup.copied.join(QStringLiteral(", ")));
        message +=
            QStringLiteral(" Dort speichert ZIRKAVO Flugplätze, Orte, Flugzeugdaten und Routen.");
    } else if (setup.created) {
        message = QStringLiteral("Der Datenordner %1 wurde angelegt.").arg(quoted(directory));
    }
    if (defaultData.isEmpty() && setup.created) {
        message += QStringLiteral(" Die mitgelieferten Daten wurden nicht gefunden.");
    }
    if (!failed.isEmpty()) {
        if (message.isEmpty()) {
            message = QStringLiteral("Im Datenordner %1:").arg(quoted(directory));
        }
        message += QStringLiteral(" Nicht kopiert werden konnte: %1.")
                       .arg(failed.join(QStringLiteral(", ")));
    }
    return setup;
}

QString findNamedFile(const QString& typed, const QString& workingDirectory,
                      const QString& dataDirectory) {
    if (typed.isEmpty() || QDir::isAbsolutePath(typed)) {
        return typed;
    }
    const QString fromWorking = QDir::cleanPath(QDir(workingDirectory).filePath(typed));
    if (QFileInfo::exists(fromWorking)) {
        return fromWorking;
    }
    if (dataDirectory.isEmpty()) {
        return typed;
    }
    const QString inData = QDir(dataDirectory).filePath(typed);
    if (QFileInfo::exists(inData)) {
        return QDir::cleanPath(inData);
    }
    if (!typed.contains(QLatin1Char('/'))) {
        const QString found = findFileIgnoringCase(dataDirectory, typed);
        if (QFileInfo::exists(found)) {
            return found;
        }
    }
    return typed;
}

}  // namespace common
