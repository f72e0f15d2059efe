#include "search/radius_map.h"

#include <gtest/gtest.h>

#include "planning/repaint.h"
#include "search_fixture.h"
#include "support/kept_print_job.h"
#include "support/recording_canvas.h"
#include "windows/shared_state.h"

namespace {

using namespace search;
using search_fixture::airfield;
using search_fixture::place;
using support::CanvasOperation;
using support::RecordingCanvas;
using Kind = CanvasOperation::Kind;

const QString CENTRE_TEXT = QStringLiteral("Wetzlar              5042N 0812E");

struct GridCount {
    int vertical = 0;
    int horizontal = 0;
};

GridCount gridLines(const RecordingCanvas& canvas) {
    GridCount count;
    for (const CanvasOperation& op : canvas.lines()) {
        EXPECT_EQ(op.lineStyle, platform::LineStyle::Dot);
        if (op.x1 == op.x2) {
            ++count.vertical;
        } else if (op.y1 == op.y2) {
            ++count.horizontal;
        }
    }
    return count;
}

MapRequest ownRequest(double latitude, double longitude, int radius) {
    MapRequest request;
    request.centre = {latitude, longitude};
    request.radiusKm = radius;
    return request;
}

TEST(RadiusMapTest, GridAtRadius50HasFiveLongitudeAndFourLatitudeLinesEachSide) {
    RecordingCanvas canvas;
    const MapResult result = drawRadiusMap(canvas, ownRequest(50.70, 8.2, 50), SearchData{});
    EXPECT_EQ(result.mapLongitudeStep, 783);
    EXPECT_EQ(mapLongitudeStepFor(50), 783);
    EXPECT_DOUBLE_EQ(mapY(49.70, 50.70, 50) - MAP_CENTRE_Y, 7600);  // one degree
    const GridCount count = gridLines(canvas);
    EXPECT_EQ(count.vertical, 1 + 2 * 5);
    EXPECT_EQ(count.horizontal, 1 + 2 * 4);

    const CanvasOperation& circle = canvas.operations()[1];
    ASSERT_EQ(circle.kind, Kind::Circle);
    EXPECT_EQ(circle.x1, 4000);
    EXPECT_EQ(circle.y1, 3650);
    EXPECT_EQ(circle.x2, 3300);
    EXPECT_EQ(circle.color, PURE_RED);
    EXPECT_FALSE(circle.filled);
}

TEST(RadiusMapTest, GridLineCountsFollowTheRadius) {
    const struct {
        int radius;
        int vertical;
        int horizontal;
    } cases[] = {{10, 3, 1}, {55, 11, 9}, {150, 31, 29}};
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        drawRadiusMap(canvas, ownRequest(50.70, 8.2, c.radius), SearchData{});
        const GridCount count = gridLines(canvas);
        EXPECT_EQ(count.vertical, c.vertical) << c.radius;
        EXPECT_EQ(count.horizontal, c.horizontal) << c.radius;
    }
}

TEST(RadiusMapTest, BaseLinesLieOnTheTenMinuteLineBelowTheCentre) {
    RecordingCanvas canvas;
    drawRadiusMap(canvas, ownRequest(50.70, 8.2, 50), SearchData{});
    const auto lines = canvas.lines();
    // The latitude base line first, olive, at 50° 40'.
    EXPECT_EQ(lines[0].color, OLIVE);
    EXPECT_NEAR(lines[0].y1, mapY(50 + 40 / 60.0, 50.70, 50), 1e-9);
    EXPECT_EQ(lines[0].x1, 9500);
    EXPECT_EQ(lines[0].x2, 100);
    // Its label in the margin outside the circle, centred on the line.
    const CanvasOperation* label = canvas.findText(QStringLiteral(" 50  40 "));
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->y1, lines[0].y1 - RecordingCanvas::LINE_HEIGHT / 2, 1e-9);
    EXPECT_TRUE(label->x2 < MAP_CENTRE_X - MAP_RADIUS_UNITS ||
                label->x1 > MAP_CENTRE_X + MAP_RADIUS_UNITS);
    // The longitude base line at 8° 10', labelled at its upper end.
    EXPECT_EQ(lines[1].color, OLIVE);
    EXPECT_EQ(lines[1].y1, 7200);
    EXPECT_EQ(lines[1].y2, 100);
    EXPECT_TRUE(canvas.hasText(QStringLiteral(" 8  10 ")));
    // Further lines are black; a line at a whole degree reads as that degree.
    EXPECT_EQ(lines[2].color, platform::BLACK);
    EXPECT_TRUE(canvas.hasText(QStringLiteral(" 51  0 ")));
    EXPECT_TRUE(canvas.hasText(QStringLiteral(" 8  0 ")));
}

TEST(RadiusMapTest, TheFirstMapBasesItsGridOnTheCentreLabelsMinuteDigits) {
    MapRequest request = ownRequest(50 + 99 / 60.0, 8.2, 50);
    request.centreText = QStringLiteral("den gewählten Punkt  5099N 0812E");
    RecordingCanvas canvas;
    drawRadiusMap(canvas, request, SearchData{});
    // 50° + 90' = 51.5°.
    EXPECT_TRUE(canvas.hasText(QStringLiteral(" 51  30 ")));
}

TEST(RadiusMapTest, GridLabelsGuardWholeDegrees) {
    EXPECT_EQ(gridLabel(50 + 40 / 60.0, true), QStringLiteral(" 50  40 "));
    EXPECT_EQ(gridLabel(50.9999999), QStringLiteral(" 51  0 "));
    EXPECT_EQ(gridLabel(50.9999999, true), QStringLiteral(" 50  60 "));
    EXPECT_EQ(gridLabel(7 + 50 / 60.0), QStringLiteral(" 7  50 "));
}

TEST(RadiusMapTest, AirfieldsAreDotsByFuelAndNamesByApproval) {
    SearchData data;
    data.airfields = {
        airfield(QStringLiteral("Tankplatz"), QStringLiteral("5045"), QStringLiteral("0815"),
                 QStringLiteral("5"), QStringLiteral("    1    ")),
        airfield(QStringLiteral("Motorplatz"), QStringLiteral("5035"), QStringLiteral("0805"),
                 QStringLiteral("4")),
        airfield(QStringLiteral("Weit weg"), QStringLiteral("5300"), QStringLiteral("1300"),
                 QStringLiteral("4"))};
    data.places = {
        place(QStringLiteral("Heimatort"), QStringLiteral("5040"), QStringLiteral("0820"))};
    RecordingCanvas canvas;
    drawRadiusMap(canvas, ownRequest(50.70, 8.2, 50), data);

    std::vector<CanvasOperation> dots;
    for (const CanvasOperation& op : canvas.operations()) {
        if (op.kind == Kind::Circle && op.x2 < 100) {
            dots.push_back(op);
        }
    }
    ASSERT_EQ(dots.size(), 4u);  // two airfields, one place, the centre mark over them
    EXPECT_EQ(dots[3].x2, 40);
    EXPECT_EQ(dots[0].x2, 45);
    EXPECT_EQ(dots[0].fillColor, platform::YELLOW);
    EXPECT_EQ(dots[0].color, PURE_RED);
    EXPECT_NEAR(dots[0].x1, mapX(8.25, 8.2, 50), 1e-9);
    EXPECT_NEAR(dots[0].y1, mapY(50.75, 50.70, 50), 1e-9);
    EXPECT_EQ(dots[1].x2, 30);
    EXPECT_EQ(dots[1].fillColor, DARK_RED);
    EXPECT_EQ(dots[2].x2, 20);
    EXPECT_FALSE(dots[2].filled);
    EXPECT_EQ(dots[2].color, platform::BLACK);

    const CanvasOperation* tank = canvas.findText(QStringLiteral("Tankplatz"));
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->color, DARK_BLUE);
    // Right beside its dot, clear of it.
    EXPECT_EQ(tank->x1, dots[0].x1 + 45 + 15);
    EXPECT_EQ(tank->y1, dots[0].y1 - RecordingCanvas::LINE_HEIGHT / 2);
    EXPECT_EQ(canvas.findText(QStringLiteral("Motorplatz"))->color, platform::BLACK);
    EXPECT_TRUE(canvas.hasText(QStringLiteral("Heimatort")));
    EXPECT_FALSE(canvas.hasText(QStringLiteral("Weit weg")));
}

// On paper the map is the same drawing, scaled to the page under its
// caption: every name where the screen has it, every line inside the map.
TEST(RadiusMapTest, ThePrintedMapIsTheScreensDrawingScaledBetweenCaptionAndFooter) {
    SearchData data;
    data.airfields = {
        airfield(QStringLiteral("Tankplatz"), QStringLiteral("5045"), QStringLiteral("0815"),
                 QStringLiteral("5"), QStringLiteral("    1    ")),
        airfield(QStringLiteral("Motorplatz"), QStringLiteral("5035"), QStringLiteral("0805"),
                 QStringLiteral("4"))};
    const MapRequest request = ownRequest(50.70, 8.2, 50);
    RecordingCanvas screen;
    drawRadiusMap(screen, request, data);

    support::KeptPrintJob job;
    job.printableWidth = 2 * MAP_SURFACE_WIDTH;
    job.printableHeight = 30000;
    RecordingCanvas measure;
    printRadiusMap(job, request, data, QStringLiteral("Überschrift"), QStringLiteral("Fußzeile"),
                   &measure);
    const RecordingCanvas& page = job.pageAt(0);
    const CanvasOperation* caption = page.findText(QStringLiteral("Überschrift"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->y1, 0);
    const double top = 2 * RecordingCanvas::LINE_HEIGHT;
    for (const char* name : {"Tankplatz", "Motorplatz", " 50  40 "}) {
        const CanvasOperation* onScreen = screen.findText(QLatin1String(name));
        const CanvasOperation* onPaper = page.findText(QLatin1String(name));
        ASSERT_TRUE(onScreen && onPaper) << name;
        EXPECT_DOUBLE_EQ(onPaper->x1, 2 * onScreen->x1) << name;
        EXPECT_DOUBLE_EQ(onPaper->y1, top + 2 * onScreen->y1) << name;
        EXPECT_DOUBLE_EQ(onPaper->fontPoints, 2 * onScreen->fontPoints) << name;
    }
    const double bottom = top + 2 * MAP_SURFACE_HEIGHT;
    for (const CanvasOperation& line : page.lines()) {
        EXPECT_GE(std::min(line.y1, line.y2), top - 1e-9);
        EXPECT_LE(std::max(line.y1, line.y2), bottom + 1e-9);
        EXPECT_LE(std::max(line.x1, line.x2), 2 * MAP_SURFACE_WIDTH + 1e-9);
    }
    const CanvasOperation* footer = page.findText(QStringLiteral("Fußzeile"));
    ASSERT_NE(footer, nullptr);
    EXPECT_GT(footer->y1, bottom);
}

// A square of `halfSide` degrees around a point, as an airspace's outline.
MapOutline square(double latitude, double longitude, double halfSide, const QString& name,
                  platform::LineStyle style) {
    MapOutline outline;
    outline.points = {{latitude - halfSide, longitude - halfSide},
                      {latitude + halfSide, longitude - halfSide},
                      {latitude + halfSide, longitude + halfSide},
                      {latitude - halfSide, longitude + halfSide}};
    outline.color = platform::RED;
    outline.style = style;
    outline.name = name;
    return outline;
}

TEST(RadiusMapTest, OutlinesLieUnderTheDotsAndAreEachNamedOnceWhereThereIsRoom) {
    SearchData data;
    data.airfields = {airfield(QStringLiteral("Mittelfeld"), QStringLiteral("5042"),
                               QStringLiteral("0812"), QStringLiteral("1"))};
    MapRequest request = ownRequest(50.70, 8.2, 50);
    request.outlines = {
        square(50.70, 8.2, 0.05, QStringLiteral("CTR Mitte"), platform::LineStyle::Dash),
        square(50.70, 8.2, 0.08, QStringLiteral("TMZ Ring"), platform::LineStyle::Dot),
        // Every corner off the surface: drawn, but with no place for its name.
        square(50.70, 8.2, 3.0, QStringLiteral("Weit draussen"), platform::LineStyle::Solid)};
    RecordingCanvas canvas;
    const MapResult result = drawRadiusMap(canvas, request, data);

    const std::vector<CanvasOperation>& ops = canvas.operations();
    std::vector<std::size_t> outlines;
    std::size_t firstDot = ops.size();
    std::size_t firstText = ops.size();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == Kind::Polyline) {
            outlines.push_back(i);
        } else if (ops[i].kind == Kind::Circle && ops[i].x2 < 100) {
            firstDot = std::min(firstDot, i);
        } else if (ops[i].kind == Kind::Text) {
            firstText = std::min(firstText, i);
        }
    }
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_LT(outlines.back(), firstDot);
    EXPECT_LT(outlines.back(), firstText) << "under the grid labels too";
    const CanvasOperation& ctr = ops[outlines[0]];
    EXPECT_EQ(ctr.lineStyle, platform::LineStyle::Dash);
    EXPECT_EQ(ctr.color, platform::RED);
    EXPECT_EQ(ops[outlines[1]].lineStyle, platform::LineStyle::Dot);
    EXPECT_TRUE(ctr.closed);
    EXPECT_EQ(ctr.lineWidth, 2);
    ASSERT_EQ(ctr.points.size(), 4u);
    EXPECT_NEAR(ctr.points[0].x(), mapX(8.15, 8.2, 50), 1e-9);
    EXPECT_NEAR(ctr.points[0].y(), mapY(50.65, 50.70, 50), 1e-9);

    // Each name once, in its outline's colour, on no dot and no other name
    // (the airfield's own name starts at its dot).
    std::vector<QRectF> boxes;
    for (const char* name : {"CTR Mitte", "TMZ Ring", "Mittelfeld"}) {
        int written = 0;
        for (const CanvasOperation& op : canvas.texts()) {
            if (op.text == QString::fromUtf8(name)) {
                ++written;
                boxes.emplace_back(op.x1, op.y1, canvas.textWidth(op.text), canvas.textHeight());
            }
        }
        EXPECT_EQ(written, 1) << name;
    }
    EXPECT_EQ(canvas.findText(QStringLiteral("CTR Mitte"))->color, platform::RED);
    EXPECT_FALSE(canvas.hasText(QStringLiteral("Weit draussen")));
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            EXPECT_FALSE(boxes[a].intersects(boxes[b])) << a << " / " << b;
        }
    }
    for (const QRectF& dot : result.dots) {
        EXPECT_FALSE(boxes[0].intersects(dot));
        EXPECT_FALSE(boxes[1].intersects(dot));
    }
}

TEST(RadiusMapTest, OwnDrawingFindsTheNearestPlaceAndKeepsItForTheSearch) {
    SearchData data;
    data.airfields = {airfield(QStringLiteral("Motorplatz"), QStringLiteral("5035"),
                               QStringLiteral("0805"), QStringLiteral("4")),
                      airfield(QStringLiteral("Segelplatz"), QStringLiteral("5041"),
                               QStringLiteral("0813"), QStringLiteral("2"))};
    data.places = {
        place(QStringLiteral("Heimatort"), QStringLiteral("5042"), QStringLiteral("0812"))};
    SearchState state;
    state.searchRadiusKm = 50;
    state.searchCentreLatitude = 50.70;
    state.searchCentreLongitude = 8.2;
    state.filterAll = true;
    RecordingCanvas canvas;
    MapResult result = redrawMap(canvas, state, data);
    ASSERT_TRUE(result.nearestPlace);
    EXPECT_EQ(*result.nearestPlace, data.places[0]);
    EXPECT_EQ(state.mapCentrePlaceText, data.places[0]);
    EXPECT_EQ(state.mapLongitudeStep, 783);
    EXPECT_EQ(destinationCaption(*result.nearestPlace), QStringLiteral("Ziel: Heimatort"));

    // Without "alles" no own places, and only airfields of the filter count.
    storeFilter(state, FilterBoxes{false, false, false, true});
    canvas.forget();
    result = redrawMap(canvas, state, data);
    EXPECT_EQ(result.nearestPlace->left(10), QStringLiteral("Motorplatz"));
    for (const CanvasOperation& op : canvas.operations()) {
        EXPECT_FALSE(op.kind == Kind::Circle && op.x2 == 20);
    }

    // Where no airfield lies within the radius, the nearest one is found
    // far beyond it all the same, and nothing is drawn.
    state.searchCentreLatitude = 51.5;
    state.searchRadiusKm = 10;
    canvas.forget();
    result = redrawMap(canvas, state, data);
    ASSERT_TRUE(result.nearestPlace);
    EXPECT_EQ(result.nearestPlace->left(10), QStringLiteral("Motorplatz"));
    EXPECT_TRUE(result.dots.empty());

    // The first map, drawn by the search, looks for nothing.
    MapRequest first = ownRequest(50.70, 8.2, 50);
    first.centreText = CENTRE_TEXT;
    EXPECT_FALSE(drawRadiusMap(canvas, first, data).nearestPlace);
}

TEST(RadiusMapTest, CaptionsNameTheFilterThePlaceOrTheCoordinates) {
    const struct {
        FilterBoxes boxes;
        const char16_t* text;
    } cases[] = {
        {{true, false, false, false}, u"Graphische Darstellung  - alle Zielpunkte -"},
        {{false, true, false, false}, u"Graphische Darstellung  - nur UL Flugplätze -"},
        {{false, false, true, false}, u"Graphische Darstellung  - nur Segelflugplätze -"},
        {{false, false, false, true}, u"Graphische Darstellung  - nur Motorflugplätze -"},
        {{false, true, true, false}, u"Graphische Darstellung  - nur UL- und Segelflugplätze -"},
        {{false, false, true, true}, u"Graphische Darstellung  - nur Segel- und Motorflugplätze -"},
        {{false, true, true, true}, u"Graphische Darstellung  - nur Flugplätze -"},
        {{false, true, false, true}, u"Graphische Darstellung  - nur UL- und Motorflugplätze -"},
        {{false, false, false, false}, u"Graphische Darstellung  - keine Zielpunkte -"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filterCaptionText(c.boxes), QString::fromUtf16(c.text));
    }
    EXPECT_EQ(firstMapCaption(FilterBoxes{}, 50, CENTRE_TEXT),
              QStringLiteral("Graphische Darstellung  - alle Zielpunkte - im Umkreis von 50 km "
                             "um Wetzlar             "));
    EXPECT_EQ(mapCaption(CENTRE_TEXT, 25, 50.7, 8.2),
              QStringLiteral("Dies ist der Umkreis von 25 km um Wetzlar             "));
    EXPECT_EQ(mapCaption(QString(), 25, 50 + 41 / 60.0, 8.2),
              QStringLiteral("Dies ist der Umkreis von 25 km um den neu ausgewählten Punkt mit "
                             "den Koordinaten 50 41 N  08 12 E"));
    EXPECT_EQ(twoDigitField(8), QStringLiteral("08"));
    EXPECT_EQ(twoDigitField(50), QStringLiteral("50"));
    EXPECT_EQ(coordinatesField(50.9999, 8), QStringLiteral("50 60 N  08 00 E"));
}

SearchState mapState(double latitude, double longitude, int radius) {
    SearchState state;
    state.searchRadiusKm = radius;
    state.searchCentreLatitude = latitude;
    state.searchCentreLongitude = longitude;
    state.mapLongitudeStep = mapLongitudeStepFor(radius);
    return state;
}

TEST(MapClickTest, DistanceAndCoordinatesOfTheClickedPoint) {
    const SearchState state = mapState(50 + 41 / 60.0, 8.2, 50);
    MapClick click = mapClickAt(4000, 3650, state);
    EXPECT_EQ(click.distanceText, QStringLiteral("Der angeklickte Ort ist ca. 0 km entfernt"));
    EXPECT_EQ(click.coordinatesText, QStringLiteral("50 41 N  08 12 E"));

    click = mapClickAt(4000 - 3300, 3650, state);
    EXPECT_EQ(click.dxKm, 50);
    EXPECT_EQ(click.distanceText, QStringLiteral("Der angeklickte Ort ist ca. 50 km entfernt"));
    // 3300 units are 4.2 steps of 10 minutes: 42 minutes west.
    EXPECT_DOUBLE_EQ(click.longitude, 7.5);

    click = mapClickAt(4000, 3650 - 1518, state);  // 23 km north
    EXPECT_EQ(click.dyKm, 23);
    EXPECT_EQ(click.distanceText, QStringLiteral("Der angeklickte Ort ist ca. 23 km entfernt"));
    EXPECT_DOUBLE_EQ(click.latitude, 50.89);
}

TEST(MapClickTest, DoubleClickMovesTheCentreInsideTheLimitsOnly) {
    SearchState state = mapState(56.8, 8.2, 50);
    state.currentPlaceText = CENTRE_TEXT;
    // Straight north beyond 57°: nothing moves, the caption keeps its place.
    EXPECT_FALSE(moveCentreTo(4000, 100, state));
    EXPECT_EQ(state.searchCentreLatitude, 56.8);
    EXPECT_EQ(state.currentPlaceText, CENTRE_TEXT);

    state = mapState(50.7, 8.2, 50);
    state.currentPlaceText = CENTRE_TEXT;
    EXPECT_TRUE(moveCentreTo(4000 - 3300, 3650, state));
    EXPECT_DOUBLE_EQ(state.searchCentreLongitude, 7.5);
    EXPECT_EQ(state.searchCentreLatitude, 50.7);
    EXPECT_TRUE(state.currentPlaceText.isEmpty());

    state = mapState(50.7, 1.2, 50);
    state.currentPlaceText = CENTRE_TEXT;
    EXPECT_FALSE(moveCentreTo(4000 - 3300, 3650, state));  // west of 1° E
    EXPECT_EQ(state.searchCentreLongitude, 1.2);
    EXPECT_TRUE(state.currentPlaceText.isEmpty());
}

TEST(MapClickTest, NearestAirfieldCountsMinutesAndKeepsTheFirstOfEqualOnes) {
    const QString north =
        airfield(QStringLiteral("Nord"), QStringLiteral("5038"), QStringLiteral("0815"));
    const QString east =
        airfield(QStringLiteral("Ost"), QStringLiteral("5030"), QStringLiteral("0823"));
    const QString far =
        airfield(QStringLiteral("Fern"), QStringLiteral("5030"), QStringLiteral("0900"));
    // 8 minutes north and 8 minutes east are equally near in minutes.
    EXPECT_EQ(nearestAirfield(50.5, 8.25, {far, north, east}), north);
    EXPECT_EQ(nearestAirfield(50.5, 8.25, {far, east, north}), east);
    EXPECT_FALSE(nearestAirfield(50.7, 8.2, {}));
}

QString panelRecord(std::initializer_list<std::pair<airfields::Field, const char*>> fields) {
    QString record =
        airfield(QStringLiteral("Wetzlar"), QStringLiteral("5042"), QStringLiteral("0812"));
    for (const auto& [field, value] : fields) {
        record = airfields::replaceField(record, field, QString::fromUtf8(value));
    }
    return record;
}

TEST(ShortPanelTest, RunwayDirectionsReadAsPairs) {
    using airfields::RUNWAY_DIRECTION_FIELD;
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"09", "Richtung: 09/27"},
                 {"18", "Richtung: 18/36"},
                 {"00", "Richtung: 18/36"},
                 {"xx", "Richtung: ??"}};
    for (const auto& c : cases) {
        EXPECT_EQ(shortPanelTexts(panelRecord({{RUNWAY_DIRECTION_FIELD, c.code}})).labels[5],
                  QString::fromUtf8(c.text));
    }
}

TEST(ShortPanelTest, EveryLabelOfTheShortPanel) {
    using namespace airfields;
    const QString record = panelRecord({{FREQUENCY_FIELD,
                                         "123\xc3\x8e"
                                         "500"},
                                        {SURFACE_FIELD, "3"},
                                        {APPROVAL_FIELD, "5"},
                                        {GAFOR_ZONE_FIELD, "31"},
                                        {CUSTOMS_FIELD, " "},
                                        {HAZARDS_FIELD, "3"},
                                        {FUEL_KINDS_FIELD, "1        "},
                                        {FUEL_UNKNOWN_FIELD, " "},
                                        {RUNWAY_LENGTH_FIELD, "850 "},
                                        {ELEVATION_FIELD, "    "},
                                        {LOCATION_INDICATOR_FIELD, "EDGW"}});
    const ShortPanel panel = shortPanelTexts(record);
    EXPECT_EQ(panel.frameCaption, QStringLiteral("Platz-Kurzinfo von  EDGW"));
    const QStringList expected = {
        "Wetzlar             ", "5042N 0812E",  "Funk 123,500", "Belag:  Gras/Asphalt/Beton",
        "Zulass: UL/Motorflug", "Richtung: ??", "Gafor: 31",    "Länge (m): 850 ",
        "Höhe (m):  ??",        "Zoll: Nein",   "Sprit: Ja",    "! Fallschirm/Hubschr. !"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(panel.labels[std::size_t(i)], expected[i]) << "Bezeichnung" << i + 1;
    }
}

TEST(ShortPanelTest, UnknownValuesHaveTextsOfTheirOwn) {
    using namespace airfields;
    ShortPanel panel = shortPanelTexts(panelRecord({{APPROVAL_FIELD, "0"},
                                                    {CUSTOMS_FIELD, "9"},
                                                    {HAZARDS_FIELD, " "},
                                                    {FUEL_KINDS_FIELD, "1        "},
                                                    {FUEL_UNKNOWN_FIELD, "1"},
                                                    {LOCATION_INDICATOR_FIELD, "----"}}));
    EXPECT_EQ(panel.frameCaption, QStringLiteral("Platz-Kurzinfo"));
    EXPECT_EQ(panel.labels[4], QStringLiteral("Zulass: unbekannt"));
    EXPECT_EQ(panel.labels[9], QStringLiteral("Zoll: ??"));
    EXPECT_EQ(panel.labels[10], QStringLiteral("Sprit: ??"));
    EXPECT_TRUE(panel.labels[11].isEmpty());
    panel = shortPanelTexts(panelRecord(
        {{APPROVAL_FIELD, " "}, {FUEL_KINDS_FIELD, "         "}, {FUEL_UNKNOWN_FIELD, " "}}));
    EXPECT_EQ(panel.labels[4], QStringLiteral("Zulass: unbekannt"));
    EXPECT_EQ(panel.labels[10], QStringLiteral("Sprit: Nein"));
}

TEST(MapHandOverTest, TheNearestPlaceEntersTheSelectedRoutePointWithNameAndCoordinates) {
    const QString home =
        place(QStringLiteral("Heimatort"), QStringLiteral("5042"), QStringLiteral("0812"));
    const QString field = airfield(QStringLiteral("Tankplatz"), QStringLiteral("5045"),
                                   QStringLiteral("0815"), QStringLiteral("5"));
    const struct {
        QString handed;
        QString label;
    } cases[] = {{home, home},
                 // The label as a pick shows it; the stored fields stay behind.
                 {field, QStringLiteral("Tankplatz            5045N 0815E ")}};
    for (const auto& c : cases) {
        windows::SharedState state;
        state.routing.route.selectedPoint = 2;
        state.search.searchCentreKept = true;
        handOverDestination(state.search, c.handed);
        EXPECT_EQ(state.search.currentPlaceText, c.handed.left(32));
        EXPECT_FALSE(state.search.searchCentreKept);

        class NoActions : public planning::RepaintActions {
            void setCaption(const QString&) override {}
            void performShowAndPrint() override {}
            void drawWindRose() override {}
            void drawWindMark() override {}
        } actions;
        planning::applyOnRepaint({state.routing, state.flight, state.search, state.lists,
                                  state.airfield, state.windTriangle.returnFromWindTriangle},
                                 QDate(2025, 7, 5), actions);
        EXPECT_EQ(state.routing.route.pointText[2], c.label);
        EXPECT_EQ(state.routing.route.routePointText[2], c.handed) << "the record stays whole";
        EXPECT_EQ(state.routing.route.routePointRecord[2], planning::NO_RECORD);
        EXPECT_EQ(state.routing.route.selectedPoint, 3);
        EXPECT_FALSE(state.search.handoverPlaceRecord);
    }
}

}  // namespace
