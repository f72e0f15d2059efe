/*
 * Checks how airspaces become outlines on a map: which colour and line a class and type give, and
 * which airspaces are picked for a centre, a range and an optional list of classes. The style test
 * builds its airspaces by hand. The selection test reads a fixture through the OpenAir reader, so
 * a fault in reading shows up here too.
 */
#include "airspace/airspace_map.h"

#include <gtest/gtest.h>

#include "airspace/openair_reader.h"

namespace {

QList<airspace::Airspace> rheinMain() {
    // The macro has to be a string literal, since it is joined to the path at compile time.
    const common::FileLoad<airspace::OpenAirFile> read = airspace::readOpenAirFile(
        QStringLiteral(ZIRKAVO_SOURCE_DIR "/tests/airspace/rhein_main.txt"));
    // EXPECT, as the fatal ASSERT macros cannot stand in a function that returns a value.
    EXPECT_TRUE(read.ok);
    return read.value.airspaces;
}

TEST(AirspaceMap, EachKindInItsColourAndLine) {
    using platform::LineStyle;
    const struct {
        const char* airspaceClass;
        const char* type;
        platform::Color color;
        LineStyle line;
    } cases[] = {
        {"R", "", platform::RED, LineStyle::Solid},
        {"Q", "", platform::RED, LineStyle::Solid},
        {"D", "CTR", platform::paletteColor(9), LineStyle::Dash},
        {"C", "", platform::paletteColor(9), LineStyle::Solid},
        {"TMZ", "", platform::paletteColor(5), LineStyle::Dot},
        {"W", "", platform::paletteColor(8), LineStyle::Solid},
    };
    for (const auto& c : cases) {
        airspace::Airspace space;
        space.airspaceClass = QString::fromUtf8(c.airspaceClass);
        space.type = QString::fromUtf8(c.type);
        const airspace::MapStyle style = airspace::mapStyleOf(space);
        EXPECT_EQ(style.color, c.color) << c.airspaceClass;
        EXPECT_EQ(style.line, c.line) << c.airspaceClass;
    }
}

TEST(AirspaceMap, TheListedAirspacesInViewWithTheirPoints) {
    const QList<airspace::Airspace> spaces = rheinMain();
    const auto names = [](const std::vector<search::MapOutline>& outlines) {
        QStringList found;
        for (const search::MapOutline& outline : outlines) {
            found << outline.name;
        }
        return found;
    };
    // Around Frankfurt: all but class E, which is not listed by default.
    const std::vector<search::MapOutline> around =
        airspace::mapOutlines(spaces, std::nullopt, 50.03, 8.57, 50);
    EXPECT_EQ(names(around),
              (QStringList{QStringLiteral("CTR Frankfurt/Main"), QStringLiteral("TMA Frankfurt"),
                           QStringLiteral("ED-D Testgebiet")}));
    ASSERT_FALSE(around.empty());
    EXPECT_EQ(around[0].points.size(), std::size_t(spaces[0].outline.size()));
    // Compared without a tolerance: the point must arrive unchanged. This relies on the control
    // zone being the first airspace of the fixture.
    EXPECT_EQ(around[0].points[0].latitude, spaces[0].outline[0].latitude);
    EXPECT_EQ(around[0].style, platform::LineStyle::Dash);

    // A list given by the caller replaces the default one, and the lower-case letter matches class
    // E.
    EXPECT_EQ(
        names(airspace::mapOutlines(spaces, QStringList{QStringLiteral("e")}, 50.03, 8.57, 50)),
        QStringList{QStringLiteral("Luftraum E Hessen")});
    // The small map around Egelsbach shows the zone, but not the area
    // 35 km to the north.
    EXPECT_FALSE(names(airspace::mapOutlines(spaces, std::nullopt, 49.96, 8.64, 10))
                     .contains(QStringLiteral("ED-D Testgebiet")));
    // Some 385 km north of Frankfurt nothing is in range.
    EXPECT_TRUE(airspace::mapOutlines(spaces, std::nullopt, 53.5, 10.0, 50).empty());
}

}  // namespace
