#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace planning {

// With "auto" the variation of a place is the magnetic model's declination
// there on the plan's date, rounded to a whole degree (east positive), so
// that every heading of the plan adds up as printed. Nothing outside the
// model's span.
std::optional<int> automaticVariation(double latitude, double longitude, QDate date);

// Why "auto" gives no plan on `date`, in German.
QString automaticVariationRefusal(QDate date);

}  // namespace planning
