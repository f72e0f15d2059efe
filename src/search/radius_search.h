#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/dialogs.h"
#include "search/search_data.h"
#include "search/search_state.h"

namespace search {

// The four approval boxes of the search window: "alles", "ULs",
// "Segelflug", "Motorflug zugelassene".
struct FilterBoxes {
    bool all = true;
    bool ultralight = false;
    bool glider = false;
    bool powered = false;
    bool operator==(const FilterBoxes&) const = default;
};

enum class FilterBox { All, Ultralight, Glider, Powered };

FilterBoxes filterOf(const SearchState& search);
void storeFilter(SearchState& search, const FilterBoxes& boxes);

// The boxes after `box` was clicked into the state `ticked`: "alles" and
// the three kinds exclude each other, and unticking the last kind ticks
// "alles" again. Unticking "alles" itself leaves no box ticked.
FilterBoxes clickFilterBox(FilterBoxes boxes, FilterBox box, bool ticked);

// Whether an airfield record is listed under the filter: "alles" takes
// every record, each kind the records whose approval digit has its bit.
bool passesApprovalFilter(const QString& record, const FilterBoxes& boxes);
bool passesApprovalFilter(int approvalBits, const FilterBoxes& boxes);
// Dark blue for an airfield approved for ultralights, else black.
platform::Color listingColor(int approvalBits);

// The radius a slider position stands for: down to a multiple of 5 km.
int sliderRadiusKm(int sliderValue);
// " 50 km".
QString radiusLabelText(int radiusKm);

inline const platform::Color DARK_BLUE = platform::paletteColor(1);
inline const platform::Color LIGHT_RED = platform::paletteColor(12);

inline const QString NO_CENTRE_MESSAGE = QStringLiteral("Bitte suchen Sie einen Flugplatz aus");
inline const QString NO_CENTRE_TITLE = QStringLiteral("Hinweis");

// Decimal degrees north and east read from the coordinate positions of a
// place text; unreadable parts count as 0.
struct Position {
    double latitude = 0;
    double longitude = 0;
};
Position positionOf(const QString& placeText);

// The first 20 characters of a centre label: the name shown in captions.
QString centreName(const QString& centreText);

// Whether a centre label holds its coordinates: four digits each for the
// latitude and the longitude, as every place and typed point has. An
// airfield entered without them shows "????N ????E", and a bare name none.
bool hasCoordinates(const QString& centreText);
// The refusal of a centre without coordinates, naming the place.
QString noCoordinatesMessage(const QString& centreText);

// One place of the listing: its place text, its colour and whether it
// starts a line (column 0) or goes into the right-hand column (1).
struct ListedEntry {
    QString text;
    platform::Color color;
    int column = 0;
    double distanceKm = 0;
};

struct SearchListing {
    std::vector<ListedEntry> entries;
    // Whether the own places were searched: their part begins on a new line.
    bool placesSearched = false;
    // The number of airfield entries before the own places begin.
    int airfieldCount = 0;
    QStringList problems;
    Position centre;
};

// Every place closer than `radiusKm` (strictly) to the centre, airfields
// first, each part nearest first (equally near ones in file order); own
// places only with "alles". The airfields are scanned in the store, and
// text is made only of the listed ones.
SearchListing runRadiusSearch(const QString& centreText, double radiusKm, const FilterBoxes& boxes,
                              const SearchData& data);

// The lines of a listing as the window shows them: the data problems in
// light red, then two places a line, the own places from a line of their
// own after an empty one.
struct ListingCell {
    QString text;
    platform::Color color;
};
struct ListingLine {
    std::optional<ListingCell> left;
    std::optional<ListingCell> right;
};
std::vector<ListingLine> listingLines(const SearchListing& listing);

// The listing's font: Courier, and its lines one text line apart.
void setListingFont(platform::Canvas& canvas);
// Writes the lines `first` up to (not including) `end` of a listing onto
// a surface whose top is the first line's top: Courier, the second place
// of a line at text column 40.
void printListingLines(platform::Canvas& canvas, const std::vector<ListingLine>& lines, int first,
                       int end);
void printSearchListing(platform::Canvas& canvas, const SearchListing& listing);

// The two refusals of a centre, shown with a stop icon; true when the
// centre can be searched around (or drawn on a map).
bool acceptCentre(platform::Dialogs& dialogs, const QString& centreText);

// The search as the window runs it: refuses an empty centre and one
// without coordinates with a message (nothing then), otherwise lists and
// keeps the centre in the shared state for the map.
std::optional<SearchListing> searchAround(platform::Dialogs& dialogs, SearchState& search,
                                          const QString& centreText, const FilterBoxes& boxes,
                                          const SearchData& data);

// "Koordinaten": asks for latitude and longitude as four digits each and
// gives the centre label for the typed point; nothing when the user ends
// the entry with an empty answer or cancel.
std::optional<QString> enterCentreCoordinates(platform::Dialogs& dialogs);

// The centre label of a typed point: "den gewählten Punkt " and the
// coordinates in place text layout.
QString typedPointText(const QString& latitude4, const QString& longitude4);

}  // namespace search
