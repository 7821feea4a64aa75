#include "platform/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <vector>

#include "platform/Strings.h"

namespace {
// The C locale, created once, for the rare paths that need the C library.
locale_t CLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// from_chars reports magnitudes beyond double's range without a value; the
// C library tells overflow from underflow for us.
bool ParseOutOfRange(const char* begin, const char* end, double& value)
{
    std::string copy(begin, end);
    char* stop = nullptr;
    double v = strtod_l(copy.c_str(), &stop, CLocale());
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

// mantissa x 10^exponent as the double nearest to it, when one IEEE
// multiplication or division gives it: both factors must be exact doubles
// (a mantissa up to 2^53, a power of ten up to 10^22). False otherwise.
bool ScaleExactly(std::uint64_t mantissa, int exponent, double& value)
{
    if (mantissa > (std::uint64_t(1) << 53) || exponent < -22 || exponent > 22)
        return false;
    const double m = static_cast<double>(mantissa);
    value = exponent < 0 ? m / kExactPowersOfTen[-exponent] : m * kExactPowersOfTen[exponent];
    return true;
}

// Exact for decimal numbers of at most 15 significant digits and a small
// power of ten (ScaleExactly). Photometric figures ("1234.56") nearly all
// take this path; anything else goes to from_chars.
bool ParseSimpleDecimal(const char* s, const char* end, double& value, const char*& stop)
{
    std::uint64_t mantissa = 0;
    const char* p = s;
    const char* firstDigit = p;
    p = AppendDecimalDigits(p, end, mantissa);
    int digits = static_cast<int>(p - firstDigit);
    int exponent = 0;    // power of ten to apply
    if (p < end && *p == '.') {
        const char* fraction = ++p;
        p = AppendDecimalDigits(p, end, mantissa);
        exponent = -static_cast<int>(p - fraction);
        digits -= exponent;
    }
    // Up to 19 digits fit the mantissa exactly; the product must also be an
    // exact double (at most 2^53) for one rounding to give the right answer.
    if (digits > 19 || mantissa > (std::uint64_t(1) << 53))
        return false;
    bool any = digits > 0;
    if (!any)
        return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negative = false;
        if (q < end && (*q == '+' || *q == '-'))
            negative = *q++ == '-';
        if (q < end && *q >= '0' && *q <= '9') {
            int e = 0;
            for (; q < end && *q >= '0' && *q <= '9'; ++q) {
                if (e > 1000)
                    return false;
                e = e * 10 + (*q - '0');
            }
            exponent += negative ? -e : e;
            p = q;
        }
    }
    if (!ScaleExactly(mantissa, exponent, value)) {
        if (mantissa != 0)
            return false;
        value = 0.0;   // zero with any exponent
    }
    stop = p;
    return true;
}

} // namespace

bool ParseDouble(const char*& p, const char* end, double& value)
{
    const char* s = p;
    while (s < end && IsBlank(*s))
        ++s;
    if (ParsePlainDecimal(s, end, value)) {
        p = s;
        return true;
    }
    if (s == end)
        return false;
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
        // from_chars takes no sign of its own: a second one is not a number.
        if (s == end || *s == '+' || *s == '-')
            return false;
    }
    // Letters would let from_chars read "inf" or "nan"; no figure is either.
    if (!((*s >= '0' && *s <= '9') || *s == '.'))
        return false;
    double v = 0;
    const char* stop = nullptr;
    if (!ParseSimpleDecimal(s, end, v, stop)) {
        auto result = std::from_chars(s, end, v, std::chars_format::general);
        if (result.ec == std::errc::result_out_of_range) {
            if (!ParseOutOfRange(s, result.ptr, v))
                return false;
        } else if (result.ec != std::errc()) {
            return false;
        }
        stop = result.ptr;
    }
    value = negative ? -v : v;
    p = stop;
    return true;
}

bool ParseInt(const char*& p, const char* end, int& value)
{
    const char* s = p;
    while (s < end && IsBlank(*s))
        ++s;
    if (s < end && *s == '+') {
        ++s;
        if (s == end || *s == '-' || *s == '+')
            return false;
    }
    int v = 0;
    auto result = std::from_chars(s, end, v);
    if (result.ec != std::errc())
        return false;
    value = v;
    p = result.ptr;
    return true;
}

bool ScanDouble(std::string_view text, double& value)
{
    const char* p = text.data();
    return ParseDouble(p, text.data() + text.size(), value);
}

bool ScanInt(std::string_view text, int& value)
{
    const char* p = text.data();
    return ParseInt(p, text.data() + text.size(), value);
}

int ScanDoubles(std::string_view text, double* values, int count)
{
    const char* p = text.data();
    const char* end = p + text.size();
    int n = 0;
    while (n < count && ParseDouble(p, end, values[n]))
        ++n;
    return n;
}

std::string FormatCV(const char* format, va_list args)
{
    locale_t previous = uselocale(CLocale());
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string out;
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(n));
    } else if (n >= 0) {
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, args);
        out.assign(big.data(), static_cast<std::size_t>(n));
    }
    uselocale(previous);
    return out;
}

std::string FormatC(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = FormatCV(format, args);
    va_end(args);
    return out;
}

CDecimalDigits::CDecimalDigits(double value) : m_dValue(value)
{
    if (value == 0.0 || !std::isfinite(value)) {
        m_digits[0] = '0';
        m_nCount = 1;
        m_bNegative = std::signbit(value);
        return;
    }
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char* p = buf;
    const char* end = r.ptr;
    if (p < end && *p == '-') {
        m_bNegative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            m_digits[m_nCount++] = *p;
    if (p < end)
        std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, m_nExponent);
}

double CDecimalDigits::Rounded(int digits) const
{
    if (digits >= m_nCount || digits < 1 || !std::isfinite(m_dValue))
        return m_dValue;
    // The first `digits` digits, rounded half up on the next one.
    std::uint64_t mantissa = 0;
    for (int i = 0; i < digits; ++i)
        mantissa = mantissa * 10 + static_cast<unsigned>(m_digits[i] - '0');
    if (m_digits[digits] >= '5')
        ++mantissa;
    // mantissa x 10^power, as its text would read.
    const int power = m_nExponent - digits + 1;
    double value = 0.0;
    if (!ScaleExactly(mantissa, power, value)) {
        const std::string text = std::to_string(mantissa) + "e" + std::to_string(power);
        std::from_chars(text.data(), text.data() + text.size(), value);
    }
    return m_bNegative ? -value : value;
}

void AppendNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
        return;
    }
    if (value == 0.0) {
        out += std::signbit(value) ? "-0" : "0";
        return;
    }
    const CDecimalDigits d(value);
    // "%g" with precision P: fixed notation when -4 <= exponent < P.
    const int count = d.m_nCount;
    const char* digits = d.m_digits;
    const int precision = count > 6 ? count : 6;
    const int x = d.m_nExponent;
    if (d.m_bNegative)
        out += '-';
    if (x < -4 || x >= precision) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", x < 0 ? '-' : '+', x < 0 ? -x : x);
        out += exp;
    } else if (x >= 0) {
        const int whole = x + 1;
        if (count <= whole) {
            out.append(digits, static_cast<std::size_t>(count));
            out.append(static_cast<std::size_t>(whole - count), '0');
        } else {
            out.append(digits, static_cast<std::size_t>(whole));
            out += '.';
            out.append(digits + whole, static_cast<std::size_t>(count - whole));
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-x - 1), '0');
        out.append(digits, static_cast<std::size_t>(count));
    }
}

std::string FormatNumber(double value)
{
    std::string out;
    AppendNumber(out, value);
    return out;
}

namespace {

// Right-aligned in `width` characters, as "%*s" would.
std::string Padded(std::string text, int width)
{
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// Below this a fixed text would run to hundreds of zeros (1e-320 has 320).
constexpr double kSmallestFixed = 1e-5;
// From this on "%.*f" prints digits that no double holds.
constexpr double kLargestFixed = 1e15;
// Relative distance a significant figure may keep from its value.
constexpr double kSignificantTolerance = 1e-9;
constexpr int kMostSignificantDigits = 10;

} // namespace

std::string FormatFixedExact(double value, int decimals, int width)
{
    if (!std::isfinite(value) || std::fabs(value) >= kLargestFixed)
        return Padded(FormatNumber(value), width);
    std::string text = FormatC("%.*f", decimals, value);
    double back = 0;
    if (ScanDouble(text, back) && back == value)
        return Padded(text, width);
    if (std::fabs(value) < kSmallestFixed)
        return Padded(FormatNumber(value), width);
    // The shortest fixed text that reads back, given at least the decimals
    // asked for: from 1e-5 to 1e15 it holds at most 17 digits and 5 zeros.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc())
        return Padded(FormatNumber(value), width);   // never leaves what the buffer held
    text.assign(buf, r.ptr);
    std::size_t dot = text.find('.');
    int have = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    if (dot == std::string::npos && decimals > 0)
        text += '.';
    if (have < decimals)
        text.append(static_cast<std::size_t>(decimals - have), '0');
    return Padded(text, width);
}

double SignificantFigure(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return value;
    const CDecimalDigits decimal(value);
    for (int digits = 1; digits < kMostSignificantDigits; ++digits) {
        if (digits >= decimal.Count())
            return value;
        const double rounded = decimal.Rounded(digits);
        if (std::fabs(rounded - value) <= kSignificantTolerance * std::fabs(value))
            return rounded;
    }
    return decimal.Rounded(kMostSignificantDigits);
}

std::string FormatFixed(double value, int decimals, int width)
{
    if (!std::isfinite(value))
        return Padded(FormatNumber(value), width);
    // Up to 14 significant digits in the integer part and the decimals.
    const double largest = std::pow(10.0, 14 - decimals);
    if (std::fabs(value) >= largest)
        return Padded(FormatNumber(SignificantFigure(value)), width);
    std::string text = FormatC("%.*f", decimals, value);
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);   // a negative value too small for the decimals
    return Padded(text, width);
}
