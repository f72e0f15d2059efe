#include "common/number_text.h"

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

double valueOf(const QString& text) {
    int position = 0;
    const int length = int(text.size());
    while (position < length &&
           (text[position] == QLatin1Char(' ') || text[position] == QLatin1Char('\t'))) {
        ++position;
    }
    QByteArray number;
    if (position < length &&
        (text[position] == QLatin1Char('-') || text[position] == QLatin1Char('+'))) {
        number += char(text[position].unicode());
        ++position;
    }
    bool anyDigit = false;
    bool point = false;
    while (position < length) {
        const QChar c = text[position];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            number += char(c.unicode());
            anyDigit = true;
        } else if (c == QLatin1Char('.') && !point) {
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
    // An exponent counts only when digits follow it ("1e" is 1).
    if (position + 1 < length &&
        (text[position] == QLatin1Char('e') || text[position] == QLatin1Char('E'))) {
        int look = position + 1;
        QByteArray exponent = "e";
        if (text[look] == QLatin1Char('-') || text[look] == QLatin1Char('+')) {
            exponent += char(text[look].unicode());
            ++look;
        }
        bool exponentDigit = false;
        while (look < length && text[look].unicode() >= '0' && text[look].unicode() <= '9' &&
               exponent.size() < 6) {
            exponent += char(text[look].unicode());
            exponentDigit = true;
            ++look;
        }
        if (exponentDigit) {
            number += exponent;
        }
    }
    const double value = number.toDouble();
    return std::isfinite(value) ? value : 0.0;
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
