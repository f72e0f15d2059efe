#include "search/radius_search.h"

#include <algorithm>

#include "airfields/airfield_record.h"
#include "common/geo.h"
#include "common/number_text.h"

namespace search {

namespace {

constexpr int EMPTY_LINES_ABOVE_LISTING = 13;
constexpr int RIGHT_COLUMN = 40;
constexpr double LISTING_TOP = 2520;
const QString LISTING_FONT = QStringLiteral("courier");
constexpr double LISTING_POINTS = 8.25;

bool approvalHas(int approvalBits, int bit) {
    return (approvalBits & bit) != 0;
}

// The entries of one file that lie inside the radius; stops at the first
// match beyond MAX_LISTED and reports it.
class Collector {
  public:
    Collector(SearchListing& listing, double radiusKm) : listing_(listing), radiusKm_(radiusKm) {}

    // False when the listing is full and the place would have been one
    // more. Its text is made only when it is listed.
    template <typename Text>
    bool offer(double latitude, double longitude, platform::Color color, Text placeText) {
        // Most places of a large database lie too far north or south; they
        // are told without the cosines.
        if (common::certainlyNotCloser(listing_.centre.latitude, latitude, radiusKm_)) {
            return true;
        }
        const double distance = common::distanceKm(listing_.centre.latitude,
                                                   listing_.centre.longitude, latitude, longitude)
                                    .distanceKm;
        if (!(distance < radiusKm_)) {
            return true;
        }
        if (int(listing_.entries.size()) == MAX_LISTED) {
            return false;
        }
        listing_.entries.push_back({placeText(), color, column_});
        column_ = 1 - column_;
        return true;
    }
    void newLine() { column_ = 0; }

  private:
    SearchListing& listing_;
    double radiusKm_;
    int column_ = 0;
};

}  // namespace

FilterBoxes filterOf(const SearchState& search) {
    return {search.filterAll, search.filterUltralight, search.filterGlider, search.filterPowered};
}

void storeFilter(SearchState& search, const FilterBoxes& boxes) {
    search.filterAll = boxes.all;
    search.filterUltralight = boxes.ultralight;
    search.filterGlider = boxes.glider;
    search.filterPowered = boxes.powered;
}

FilterBoxes clickFilterBox(FilterBoxes boxes, FilterBox box, bool ticked) {
    if (box == FilterBox::All) {
        if (ticked) {
            return FilterBoxes{};
        }
        boxes.all = false;
        return boxes;
    }
    switch (box) {
        case FilterBox::Ultralight:
            boxes.ultralight = ticked;
            break;
        case FilterBox::Glider:
            boxes.glider = ticked;
            break;
        case FilterBox::Powered:
            boxes.powered = ticked;
            break;
        case FilterBox::All:
            break;
    }
    if (ticked) {
        boxes.all = false;
    } else if (!boxes.ultralight && !boxes.glider && !boxes.powered) {
        return FilterBoxes{};
    }
    return boxes;
}

bool passesApprovalFilter(int approvalBits, const FilterBoxes& boxes) {
    return boxes.all ||
           (boxes.ultralight && approvalHas(approvalBits, airfields::APPROVAL_ULTRALIGHT)) ||
           (boxes.glider && approvalHas(approvalBits, airfields::APPROVAL_GLIDER)) ||
           (boxes.powered && approvalHas(approvalBits, airfields::APPROVAL_POWERED));
}

bool passesApprovalFilter(const QString& record, const FilterBoxes& boxes) {
    return passesApprovalFilter(airfields::approvalBits(record), boxes);
}

platform::Color listingColor(int approvalBits) {
    return approvalHas(approvalBits, airfields::APPROVAL_ULTRALIGHT) ? DARK_BLUE : platform::BLACK;
}

int sliderRadiusKm(int sliderValue) {
    return int(common::intPart(sliderValue / 5.0)) * 5;
}

QString radiusLabelText(int radiusKm) {
    return common::numberText(radiusKm) + QStringLiteral(" km");
}

Position positionOf(const QString& placeText) {
    return {airfields::latitudeOf(placeText), airfields::longitudeOf(placeText)};
}

QString centreName(const QString& centreText) {
    return airfields::name(centreText);
}

bool hasCoordinates(const QString& centreText) {
    const auto fourDigits = [&](airfields::Field field) {
        const QString digits = airfields::fieldText(centreText, field);
        return digits.size() == field.width &&
               std::all_of(digits.begin(), digits.end(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    return fourDigits(airfields::LATITUDE_FIELD) && fourDigits(airfields::LONGITUDE_FIELD);
}

QString noCoordinatesMessage(const QString& centreText) {
    const QString name = centreName(centreText).trimmed();
    return QStringLiteral(
               "Für %1 sind keine Koordinaten gespeichert, deshalb kann um den Platz "
               "nicht gesucht werden. Bitte wählen Sie einen Platz mit Koordinaten "
               "oder geben Sie sie mit \"Koordinaten\" ein.")
        .arg(name.isEmpty() ? QStringLiteral("diesen Platz")
                            : QLatin1Char('"') + name + QLatin1Char('"'));
}

bool acceptCentre(platform::Dialogs& dialogs, const QString& centreText) {
    if (centreText.isEmpty()) {
        dialogs.message(NO_CENTRE_MESSAGE, NO_CENTRE_TITLE, platform::MB_STOP);
        return false;
    }
    if (!hasCoordinates(centreText)) {
        dialogs.message(noCoordinatesMessage(centreText), NO_CENTRE_TITLE, platform::MB_STOP);
        return false;
    }
    return true;
}

SearchListing runRadiusSearch(const QString& centreText, double radiusKm, const FilterBoxes& boxes,
                              const SearchData& data) {
    SearchListing listing;
    listing.problems = data.problems;
    listing.centre = positionOf(centreText);
    Collector collector(listing, radiusKm);
    const airfields::AirfieldStore& store = data.airfields;
    bool full = false;
    store.scanPositionsNear(
        listing.centre.latitude, radiusKm, [&](const airfields::AirfieldStore::Position& airfield) {
            if (!passesApprovalFilter(airfield.approval, boxes)) {
                return true;
            }
            full = !collector.offer(airfield.latitude, airfield.longitude,
                                    listingColor(airfield.approval),
                                    [&] { return store.placeText(airfield.index); });
            return !full;
        });
    listing.airfieldCount = int(listing.entries.size());
    if (full) {
        listing.closingMessage = TOO_MANY_AIRFIELDS;
        return listing;
    }
    if (!boxes.all) {
        return listing;
    }
    listing.placesSearched = true;
    collector.newLine();
    for (const QString& place : data.places) {
        const Position position = positionOf(place);
        if (!collector.offer(position.latitude, position.longitude, platform::BLACK,
                             [&place] { return airfields::placeText(place); })) {
            listing.closingMessage = TOO_MANY_PLACES;
            return listing;
        }
    }
    return listing;
}

void printSearchListing(platform::Canvas& canvas, const SearchListing& listing) {
    canvas.setFont(LISTING_FONT, LISTING_POINTS, false);
    canvas.setTextColor(platform::BLACK);
    for (int line = 0; line < EMPTY_LINES_ABOVE_LISTING; ++line) {
        canvas.endLine();
    }
    // The empty lines were meant to reach below the controls; with a font
    // whose lines are lower the listing would start under them.
    if (canvas.currentY() < LISTING_TOP) {
        canvas.moveTo(0, LISTING_TOP);
    }
    if (!listing.problems.isEmpty()) {
        canvas.setTextColor(LIGHT_RED);
        for (const QString& problem : listing.problems) {
            canvas.print(QLatin1Char(' ') + problem);
            canvas.endLine();
        }
        canvas.setTextColor(platform::BLACK);
    }
    const double rightColumnX = (RIGHT_COLUMN - 1) * canvas.textWidth(QStringLiteral(" "));
    for (int index = 0; index < int(listing.entries.size()); ++index) {
        if (listing.placesSearched && index == listing.airfieldCount) {
            canvas.endLine();
        }
        const ListedEntry& entry = listing.entries[std::size_t(index)];
        canvas.setTextColor(entry.color);
        if (entry.column == 0) {
            canvas.print(QLatin1Char(' ') + entry.text);
        } else {
            canvas.moveTo(rightColumnX, canvas.currentY());
            canvas.print(entry.text);
            canvas.endLine();
        }
        canvas.setTextColor(platform::BLACK);
    }
    if (listing.placesSearched && listing.airfieldCount == int(listing.entries.size())) {
        canvas.endLine();
    }
    if (!listing.closingMessage.isEmpty()) {
        canvas.setTextColor(LIGHT_RED);
        canvas.endLine();
        canvas.print(listing.closingMessage);
        canvas.endLine();
        canvas.setTextColor(platform::BLACK);
    }
}

bool searchAround(platform::Canvas& canvas, platform::Dialogs& dialogs, SearchState& search,
                  const QString& centreText, const FilterBoxes& boxes, const SearchData& data) {
    if (!acceptCentre(dialogs, centreText)) {
        return false;
    }
    canvas.clear();
    const SearchListing listing = runRadiusSearch(centreText, search.searchRadiusKm, boxes, data);
    search.searchCentreLatitude = listing.centre.latitude;
    search.searchCentreLongitude = listing.centre.longitude;
    printSearchListing(canvas, listing);
    return true;
}

namespace {

bool allDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// Asks until four digits are typed; nothing for an empty answer or cancel.
std::optional<QString> askFourDigits(platform::Dialogs& dialogs, const QString& prompt,
                                     const QString& title, const QString& proposed,
                                     const QString& wrongLength) {
    for (;;) {
        const std::optional<QString> answer = dialogs.input(prompt, title, proposed);
        if (!answer || answer->isEmpty()) {
            return std::nullopt;
        }
        if (answer->size() != 4) {
            dialogs.message(wrongLength, QString(), platform::MB_OK);
        } else if (!allDigits(*answer)) {
            dialogs.message(QStringLiteral("Bitte nur Zahlen eingeben"), QString(),
                            platform::MB_OK);
        } else {
            return answer;
        }
    }
}

}  // namespace

QString typedPointText(const QString& latitude4, const QString& longitude4) {
    return airfields::makePlaceRecord(QStringLiteral("den gewählten Punkt"), latitude4, longitude4);
}

std::optional<QString> enterCentreCoordinates(platform::Dialogs& dialogs) {
    const std::optional<QString> latitude = askFourDigits(
        dialogs,
        QStringLiteral(
            "Geben Sie die Nördliche Breite mit 4 Ziffern an, z.B. 5041 = 50 Grad 41 Minuten"),
        QStringLiteral("Nördliche Breite"), QStringLiteral("5041"),
        QStringLiteral("Die Eingabe ist nicht richtig. Bitte korrigieren"));
    if (!latitude) {
        return std::nullopt;
    }
    const std::optional<QString> longitude = askFourDigits(
        dialogs,
        QStringLiteral(
            "Geben Sie nun die Östliche Länge mit 4 Ziffern an, z.B. 0812 = 08 Grad 12 Minuten"),
        QStringLiteral("Östliche Länge"), QStringLiteral("0812"),
        QStringLiteral("Die Eingabe ist zu lang oder zu kurz. Bitte korrigieren"));
    if (!longitude) {
        return std::nullopt;
    }
    return typedPointText(*latitude, *longitude);
}

}  // namespace search
