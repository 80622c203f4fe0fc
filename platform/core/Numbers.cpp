/*
 * Turns text into doubles and 32-bit integers, and doubles back into text. The decimal reader
 * returns NaN for malformed text, and the yes/no tests look only for that NaN. The hexadecimal
 * reader handles its own prefix and hands other text to the decimal one. Integer readers pass the
 * double through one wrapping step, so malformed text ends up as 0 there.
 */
#include "platform/core/Numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Numbers {

double readNumber(const QString &text)
{
    // Most texts read are short runs of plain digits: read those straight to their
    // value (exact below 2^53) without the general path's copies.
    const qsizetype len = text.size();
    // Fifteen digits stay below 2^53 and fit qint64, so neither the sum nor the cast loses
    // anything. A sign, space or point breaks the loop, and the whole text is then read again
    // below.
    if (len > 0 && len <= 15) {
        qint64 v = 0;
        qsizetype i = 0;
        for (; i < len; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                break;
            v = v * 10 + (c - u'0');
        }
        if (i == len)
            return double(v);
    }
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    // Validate the decimal form by hand: QString::toDouble also accepts "inf" and "nan".
    int i = 0;
    const int n = t.size();
    if (t[i] == u'+' || t[i] == u'-')
        ++i;
    int digits = 0;
    // isDigit() also accepts digits of other scripts; the bound of 128 keeps this to ASCII.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, while "+" and "." do not.
    if (digits == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        int expDigits = 0;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::numeric_limits<double>::quiet_NaN();
    }
    if (i != n)
        return std::numeric_limits<double>::quiet_NaN();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        return v;
    // Out of double range: QString::toDouble reports failure; keep the sign of the overflow.
    return t.startsWith(u'-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

int toInt32(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double truncated = std::trunc(value);
    const double two32 = 4294967296.0;
    double wrapped = std::fmod(truncated, two32);
    // fmod keeps the sign of its dividend, so negatives are shifted into 0..2^32 before the
    // unsigned cast, which would be undefined outside it. -1 becomes 4294967295 and comes back as
    // -1; 3000000000 becomes -1294967296.
    if (wrapped < 0)
        wrapped += two32;
    const auto bits = static_cast<std::uint32_t>(wrapped);
    return static_cast<std::int32_t>(bits);
}

int readInteger(const QString &text)
{
    return toInt32(readNumber(text));
}

bool isNumber(const QString &text)
{
    // Empty text and overflowing values such as "1e999" count as numbers, since neither gives NaN.
    return !std::isnan(readNumber(text));
}

double readNumberOrHex(const QString &text)
{
    const QString t = text.trimmed();
    // A bare "0x" or a signed "-0x1f" fails this test and becomes NaN in readNumber.
    if (t.size() > 2 && t.at(0) == u'0' && (t.at(1) == u'x' || t.at(1) == u'X')) {
        double v = 0;
        for (qsizetype i = 2; i < t.size(); ++i) {
            const char16_t c = t.at(i).unicode();
            int digit = -1;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            if (digit < 0)
                return std::numeric_limits<double>::quiet_NaN();
            // Accumulating in a double means long input cannot overflow an integer; above 2^53 it
            // may round.
            v = v * 16 + digit;
        }
        return v;
    }
    return readNumber(t);
}

int readIntegerOrHex(const QString &text)
{
    return toInt32(readNumberOrHex(text));
}

bool isNumberOrHex(const QString &text)
{
    return !std::isnan(readNumberOrHex(text));
}

QString toText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    // The size limit keeps the qint64 cast in range and sends infinities to the general form;
    // negative zero prints as "0".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

}
