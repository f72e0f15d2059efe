#include "common/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace common {

QString numberText(double value) {
    if (value == 0.0) {
        return QStringLiteral(" 0");  // also for -0.0
    }
    // The fixed form of a double runs to 310 characters for the largest and
    // 327 for the smallest values; a file may hold either ("1e300").
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString digits = QString::fromLatin1(buffer, int(result.ptr - buffer));
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString spacedNumberText(double value) {
    return numberText(value) + QLatin1Char(' ');
}

namespace {

double leadingValue(const QString& text, bool commaIsPoint) {
    const auto isDigitAt = [&text](qsizetype at) {
        return at < text.size() && text[at].unicode() >= '0' && text[at].unicode() <= '9';
    };
    qsizetype position = 0;
    while (position < text.size() &&
           (text[position] == QLatin1Char(' ') || text[position] == QLatin1Char('\t'))) {
        ++position;
    }
    QByteArray number;
    bool negative = false;
    if (position < text.size() &&
        (text[position] == QLatin1Char('-') || text[position] == QLatin1Char('+'))) {
        negative = text[position] == QLatin1Char('-');
        number += char(text[position].unicode());
        ++position;
    }
    bool anyDigit = false;
    bool nonZeroDigit = false;
    bool point = false;
    // The power of ten the number reaches without its exponent: the count
    // of whole digits from the first that is not 0, or minus the count of
    // zeros between the point and the first other digit.
    long long magnitude = 0;
    while (position < text.size()) {
        const QChar c = text[position];
        if (isDigitAt(position)) {
            number += char(c.unicode());
            anyDigit = true;
            if (c != QLatin1Char('0')) {
                nonZeroDigit = true;
            }
            if (!point && nonZeroDigit) {
                ++magnitude;
            } else if (point && !nonZeroDigit) {
                --magnitude;
            }
        } else if ((c == QLatin1Char('.') || (commaIsPoint && c == QLatin1Char(','))) && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
        ++position;
    }
    if (!anyDigit) {
        return 0.0;
    }
    // An exponent counts only when digits follow it ("1e" is 1). Its value is
    // held at a size far beyond any double, however many digits it has.
    constexpr long long EXPONENT_LIMIT = 100000;
    if (position < text.size() &&
        (text[position] == QLatin1Char('e') || text[position] == QLatin1Char('E'))) {
        qsizetype look = position + 1;
        bool negativeExponent = false;
        if (look < text.size() &&
            (text[look] == QLatin1Char('-') || text[look] == QLatin1Char('+'))) {
            negativeExponent = text[look] == QLatin1Char('-');
            ++look;
        }
        if (isDigitAt(look)) {
            long long exponent = 0;
            for (; isDigitAt(look); ++look) {
                exponent = std::min(exponent * 10 + (text[look].unicode() - '0'), EXPONENT_LIMIT);
            }
            if (negativeExponent) {
                exponent = -exponent;
            }
            number += 'e' + QByteArray::number(exponent);
            magnitude += exponent;
        }
    }
    if (!nonZeroDigit) {
        return 0.0;  // also for "-0": no negative zero reaches the computations
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok && std::isfinite(value)) {
        return value == 0.0 ? 0.0 : value;
    }
    // Out of the range of a double. Beyond the largest the value is held
    // there with its sign, so every check of a range still refuses it;
    // below the smallest it is 0.
    if (magnitude > 0) {
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    return 0.0;
}

}  // namespace

double valueOf(const QString& text) {
    return leadingValue(text, false);
}

double decimalValueOf(const QString& text) {
    return leadingValue(text, true);
}

long long intPart(double value) {
    // A whole part beyond the range of long long (a number read from a
    // hand-edited file, a time over a ground speed of 0) is held at the
    // nearest end instead of being converted into undefined behaviour.
    constexpr double LIMIT = 9223372036854775808.0;  // 2^63
    const double whole = std::floor(value);
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= LIMIT) {
        return std::numeric_limits<long long>::max();
    }
    if (whole < -LIMIT) {
        return std::numeric_limits<long long>::min();
    }
    return static_cast<long long>(whole);
}

long long rounded(double value) {
    return intPart(value + 0.5);
}

}  // namespace common
