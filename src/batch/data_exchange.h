#pragma once

#include <QString>
#include <QStringList>

// The airfield database exchanged with flight computers and other lists,
// without a window.
namespace batch {

// What a run did: the exit status (0 done, 1 a file refused), what goes to
// standard output (the summary or the path written) and the messages for
// standard error.
struct ExchangeRun {
    int exitCode = 0;
    QString output;
    QStringList messages;
};

// "--import-cup": the CUP file's airfields merged into "flughafn.dat" of
// `directory`, and with `places` its other waypoints into "orte.dat"; the
// summary as output. A CUP file or database that cannot be read changes
// nothing.
ExchangeRun importCup(const QString& directory, const QString& cupPath, bool places);

// "--export-cup": every airfield with a known position (and with `places`
// every own place) written to `outPath`, which must end in ".cup".
ExchangeRun exportCup(const QString& directory, const QString& outPath, bool places);

// "--import-airspace": the OpenAir file checked and copied into the folder
// "luftraum" of `directory` (a file of that name there kept as "NAME.bak");
// how many airspaces it holds as output. A file without a readable airspace
// changes nothing.
ExchangeRun importAirspace(const QString& directory, const QString& airspacePath);

// "--merge-default-data": the default airfields and places of
// `defaultDirectory` merged into the files of `directory`, and the stand
// recorded.
ExchangeRun mergeDefaultData(const QString& directory, const QString& defaultDirectory);

}  // namespace batch
