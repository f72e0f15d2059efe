#include <gtest/gtest.h>

#include "planning/runway_wind.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The line for a runway code and a wind, or "(keine)" when there is none.
QString windText(const char* code, double variation, double from, double knots) {
    const std::optional<planning::RunwayWind> wind =
        planning::runwayWind(QString::fromLatin1(code), variation, from, knots);
    return wind ? planning::runwayWindText(*wind) : QStringLiteral("(keine)");
}

TEST(RunwayWind, TheEndWithTheHeadwindAndTheSideTheWindComesFrom) {
    // Runway 09/27 without variation: 27 points to 270 true.
    const struct {
        const char* what;
        const char* code;
        double variation;
        double from;
        double knots;
        const char* text;
    } cases[] = {
        {"from ahead right of 27", "09", 0, 300, 16,
         "Piste 27: Gegenwind 14 kt, Seitenwind 8 kt von rechts"},
        {"from ahead left of 27", "09", 0, 240, 16,
         "Piste 27: Gegenwind 14 kt, Seitenwind 8 kt von links"},
        {"from ahead right of 09", "09", 0, 120, 16,
         "Piste 09: Gegenwind 14 kt, Seitenwind 8 kt von rechts"},
        {"from ahead left of 09", "09", 0, 60, 16,
         "Piste 09: Gegenwind 14 kt, Seitenwind 8 kt von links"},
        {"straight down the runway", "09", 0, 270, 12,
         "Piste 27: Gegenwind 12 kt, Seitenwind 0 kt"},
        // With 5 degrees east, runway 27 lies at 275 true.
        {"variation turns the runway", "09", 5, 215, 20,
         "Piste 27: Gegenwind 10 kt, Seitenwind 17 kt von links"},
        {"18/36 from the code 00", "00", 0, 20, 10,
         "Piste 36: Gegenwind 9 kt, Seitenwind 3 kt von rechts"},
        {"17/35, the last code", "17", 0, 350, 10, "Piste 35: Gegenwind 10 kt, Seitenwind 0 kt"},
        // Straight across: no end has a headwind, the lower number is named.
        {"a tie", "09", 0, 0, 10, "Piste 09: Gegenwind 0 kt, Seitenwind 10 kt von links"},
        {"a tie the other way", "09", 0, 180, 10,
         "Piste 09: Gegenwind 0 kt, Seitenwind 10 kt von rechts"},
        // Nearly across: both headwinds round to 0 kt, and the end with the
        // small headwind is named, not the lower number with a small tailwind.
        {"one degree off across", "09", 0, 359, 10,
         "Piste 27: Gegenwind 0 kt, Seitenwind 10 kt von rechts"},
        {"a variation off across", "09", 0.4, 0, 10,
         "Piste 27: Gegenwind 0 kt, Seitenwind 10 kt von rechts"},
        {"one degree off across the other way", "09", 0, 181, 10,
         "Piste 27: Gegenwind 0 kt, Seitenwind 10 kt von links"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windText(c.code, c.variation, c.from, c.knots), QString::fromUtf8(c.text))
            << c.what;
    }
}

TEST(RunwayWind, TheNamedEndNeverHasATailwindAndATailwindIsSaidSo) {
    // The two ends face opposite ways: whatever the wind, the one named
    // has it from ahead or straight across.
    for (int from = 0; from < 360; from += 5) {
        const std::optional<planning::RunwayWind> wind =
            planning::runwayWind(QStringLiteral("07"), 3, from, 25);
        ASSERT_TRUE(wind);
        EXPECT_GE(wind->headwind, 0) << from;
        EXPECT_TRUE(wind->runway == 7 || wind->runway == 25) << from;
    }
    EXPECT_EQ(planning::runwayWindText({27, -4, 9, true}),
              QStringLiteral("Piste 27: Rückenwind 4 kt, Seitenwind 9 kt von rechts"));
}

TEST(RunwayWind, NoLineForACalmWindOrAnUnknownRunway) {
    EXPECT_EQ(windText("09", 0, 270, 0), QStringLiteral("(keine)"));
    // Two digits are no code beyond 17: "45" is no 09/27, "36" no 18/36.
    for (const char* code : {"xx", "  ", "?5", "7", "18", "36", "45", "99"}) {
        EXPECT_EQ(windText(code, 0, 270, 15), QStringLiteral("(keine)")) << code;
    }
}

}  // namespace
