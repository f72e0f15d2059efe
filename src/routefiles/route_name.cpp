#include "routefiles/route_name.h"

#include <QDir>
#include <algorithm>

#include "common/text_file.h"

namespace routefiles {

bool isRouteName(const QString& name) {
    // The extension is the program's to add.
    return common::isBareFileName(name) && !name.contains(QLatin1Char('.'));
}

QString routeNameOfFile(const QString& fileName) {
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QStringList listFiles(const QString& directory, const QStringList& extensions) {
    QStringList found;
    const QStringList entries = QDir(directory).entryList(QDir::Files, QDir::Name);
    for (const QString& entry : entries) {
        const bool matches =
            std::any_of(extensions.begin(), extensions.end(), [&entry](const QString& extension) {
                return entry.endsWith(extension, Qt::CaseInsensitive);
            });
        if (matches) {
            found << entry;
        }
    }
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return found;
}

}  // namespace routefiles
