#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;

namespace common {

class ContentHash;

// The encodings a data file may come in. The program writes only
// Windows-1252; the others are what other editors save.
enum class TextEncoding { Windows1252, Utf8, Utf16 };

// "UTF-8", "UTF-16", "Windows-1252": for messages.
QString encodingName(TextEncoding encoding);

// The lines of a data file, decoded. Every character in them is one that
// Windows-1252 holds, so positions in a line are character positions and the
// lines can always be written back.
struct DecodedLines {
    QStringList lines;
    TextEncoding encoding = TextEncoding::Windows1252;
    // Lines (from 0) in which a character that Windows-1252 cannot hold, or
    // a byte sequence that was no character, was replaced by "?".
    QList<qsizetype> replacedLines;
    // Lines (from 0, ascending) that hold a control character, as
    // hasControlCharacter() tells; found while decoding, so that a loader
    // need not look at every character once more.
    QList<qsizetype> controlLines;
};

// The one decoding step of every loader:
// - a UTF-8 byte-order mark: UTF-8;
// - a UTF-16 byte-order mark (either byte order), or without a mark the
//   zero bytes of UTF-16 in one byte of nearly every pair of the file's
//   beginning: UTF-16;
// - text that is valid UTF-8 and holds at least one multi-byte sequence:
//   UTF-8;
// - anything else: Windows-1252.
// A byte-order mark is not part of the text. Lines end with CR LF or LF
// alone, or with CR alone in a file whose beginning holds carriage returns
// but no line feed; a last line without line end counts, a final line end
// does not start an empty line.
DecodedLines decodeTextLines(const QByteArray& bytes);

// The same lines, read from a device in blocks of `blockSize` bytes, so that
// a large Windows-1252 file is never held twice in memory (as bytes and as
// text); files in the other encodings, which only other editors write, are
// read whole. Every byte the lines were decoded from goes to `seen` when
// given. Nothing when the device fails to read.
std::optional<DecodedLines> decodeTextLinesFrom(QIODevice& device, qsizetype blockSize = 1 << 20,
                                                ContentHash* seen = nullptr);

// The same lines for a loader that keeps a Windows-1252 file's bytes (the
// airfield database): each line of such a file goes to `takeLine` as the
// bytes between its line ends, a block at a time, and no text is made of
// it; `takeLine` returns false to read no further. A file in another
// encoding is decoded whole, as decodeTextLinesFrom() does, into
// `otherEncoding`. Every byte of the file goes to `seen` when given, also
// after `takeLine` has ended the lines. Returns the encoding; nothing when
// the device fails to read.
std::optional<TextEncoding> readLinesFrom(QIODevice& device,
                                          const std::function<bool(QByteArrayView)>& takeLine,
                                          DecodedLines& otherEncoding,
                                          qsizetype blockSize = 1 << 20,
                                          ContentHash* seen = nullptr);

// The encoding decodeTextLines() would take the bytes for.
TextEncoding detectEncoding(const QByteArray& bytes);

// A line holding a control character (NUL, CR, tab ..., or one of the C1
// controls that the unassigned Windows-1252 bytes stand for) is no text
// line of a data file.
bool hasControlCharacter(const QString& line);

}  // namespace common
