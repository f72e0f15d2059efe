#include "common/data_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <pwd.h>
#include <unistd.h>

#include "common/quoted.h"
#include "common/text_file.h"

// The build tells where the installed program finds its default data and
// the name of the link to the source tree's data it puts beside the program
// of the build; neither names a folder of the machine it was built on.
#ifndef ZIRKAVO_DEFAULT_DATA_FROM_PROGRAM
#define ZIRKAVO_DEFAULT_DATA_FROM_PROGRAM ""
#endif
#ifndef ZIRKAVO_BUILD_DATA_LINK
#define ZIRKAVO_BUILD_DATA_LINK ""
#endif

namespace common {

namespace {

bool holdsDatabase(const QString& directory) {
    return QFileInfo::exists(findFileIgnoringCase(directory, DATA_DIRECTORY_MARK));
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
    inputs.home = homeDirectory();
    return inputs;
}

QString homeDirectory() {
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) {
        return QDir::cleanPath(home);
    }
    // A session without HOME (a service, "env -i"): the home the user
    // database gives, never the root folder.
    const passwd* user = getpwuid(getuid());
    if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') {
        return QDir::cleanPath(QFile::decodeName(user->pw_dir));
    }
    return QString();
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
    const bool xdgDataHome =
        !inputs.xdgDataHome.isEmpty() && QDir::isAbsolutePath(inputs.xdgDataHome);
    if (!xdgDataHome && inputs.home.isEmpty()) {
        return QString();
    }
    const QString dataHome = xdgDataHome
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
    // Only the program of a build has the link to the source tree's data
    // beside it: an installed copy never depends on a source tree lying about.
    if (!places.buildDataLink.isEmpty()) {
        const QString linked = QDir(programDirectory).filePath(places.buildDataLink);
        if (holdsDatabase(linked)) {
            return QDir::cleanPath(linked);
        }
    }
    return QString();
}

QString defaultDataDirectory() {
    const DefaultDataPlaces places{QStringLiteral(ZIRKAVO_DEFAULT_DATA_FROM_PROGRAM),
                                   QStringLiteral(ZIRKAVO_BUILD_DATA_LINK)};
    return findDefaultData(programDirectory(), places);
}

QString unknownDataDirectoryMessage() {
    return QStringLiteral(
               "Es ist kein Datenordner bekannt: die Umgebungsvariable HOME ist nicht gesetzt, "
               "und die Benutzerdatenbank nennt kein Heimatverzeichnis. Bitte einen Datenordner "
               "mit \"--data-dir\" oder %1 angeben.")
        .arg(DATA_DIRECTORY_VARIABLE);
}

DataDirectorySetup prepareDataDirectory(const QString& directory, const QString& defaultData) {
    DataDirectorySetup setup;
    if (directory.isEmpty()) {
        setup.ok = false;
        setup.message = unknownDataDirectoryMessage();
        return setup;
    }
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
