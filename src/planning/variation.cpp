#include "planning/variation.h"

#include "common/number_text.h"
#include "earth/magnetic_model.h"

namespace planning {

std::optional<int> automaticVariation(double latitude, double longitude, QDate date) {
    const std::optional<double> declination = earth::magneticDeclination(latitude, longitude, date);
    if (!declination) {
        return std::nullopt;
    }
    return int(common::rounded(*declination));
}

QString automaticVariationRefusal(QDate date) {
    return QStringLiteral(
               "Für den %1 kann die Variation nicht automatisch bestimmt werden: das Modell des "
               "Erdmagnetfelds gilt nur vom 01.01.2025 bis zum 31.12.2029. Bitte geben Sie die "
               "Variation als Zahl ein.")
        .arg(date.toString(QStringLiteral("dd.MM.yyyy")));
}

}  // namespace planning
