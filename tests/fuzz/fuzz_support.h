#pragma once

// What every loader fuzz target shares: a working directory of its own for
// the input and for what is saved from it, and the checks that end the run
// with a crash report when a load, save and reload do not agree.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/text_decoding.h"

namespace fuzz {

inline QTemporaryDir& workDirectory() {
    static QTemporaryDir directory;
    return directory;
}

// A folder below the working directory, created on first use.
inline QString folder(const QString& name) {
    const QString path = workDirectory().filePath(name);
    QDir().mkpath(path);
    return path;
}

inline QString writeInput(const QString& directory, const QString& name, const uint8_t* data,
                          size_t size) {
    const QString path = directory + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write the fuzz input to %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Windows-1252 text can happen to be valid UTF-8 (or begin like a byte-order
// mark); read back, it is then decoded otherwise, as it should be. The
// comparison means nothing for such a file.
inline bool readsAsOtherEncoding(const QString& path) {
    return common::detectEncoding(bytesOf(path)) != common::TextEncoding::Windows1252;
}

inline void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz
