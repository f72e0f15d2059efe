/*
 * Finds the airfields and own places within a radius of a centre and lays them out as a two-column
 * listing. A search starts in searchAround, which refuses a centre without coordinates, runs
 * runRadiusSearch and leaves the centre in the shared search state. The search fills the listing
 * in two parts, airfields first and own places after them, each sorted and given its columns by
 * the Collector. listingLines then turns the entries into lines, and printListingLines draws a
 * range of those on a canvas. The filter box rules and the dialogs for typing a centre's
 * coordinates are here too.
 */
#include "search/radius_search.h"

#include <algorithm>

#include "airfields/airfield_record.h"
#include "common/geo.h"
#include "common/number_text.h"

namespace search {

namespace {

constexpr int RIGHT_COLUMN = 40;
const QString LISTING_FONT = QStringLiteral("courier");
constexpr double LISTING_POINTS = 8.25;

bool approvalHas(int approvalBits, int bit) {
    return (approvalBits & bit) != 0;
}

// The entries of one part that lie inside the radius, with their distance.
class Collector {
  public:
    // Keeps a reference, so the listing must outlive the collector, and its centre must be set
    // before the first offer, because distances are measured from it.
    Collector(SearchListing& listing, double radiusKm) : listing_(listing), radiusKm_(radiusKm) {}

    // Its text is made only when the place is listed.
    template <typename Text>
    void offer(double latitude, double longitude, platform::Color color, Text placeText) {
        // Most places of a large database lie too far north or south; they
        // are told without the cosines.
        if (common::certainlyNotCloser(listing_.centre.latitude, latitude, radiusKm_)) {
            return;
        }
        const double distance = common::distanceKm(listing_.centre.latitude,
                                                   listing_.centre.longitude, latitude, longitude)
                                    .distanceKm;
        // The limit is strict: with a radius of 50, a place at exactly 50 km is not listed.
        if (distance < radiusKm_) {
            // Column 0 is only a placeholder until endPart assigns the real one.
            listing_.entries.push_back({placeText(), color, 0, distance});
        }
    }

    // Sorts the part begun at `first` nearest first and gives its entries
    // their columns, the first at the start of a line.
    void endPart(std::size_t first) {
        const auto begin = listing_.entries.begin() + std::ptrdiff_t(first);
        // A stable sort keeps places at the same distance in the order they were offered.
        std::stable_sort(
            begin, listing_.entries.end(),
            [](const ListedEntry& a, const ListedEntry& b) { return a.distanceKm < b.distanceKm; });
        for (std::size_t i = first; i < listing_.entries.size(); ++i) {
            // Counted from the start of the part, not of the listing: in a part that begins at
            // entry 3, entries 3, 4 and 5 get columns 0, 1 and 0.
            listing_.entries[i].column = int((i - first) % 2);
        }
    }

  private:
    SearchListing& listing_;
    double radiusKm_;
};

}  // namespace

FilterBoxes filterOf(const SearchState& search) {
    // Filled by position, so the order must match the members of FilterBoxes; two swapped flags
    // would still compile.
    return {search.filterAll, search.filterUltralight, search.filterGlider, search.filterPowered};
}

void storeFilter(SearchState& search, const FilterBoxes& boxes) {
    search.filterAll = boxes.all;
    search.filterUltralight = boxes.ultralight;
    search.filterGlider = boxes.glider;
    search.filterPowered = boxes.powered;
}

// Works out the whole set of boxes after one click. Ticking one of the three kinds clears "all",
// and the kinds can be combined with each other.
FilterBoxes clickFilterBox(FilterBoxes boxes, FilterBox box, bool ticked) {
    if (box == FilterBox::All) {
        if (ticked) {
            return FilterBoxes{};
        }
        // Unticking "all" leaves the other three boxes as they were.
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
        // Already handled above; it stays so that the switch names each box.
        case FilterBox::All:
            break;
    }
    if (ticked) {
        boxes.all = false;
    } else if (!boxes.ultralight && !boxes.glider && !boxes.powered) {
        // Unticking the last of the three kinds gives the same default set as ticking "all".
        return FilterBoxes{};
    }
    return boxes;
}

// One matching approval is enough: an airfield approved for gliders and powered aircraft passes
// when either box is ticked. With no box ticked at all, nothing passes.
bool passesApprovalFilter(int approvalBits, const FilterBoxes& boxes) {
    return boxes.all ||
           (boxes.ultralight && approvalHas(approvalBits, airfields::APPROVAL_ULTRALIGHT)) ||
           (boxes.glider && approvalHas(approvalBits, airfields::APPROVAL_GLIDER)) ||
           (boxes.powered && approvalHas(approvalBits, airfields::APPROVAL_POWERED));
}

bool passesApprovalFilter(const QString& record, const FilterBoxes& boxes) {
    return passesApprovalFilter(airfields::approvalBits(record), boxes);
}

// Depends on the ultralight approval alone, whatever other approvals the airfield has and
// whichever boxes are ticked.
platform::Color listingColor(int approvalBits) {
    return approvalHas(approvalBits, airfields::APPROVAL_ULTRALIGHT) ? DARK_BLUE : platform::BLACK;
}

int sliderRadiusKm(int sliderValue) {
    // Cuts down to a step of 5 km: 52 / 5.0 is 10.4, the whole part is 10, and the radius becomes
    // 50.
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
        // The width test is needed because all_of is true for an empty text. The comparison
        // accepts just 0 to 9, not the digits of other scripts.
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
    // Tested first, so that a missing centre gets its own message and not the one about a place
    // without coordinates.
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

// Does not check the centre itself; searchAround does that through acceptCentre before calling.
SearchListing runRadiusSearch(const QString& centreText, double radiusKm, const FilterBoxes& boxes,
                              const SearchData& data) {
    SearchListing listing;
    listing.problems = data.problems;
    listing.centre = positionOf(centreText);
    Collector collector(listing, radiusKm);
    const airfields::AirfieldStore& store = data.airfields;
    store.scanPositionsNear(
        listing.centre.latitude, radiusKm, [&](const airfields::AirfieldStore::Position& airfield) {
            if (passesApprovalFilter(airfield.approval, boxes)) {
                collector.offer(airfield.latitude, airfield.longitude,
                                listingColor(airfield.approval),
                                [&] { return store.placeText(airfield.index); });
            }
            return true;
        });
    // The airfields are sorted before any own place is added, so they stay ahead even of nearer
    // own places.
    collector.endPart(0);
    // Also the index at which the own places begin; endPart and listingLines rely on it below.
    listing.airfieldCount = int(listing.entries.size());
    // Own places are searched only under "all", since the approval filter is not applied to them.
    if (!boxes.all) {
        return listing;
    }
    listing.placesSearched = true;
    for (const QString& place : data.places) {
        const Position position = positionOf(place);
        collector.offer(position.latitude, position.longitude, platform::BLACK,
                        [&place] { return airfields::placeText(place); });
    }
    collector.endPart(std::size_t(listing.airfieldCount));
    return listing;
}

// Problems come first, one to a line, then the entries in pairs. Three airfields and two own
// places give four lines: two airfields, one airfield, a blank line, two places.
std::vector<ListingLine> listingLines(const SearchListing& listing) {
    std::vector<ListingLine> lines;
    for (const QString& problem : listing.problems) {
        lines.push_back({ListingCell{QLatin1Char(' ') + problem, LIGHT_RED}, std::nullopt});
    }
    for (int index = 0; index < int(listing.entries.size()); ++index) {
        // Reached only when at least one own place was found, so a listing without any does not
        // end in a blank line.
        if (listing.placesSearched && index == listing.airfieldCount) {
            lines.emplace_back();
        }
        const ListedEntry& entry = listing.entries[std::size_t(index)];
        if (entry.column == 0) {
            lines.push_back(
                {ListingCell{QLatin1Char(' ') + entry.text, entry.color}, std::nullopt});
        } else {
            // There is a line to complete here, because endPart starts each part with column 0 and
            // alternates from there.
            lines.back().right = ListingCell{entry.text, entry.color};
        }
    }
    return lines;
}

void setListingFont(platform::Canvas& canvas) {
    canvas.setFont(LISTING_FONT, LISTING_POINTS, false);
}

// Draws the lines from `first` up to but not including `end`; both are clamped to the lines that
// exist.
void printListingLines(platform::Canvas& canvas, const std::vector<ListingLine>& lines, int first,
                       int end) {
    // Must come before the measuring below, which depends on the font in use.
    setListingFont(canvas);
    const double height = canvas.textHeight();
    // Columns count from 1, so column 40 starts 39 blank widths from the left edge.
    const double rightColumnX = (RIGHT_COLUMN - 1) * canvas.textWidth(QStringLiteral(" "));
    first = std::max(first, 0);
    end = std::min(end, int(lines.size()));
    for (int index = first; index < end; ++index) {
        const ListingLine& line = lines[std::size_t(index)];
        // Uses the index in the whole listing, so a line keeps its place however small the range
        // drawn.
        const double y = index * height;
        for (const auto& [cell, x] : {std::pair{&line.left, 0.0}, {&line.right, rightColumnX}}) {
            if (*cell) {
                canvas.setTextColor((*cell)->color);
                canvas.moveTo(x, y);
                canvas.print((*cell)->text);
            }
        }
    }
    canvas.setTextColor(platform::BLACK);
}

void printSearchListing(platform::Canvas& canvas, const SearchListing& listing) {
    const std::vector<ListingLine> lines = listingLines(listing);
    printListingLines(canvas, lines, 0, int(lines.size()));
}

std::optional<SearchListing> searchAround(platform::Dialogs& dialogs, SearchState& search,
                                          const QString& centreText, const FilterBoxes& boxes,
                                          const SearchData& data) {
    // A refused centre leaves the shared state as it was.
    if (!acceptCentre(dialogs, centreText)) {
        return std::nullopt;
    }
    SearchListing listing = runRadiusSearch(centreText, search.searchRadiusKm, boxes, data);
    // Kept in the shared state because the map's own drawings are made around this centre.
    search.searchCentreLatitude = listing.centre.latitude;
    search.searchCentreLongitude = listing.centre.longitude;
    return listing;
}

namespace {

// True for an empty text as well; askFourDigits has ruled that out before it asks.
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
    // Each round offers the proposed value again, not the rejected answer.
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
    // Builds a place record, so a typed point can serve as a centre like a stored place. The name
    // is worded to follow "km um" in the map's caption.
    return airfields::makePlaceRecord(QStringLiteral("den gewählten Punkt"), latitude4, longitude4);
}

// Cancelling or emptying either question gives up the whole entry, including a latitude already
// typed.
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
