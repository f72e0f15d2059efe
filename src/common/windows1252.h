#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace common {

// The data files are Windows-1252. Every character of that set is one UTF-16
// unit in memory, so record positions are QString positions.
QString decodeWindows1252(QByteArrayView bytes);
// The same, telling besides whether the text holds a control character
// (below 0x20, 0x7F, or one of the unassigned bytes' C1 controls).
QString decodeWindows1252(QByteArrayView bytes, bool& hasControl);

// The character of one byte.
char16_t windows1252Character(unsigned char byte);

// Whether Windows-1252 bytes decode to text holding a control character,
// as decodeWindows1252() tells, without decoding them.
bool hasControlByte(QByteArrayView bytes);

// Writes the Windows-1252 bytes of `text` to `out` (room for text.size()
// bytes) for a line of a file. Returns -1, or the position of the first
// character that cannot be written: one Windows-1252 does not hold, or a
// line feed, which would split the line in two.
qsizetype encodeWindows1252Into(QStringView text, char* out);

// Encodes text that canEncodeWindows1252() accepted; anything else would be
// lost, which is why callers check first.
QByteArray encodeWindows1252(const QString& text);

bool canEncodeWindows1252(const QString& text);

// The first character that Windows-1252 cannot hold, or a null QChar.
QChar firstUnencodable(const QString& text);

// For text the user types: true when every character is one of the set.
// The five bytes the set leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// are read as the C1 controls of the same value so that a file holding them
// is written back unchanged; those controls are no characters to type and
// are refused here, as is everything canEncodeWindows1252() refuses.
bool fitsWindows1252(const QString& text);

// The character at `position` whole: with its second UTF-16 unit when it
// lies beyond the first 65536, for a message naming it.
QString characterAt(const QString& text, qsizetype position);

// The first character fitsWindows1252() refuses, whole (a character beyond
// the first 65536 takes two UTF-16 units), for a message; empty when there
// is none.
QString firstCharacterOutsideWindows1252(const QString& text);

}  // namespace common
