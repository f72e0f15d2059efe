#pragma once

#include <QString>

namespace common {

// A number as the program writes it into labels, printouts and small files:
// its shortest decimal form, a leading blank for values of zero and above
// (the minus sign takes that place otherwise).
QString numberText(double value);

// The same with the one blank that follows a number in running text and files.
QString spacedNumberText(double value);

// The value of the leading numeric part of a text after leading blanks:
// an optional sign, digits with at most one decimal point and an optional
// exponent. A text without such a part is 0 ("12abc" is 12, "abc" is 0).
double valueOf(const QString& text);

// Int(x): the largest whole number not above x; held at the limits of long
// long beyond them, 0 for NaN.
long long intPart(double value);

// Int(x + 0.5), the program's rounding.
long long rounded(double value);

}  // namespace common
