#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <limits>

#include "common/number_text.h"

namespace {

constexpr double LARGEST = std::numeric_limits<double>::max();

TEST(ValueOf, MalformedNumbersGiveTheValueOfTheirLeadingNumericPart) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        // A second point, sign or exponent ends the number.
        {"1.2.3", 1.2},
        {"--5", 0},
        {"+-3", 0},
        {"-+3", 0},
        {"1 2", 1},
        {"1.5e2.5", 150},
        {"12e3abc", 12000},
        // An exponent without digits is not part of the number.
        {"1e", 1},
        {"1e+", 1},
        {"1e-", 1},
        {"1e 5", 1},
        {"1ex", 1},
        {"e5", 0},
        {"1e+5", 100000},
        {"1E2", 100},
        {"1e-2", 0.01},
        // Every digit of the exponent counts, leading zeros included.
        {"1e0000005", 100000},
        {"2.5e-000003", 0.0025},
        // A point needs a digit on one side.
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"5.e1", 50},
        {".", 0},
        {"-.", 0},
        {"007", 7},
        // A comma is no decimal point, hexadecimal and octal forms are not read.
        {"1,5", 1},
        {"&H10", 0},
        {"&h1F", 0},
        {"&O17", 0},
        {"0x10", 0},
        // Leading blanks and tabs are skipped, nothing else.
        {"\t7", 7},
        {" \t 8.5", 8.5},
        {"\t-3", -3},
        {"\n4", 0},
        {"\u00a05", 0},
        {"\u0661\u0662", 0},  // digits of another script
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(common::valueOf(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

// Typed and settings numbers take the comma as the decimal sign, as the point.
TEST(DecimalValueOf, TheCommaIsADecimalSignAsThePointIs) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"3,5", 3.5},    {"3.5", 3.5},   {"-3,5 Ost", -3.5}, {",5", 0.5},
        {" 12,5", 12.5}, {"1,5,2", 1.5}, {"1,5.2", 1.5},     {"1.5,2", 1.5},
        {",", 0},        {"2,5e1", 25},  {"x3,5", 0},        {"7", 7},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(common::decimalValueOf(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

TEST(ValueOf, ZeroIsNeverNegative) {
    for (const char* text : {" -0", "-0", "-0.0", "-.0", "-0e5", "-1e-400", "-0e400"}) {
        const double value = common::valueOf(QString::fromUtf8(text));
        EXPECT_EQ(value, 0.0) << text;
        EXPECT_FALSE(std::signbit(value)) << text;
    }
}

TEST(ValueOf, NumbersBeyondTheRangeOfADoubleStayFiniteAndKeepTheirSide) {
    const QString hundredsOfDigits = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    const QString hundredsOfZeros =
        QStringLiteral("0.") + QString(399, QLatin1Char('0')) + QStringLiteral("1");
    const struct {
        QString text;
        double value;
    } cases[] = {
        {QStringLiteral("1e400"), LARGEST},
        {QStringLiteral("-1e400"), -LARGEST},
        {QStringLiteral(" +2e309 km"), LARGEST},
        {QStringLiteral("1e99999999999999999999"), LARGEST},
        {QStringLiteral("0.0001e400"), LARGEST},
        {hundredsOfDigits, LARGEST},
        {QStringLiteral("-") + hundredsOfDigits, -LARGEST},
        {QStringLiteral("1e308"), 1e308},
        {QStringLiteral("1e-400"), 0},
        {QStringLiteral("1e-99999999999999999999"), 0},
        {QStringLiteral("0e400"), 0},
        {hundredsOfZeros, 0},
        {hundredsOfZeros + QStringLiteral("e401"), 10},
        {QStringLiteral("1000e-310"), 1e-307},
    };
    for (const auto& c : cases) {
        const double value = common::valueOf(c.text);
        EXPECT_DOUBLE_EQ(value, c.value) << c.text.left(40).toStdString();
        // Nothing that could show as "inf" or "nan" reaches a text.
        const QString text = common::numberText(value);
        EXPECT_TRUE(std::isfinite(value)) << c.text.left(40).toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("inf")) || text.contains(QLatin1String("nan")))
            << c.text.left(40).toStdString();
    }
}

}  // namespace
