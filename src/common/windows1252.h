#pragma once

#include <QByteArray>
#include <QString>

namespace common {

// The data files are Windows-1252. Every character of that set is one UTF-16
// unit in memory, so record positions are QString positions.
QString decodeWindows1252(const QByteArray& bytes);

// Encodes text that canEncodeWindows1252() accepted; anything else would be
// lost, which is why callers check first.
QByteArray encodeWindows1252(const QString& text);

bool canEncodeWindows1252(const QString& text);

// The first character that Windows-1252 cannot hold, or a null QChar.
QChar firstUnencodable(const QString& text);

}  // namespace common
