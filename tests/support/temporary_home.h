#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace support {

// An empty home directory for as long as it lives: a copy the program
// offers to write "in the home directory" lands here, not in the home of
// whoever runs the tests.
class TemporaryHome {
  public:
    TemporaryHome() : old_(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(home_.path())); }
    ~TemporaryHome() { qputenv("HOME", old_); }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool isValid() const { return home_.isValid(); }
    QString path(const QString& name) const { return QDir(home_.path()).filePath(name); }
    QStringList files() const { return QDir(home_.path()).entryList(QDir::Files); }
    QByteArray readBytes(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void clear() const {
        for (const QString& name : files()) {
            QFile::remove(path(name));
        }
    }

  private:
    QTemporaryDir home_;
    QByteArray old_;
};

}  // namespace support
