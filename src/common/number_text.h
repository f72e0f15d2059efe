#pragma once

#include <QString>

namespace common {

// A number as the program writes it into labels, printouts and small files:
// its shortest decimal form, a leading blank for values of zero and above
// (the minus sign takes that place otherwise).
QString numberText(double value);

// The same with the one blank that follows a number in running text and files.
QString spacedNumberText(double value);

// The value of the leading numeric part of a text after leading blanks
// (and tabs): an optional sign, digits with at most one decimal point and
// an optional exponent ("e" or "E", an optional sign and digits). A text
// without such a part is 0 ("12abc" is 12, "1,5" is 1, "abc" and "&H10"
// are 0). Zero is never negative; a value beyond the range of a double is
// held at the largest double with its sign, one too small for it is 0.
double valueOf(const QString& text);

// The same for a number a pilot types or a small settings file holds, where
// a comma is the decimal sign as the point is: "3,5" is 3.5 as "3.5" is.
// Only the first decimal sign counts ("1,5.2" is 1.5).
double decimalValueOf(const QString& text);

// Int(x): the largest whole number not above x; held at the limits of long
// long beyond them, 0 for NaN.
long long intPart(double value);

// Int(x + 0.5), the program's rounding.
long long rounded(double value);

}  // namespace common
