#pragma once

#include <QString>

#include "common/one_based.h"
#include "common/text_file.h"

namespace airfields {

// The aircraft as the main window shows it: the texts of the airspeed and
// consumption labels, the caption of the speed-unit button ("km/h" or
// "kts") and the compass deviations at 30, 60, ... 360 degrees.
struct AircraftData {
    QString airspeedText = QStringLiteral(" 100");
    QString consumptionText = QStringLiteral(" 10");
    QString speedUnit = QStringLiteral("km/h");
    common::OneBased<double, 12> deviationTable;

    bool inKnots() const { return speedUnit == QLatin1String("kts"); }
};

inline const QString AIRCRAFT_FILE = QStringLiteral("flugzeug.dat");
inline const QString VARIATION_FILE = QStringLiteral("variat.dat");

// Paths are the file in the working directory; the aircraft file's name is
// matched without regard to letter case.
common::FileLoad<AircraftData> loadAircraftFile(const QString& directory);
common::FileSave saveAircraftFile(const QString& directory, const AircraftData& aircraft);

common::FileLoad<QString> loadVariationFile(const QString& directory);
common::FileSave saveVariationFile(const QString& directory, const QString& variationText);

}  // namespace airfields
