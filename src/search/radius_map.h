#pragma once

#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/print_job.h"
#include "search/radius_search.h"
#include "search/search_data.h"
#include "search/search_state.h"

namespace search {

// The map's surface in twips: the centre of the search, the radius drawn
// around it, and the fixed scales of a degree at radius 1 km.
inline constexpr double MAP_CENTRE_X = 4000;
inline constexpr double MAP_CENTRE_Y = 3650;
inline constexpr double MAP_RADIUS_UNITS = 3300;
inline constexpr double LAT_SCALE = 380000;
inline constexpr double LON_SCALE = 235000;
// The surface the map is drawn on: the map window's inner area.
inline constexpr double MAP_SURFACE_WIDTH = 9450;
inline constexpr double MAP_SURFACE_HEIGHT = 7005;

inline const platform::Color DARK_RED = platform::paletteColor(4);
inline const platform::Color OLIVE = platform::paletteColor(6);
inline const platform::Color PURE_RED = platform::Color{255, 0, 0};

// Where a place is drawn on a map around `centre` at `radiusKm`.
double mapX(double longitude, double centreLongitude, double radiusKm);
double mapY(double latitude, double centreLatitude, double radiusKm);

// Map units for 10 minutes of longitude at a radius.
int mapLongitudeStepFor(double radiusKm);

// A grid line's label: degrees and minutes as two numbers, each with its
// blank before and after. The base lines are labelled without the guard
// that keeps whole degrees from reading as one below.
QString gridLabel(double degrees, bool baseLine = false);

// "08" for 8, "50" for 50: the last two digits of the whole part.
QString twoDigitField(double value);
// "50 41 N  08 12 E"; minutes are rounded and may read 60.
QString coordinatesField(double latitude, double longitude);

// The caption the search window gives the first map: the filter in words,
// " im Umkreis von ", the radius, " km um " and the centre name.
QString filterCaptionText(const FilterBoxes& boxes);
QString firstMapCaption(const FilterBoxes& boxes, int radiusKm, const QString& centreText);
// The caption of the map's own drawings: the place it is centred on, or
// the coordinates of a point chosen on the map.
QString mapCaption(const QString& currentPlaceText, int radiusKm, double latitude,
                   double longitude);

// An outline drawn under the dots and names (an airspace): a closed line
// through its points in degrees, named once where its name finds room.
struct MapOutline {
    std::vector<Position> points;
    platform::Color color;
    platform::LineStyle style = platform::LineStyle::Solid;
    QString name;
};

// The latitudes and longitudes the map's surface shows around a centre.
struct MapView {
    double south = 0;
    double west = 0;
    double north = 0;
    double east = 0;
};
MapView mapViewAround(double centreLatitude, double centreLongitude, double radiusKm);

struct MapRequest {
    Position centre;
    int radiusKm = 50;
    FilterBoxes filter;
    // The first map, drawn by the search, bases its grid on the minute
    // digits of the centre label; the map's own drawings round the centre's
    // minutes and look for the place nearest to the centre.
    std::optional<QString> centreText;
    // Where the window's controls lie over the map: no name or grid label
    // is written under them.
    std::vector<QRectF> controls;
    // Drawn over the grid and under everything else.
    std::vector<MapOutline> outlines;
};

struct MapResult {
    int mapLongitudeStep = 0;
    // The whole line of the place nearest to the centre (own drawings only;
    // nothing when no place was considered).
    std::optional<QString> nearestPlace;
    // The box around every dot and ring drawn.
    std::vector<QRectF> dots;
    // The dots whose names found no free place: the window names them
    // when the mouse rests on them.
    struct Unnamed {
        QRectF dot;
        QString name;
    };
    std::vector<Unnamed> unnamed;
};

// The name of the unnamed dot under (x, y), if any.
std::optional<QString> unnamedDotAt(const MapResult& result, double x, double y);

// Draws the map in layers: the circle and the dotted grid; the outlines;
// the leader lines; the airfields (dots by approval and fuel) and, with
// "alles", the own places, every one of them; the centre mark; then the
// names, each on a light halo where it covers no dot, ring, other name or
// control (map_labels.h), the grid labels in the margin outside the circle,
// and each outline's name once beside a corner of it where it covers
// nothing of these (left out where there is no such place).
MapResult drawRadiusMap(platform::Canvas& canvas, const MapRequest& request,
                        const SearchData& data);

// The request of the map's own drawing around the shared centre.
MapRequest ownMapRequest(const SearchState& search, const std::vector<QRectF>& controls,
                         std::vector<MapOutline> outlines = {});

// The map's own drawing around the shared centre: keeps the longitude step
// and the nearest place's text in the shared state.
MapResult redrawMap(platform::Canvas& canvas, SearchState& search, const SearchData& data,
                    const std::vector<QRectF>& controls = {},
                    std::vector<MapOutline> outlines = {});

// Prints a map on the job's page as drawing and text: the caption above,
// the map as wide as the page allows (the surface's edges cut its lines as
// on the screen), the footer below. Texts are measured on `measure`, the
// surface the map was drawn on, when given: the names stand where they
// stand on the screen.
void printRadiusMap(platform::PrintJob& job, const MapRequest& request, const SearchData& data,
                    const QString& caption, const QString& footer,
                    platform::Canvas* measure = nullptr);

// "Ziel: …": the place nearest to the map's centre becomes a destination;
// the main window takes it into the selected route point, and the next
// search starts from it.
void handOverDestination(SearchState& search, const QString& nearestPlace);

// "Ziel: " and the name without its trailing blanks.
QString destinationCaption(const QString& placeRecord);

// A click on the map at (x, y).
struct MapClick {
    int dxKm = 0;  // positive west of the centre
    int dyKm = 0;  // positive north of the centre
    double latitude = 0;
    double longitude = 0;
    QString distanceText;
    QString coordinatesText;
};
MapClick mapClickAt(double x, double y, const SearchState& search);

// The airfield nearest to a point, measured in minutes of arc without
// regard to latitude; the first of equally near ones in file order.
// Nothing for an empty store.
std::optional<QString> nearestAirfield(double latitude, double longitude,
                                       const airfields::AirfieldStore& airfields);

// The short information panel of the map.
struct ShortPanel {
    QString frameCaption;
    // Bezeichnung1 .. Bezeichnung12 at index 0 .. 11.
    std::array<QString, 12> labels;
};
ShortPanel shortPanelTexts(const QString& record);
// The panel before any click, and when the airfield file holds no record.
ShortPanel emptyShortPanel();

// A double click at (x, y): true when the centre moved (the map is to be
// drawn again); false when the point lies outside 44-57 N or 1-18 E. An
// east-west move leaves the caption to the coordinates, even when refused.
bool moveCentreTo(double x, double y, SearchState& search);

// The map's own latitude and longitude limits.
inline constexpr double MIN_LATITUDE = 44;
inline constexpr double MAX_LATITUDE = 57;
inline constexpr double MIN_LONGITUDE = 1;
inline constexpr double MAX_LONGITUDE = 18;

}  // namespace search
