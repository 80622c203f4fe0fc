#pragma once

#include <QString>

// The one reading of text as a number used everywhere in the app.
namespace Numbers {
// Decimal text with optional sign, fraction and exponent; surrounding white space is
// ignored and the empty text reads as 0. Anything else (including "Infinity", "NaN"
// and hexadecimal) is not a number and gives NaN.
double readNumber(const QString &text);
// The 32-bit cut: truncated toward zero and wrapped modulo 2^32 into the signed range;
// NaN and infinities give 0.
int toInt32(double value);
// The integer value of a text: toInt32(readNumber(text)).
int readInteger(const QString &text);
// True when the text reads as a number (not NaN).
bool isNumber(const QString &text);
// As readNumber, and also hexadecimal written "0x" or "0X" and hex digits, with no sign
// ("0x1f" reads as 31). Typed battle fields are read so.
double readNumberOrHex(const QString &text);
// toInt32(readNumberOrHex(text)): the integer value of a typed battle field.
int readIntegerOrHex(const QString &text);
bool isNumberOrHex(const QString &text);
// Shortest decimal text of a number as the app writes it ("3", "-2", "1.5").
QString toText(double value);
}
