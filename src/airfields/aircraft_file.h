#pragma once

#include <QString>

#include "common/one_based.h"
#include "common/text_file.h"

namespace airfields {

// The compass deviations, one for every 30 degrees.
inline constexpr int DEVIATION_COUNT = 12;

// The aircraft as the main window shows it: the texts of the airspeed and
// consumption labels, the caption of the speed-unit button ("km/h" or
// "kts") and the compass deviations at 30, 60, ... 360 degrees.
struct AircraftData {
    QString airspeedText = QStringLiteral(" 100");
    QString consumptionText = QStringLiteral(" 10");
    QString speedUnit = QStringLiteral("km/h");
    common::OneBased<double, DEVIATION_COUNT> deviationTable;

    bool inKnots() const { return speedUnit == QLatin1String("kts"); }
};

inline const QString AIRCRAFT_FILE = QStringLiteral("flugzeug.dat");
inline const QString VARIATION_FILE = QStringLiteral("variat.dat");

// The variation text that has every leg take its variation from the
// magnetic model; typed and read in any case, kept in lower case.
inline const QString AUTOMATIC_VARIATION = QStringLiteral("auto");
bool isAutomaticVariation(const QString& variationText);

// Paths are the file in the working directory, its name matched without
// regard to letter case. A save keeps the old file first when `toKeep`
// holds it.
common::FileLoad<AircraftData> loadAircraftFile(const QString& directory);
common::FileSave saveAircraftFile(const QString& directory, const AircraftData& aircraft,
                                  common::FilesToKeep& toKeep);
QString aircraftFilePath(const QString& directory);
QStringList aircraftFileLines(const AircraftData& aircraft);

// The variation as typed, or AUTOMATIC_VARIATION, also when the file is
// missing or holds no variation (an empty first line, blanks, no leading
// number): never 0 for want of a value. `holdsNoVariation`, when given,
// tells the last case apart, which the message names.
common::FileLoad<QString> loadVariationFile(const QString& directory,
                                            bool* holdsNoVariation = nullptr);
common::FileSave saveVariationFile(const QString& directory, const QString& variationText,
                                   common::FilesToKeep& toKeep);
QString variationFilePath(const QString& directory);

}  // namespace airfields
