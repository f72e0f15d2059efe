#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace support {

// A test fixture with an empty working directory of its own and helpers
// to put files there and read them back byte for byte.
class TempDirectoryTest : public ::testing::Test {
  protected:
    QString dir() const { return directory_.path(); }
    QString path(const QString& name) const { return directory_.filePath(name); }

    void writeBytes(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readBytes(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }

  private:
    QTemporaryDir directory_;
};

}  // namespace support
