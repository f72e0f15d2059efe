#pragma once

#include <sys/mount.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "support/file_size_limit.h"

namespace support {

// A disk of its own that the test fills up: a file system of 256 KB
// (a tmpfs mounted over a temporary folder, which root may do), everything
// the test puts there first, then a filler that takes every byte left.
// Where no file system can be mounted, a file size limit for the process
// makes every write fail as on a full disk instead. freeRoom() takes the
// filler (or the limit) away again, as a user deleting something would.
class FullDisk {
  public:
    FullDisk() {
        mounted_ = ::mount("tmpfs", QFile::encodeName(root_.path()).constData(), "tmpfs", 0,
                           "size=256k,mode=0700") == 0;
    }
    ~FullDisk() {
        limit_.reset();
        if (mounted_) {
            ::umount2(QFile::encodeName(root_.path()).constData(), MNT_DETACH);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool isValid() const { return root_.isValid(); }
    bool isMounted() const { return mounted_; }
    // A folder on the disk, made when missing.
    QString folder(const QString& name) const {
        QDir(root_.path()).mkpath(name);
        return QDir(root_.path()).filePath(name);
    }

    void fill() {
        if (!mounted_) {
            limit_ = std::make_unique<FileSizeLimit>(1);
            return;
        }
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return;
        }
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        // The last page of the filler may have taken a part of a block.
        while (filler.write("x", 1) == 1) {
        }
    }
    void freeRoom() {
        limit_.reset();
        QFile::remove(fillerPath());
    }

  private:
    QString fillerPath() const { return QDir(root_.path()).filePath(QStringLiteral(".voll")); }

    QTemporaryDir root_;
    bool mounted_ = false;
    std::unique_ptr<FileSizeLimit> limit_;
};

}  // namespace support
