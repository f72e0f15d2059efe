#pragma once

#include <QString>
#include <QStringList>

namespace search {

// The two files a search or a map drawing looks at, in file order (the
// listing keeps that order), and what went wrong reading them.
struct SearchData {
    QStringList airfields;
    QStringList places;
    // German, each naming its file; empty when both files were read.
    QStringList problems;
};

// The records of "flughafn.dat" from its lines: up to "listenende" (or to
// the end of a file without it), each brought to full length, empty lines
// left out.
QStringList airfieldRecordsInFileOrder(const QStringList& lines);

// Reads both files from the data directory, as they are on disk now, so a
// search sees what was saved last; the places as the place loader reads
// them, in file order. A file that cannot be read contributes nothing and a
// message. "orte.dat" is read only when `withPlaces`.
SearchData readSearchData(const QString& directory, bool withPlaces = true);

}  // namespace search
