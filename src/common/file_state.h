#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace common {

// A hash of a file's content, for telling whether the file has changed:
// the same however the content is handed over in pieces, and quick enough
// to run over every byte the program reads or writes. It guards against
// accidents, not against anyone making two files alike on purpose.
class ContentHash {
  public:
    void add(QByteArrayView bytes);
    // Of everything added so far.
    size_t value() const;
    qint64 size() const { return size_; }

  private:
    static constexpr qsizetype CHUNK = 64 * 1024;
    void addChunk(QByteArrayView chunk);

    QByteArray pending_;  // the start of the next chunk
    size_t hash_ = 0;
    qint64 size_ = 0;
};

// What tells at a glance that a file changed on disk: whether it is there,
// its size and when it was last written.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp fileStampOf(const QString& path);

// A file as the program last saw it: its stamp and the hash of its content
// (0 when its content was not read).
struct FileState {
    FileStamp stamp;
    size_t hash = 0;
};

// The file as it is now. Its content is read only when it could still be
// what `known` describes (a regular file of the same size); otherwise the
// hash stays 0. Nothing when the file exists but cannot be read.
std::optional<FileState> currentFileState(const QString& path, const FileState& known);

// Whether the file now holds something else than it did: it appeared, went
// away, or its content differs. A file only touched (a new modification
// time over the same bytes) holds nothing that could be lost.
bool contentChanged(const FileState& known, const FileState& now);

}  // namespace common
