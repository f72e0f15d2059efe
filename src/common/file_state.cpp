#include "common/file_state.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "common/text_file.h"

namespace common {

void ContentHash::addChunk(QByteArrayView chunk) {
    hash_ = qHashBits(chunk.data(), size_t(chunk.size()), hash_);
}

void ContentHash::add(QByteArrayView bytes) {
    size_ += bytes.size();
    // Whole chunks straight from the bytes; only the edges are copied.
    if (!pending_.isEmpty()) {
        const qsizetype taken = std::min(CHUNK - pending_.size(), bytes.size());
        pending_.append(bytes.first(taken));
        bytes = bytes.sliced(taken);
        if (pending_.size() < CHUNK) {
            return;
        }
        addChunk(pending_);
        pending_.clear();
    }
    while (bytes.size() >= CHUNK) {
        addChunk(bytes.first(CHUNK));
        bytes = bytes.sliced(CHUNK);
    }
    pending_.append(bytes);
}

size_t ContentHash::value() const {
    // The last, partial chunk counts with its length, so that a file and the
    // same file with zero bytes added differ.
    return qHashBits(pending_.constData(), size_t(pending_.size()), hash_ ^ size_t(size_));
}

FileStamp fileStampOf(const QString& path) {
    FileStamp stamp;
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return stamp;
    }
    stamp.exists = true;
    stamp.size = qint64(status.st_size);
    stamp.modifiedNanoseconds =
        qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec);
#else
    const QFileInfo info(path);
    stamp.exists = info.exists();
    if (stamp.exists) {
        stamp.size = info.size();
        stamp.modifiedNanoseconds = info.lastModified().toMSecsSinceEpoch() * 1000000;
    }
#endif
    return stamp;
}

std::optional<FileState> currentFileState(const QString& path, const FileState& known) {
    FileState now;
    now.stamp = fileStampOf(path);
    if (!now.stamp.exists) {
        return now;
    }
    if (!known.stamp.exists || !QFileInfo(path).isFile() || now.stamp.size != known.stamp.size) {
        return now;
    }
    QFile file;
    if (!openRegularFile(path, file)) {
        return std::nullopt;
    }
    ContentHash hash;
    QByteArray block;
    constexpr qint64 BLOCK = 1 << 20;
    for (;;) {
        block.resize(BLOCK);
        const qint64 got = file.read(block.data(), BLOCK);
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        hash.add(QByteArrayView(block.constData(), got));
    }
    now.stamp.size = hash.size();
    now.hash = hash.value();
    return now;
}

bool contentChanged(const FileState& known, const FileState& now) {
    if (known.stamp.exists != now.stamp.exists) {
        return true;
    }
    return known.stamp.exists && (known.stamp.size != now.stamp.size || known.hash != now.hash);
}

}  // namespace common
