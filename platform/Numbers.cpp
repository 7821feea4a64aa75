#include "platform/Numbers.h"

#include <algorithm>
#include <array>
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

__extension__ typedef unsigned __int128 UInt128;

// The powers of five that fit 64 bits (5^0 to 5^27), for division by the
// method of invariant divisors (Moller and Granlund, "Improved division by
// invariant integers"): each shifted up to a top bit of 1, with the
// reciprocal floor((2^128 - 1) / shifted) - 2^64.
struct CFivePower
{
    std::uint64_t shifted;
    std::uint64_t reciprocal;
    int zeros;   // the shift
    std::uint64_t Value() const { return shifted >> zeros; }
};
constexpr int kLargestFivePower = 27;
constexpr std::array<CFivePower, kLargestFivePower + 1> kFivePowers = [] {
    std::array<CFivePower, kLargestFivePower + 1> powers{};
    std::uint64_t power = 1;
    for (CFivePower& p : powers) {
        while ((power << p.zeros) >> 63 == 0)
            ++p.zeros;
        p.shifted = power << p.zeros;
        p.reciprocal = static_cast<std::uint64_t>(~UInt128(0) / p.shifted);   // 2^64 dropped
        power *= 5;
    }
    return powers;
}();

constexpr std::uint64_t kHiddenBit = std::uint64_t(1) << 52;

// kept x 2^power for kept from 2^52 to 2^53 (a carry of rounding), made
// from its bits: a normal double, which the figures passed here give. The
// carry of 2^53 runs into the exponent, which doubles the value alike.
double NormalDouble(std::uint64_t kept, int power)
{
    const std::uint64_t bits = (static_cast<std::uint64_t>(power + 1023 + 52) << 52) + kept - kHiddenBit;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// x x 2^power, x of more than 53 bits, rounded to the nearest double,
// ties to even.
double RoundToDouble(UInt128 x, int power)
{
    const auto high = static_cast<std::uint64_t>(x >> 64);
    const int bits = high != 0 ? 128 - __builtin_clzll(high) : 64 - __builtin_clzll(static_cast<std::uint64_t>(x));
    const int shift = bits - 53;
    auto kept = static_cast<std::uint64_t>(x >> shift);
    const UInt128 cut = x & ((UInt128(1) << shift) - 1);
    const UInt128 half = UInt128(1) << (shift - 1);
    if (cut > half || (cut == half && (kept & 1) != 0))
        ++kept;
    return NormalDouble(kept, power + shift);
}

// mantissa x 10^exponent as the nearest double, ties to even; false for
// exponents beyond 27 either way.
bool DecimalToDouble(std::uint64_t mantissa, int exponent, double& value)
{
    if (ScaleExactly(mantissa, exponent, value))
        return true;
    if (exponent < -kLargestFivePower || exponent > kLargestFivePower)
        return false;
    if (mantissa == 0) {
        value = 0.0;
        return true;
    }
    if (exponent < 0) {
        value = DecimalQuotient(mantissa, -exponent);
        return true;
    }
    // 10^k is 5^k x 2^k: the product with 5^k is exact in 128 bits.
    const UInt128 product = UInt128(mantissa) * kFivePowers[static_cast<std::size_t>(exponent)].Value();
    value = product >> 53 == 0 ? std::ldexp(static_cast<double>(static_cast<std::uint64_t>(product)), exponent)
                               : RoundToDouble(product, exponent);
    return true;
}

// The digits of a number from `digits` to `stop` (a fraction's point among
// them) without its leading zeros: those that make its mantissa.
int SignificantDigits(const char* digits, const char* stop, int count)
{
    for (; digits < stop && (*digits == '0' || *digits == '.'); ++digits)
        if (*digits == '0')
            --count;
    return count;
}

// The number from `digits` on read by std::from_chars, for what the
// integer arithmetic does not take: more than 19 significant digits, and
// exponents that take it beyond 27 either way.
bool ParseInFull(const char* digits, const char* end, double& value, const char*& stop)
{
    auto result = std::from_chars(digits, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (!ParseOutOfRange(digits, result.ptr, value))
            return false;
    } else if (result.ec != std::errc()) {
        return false;
    }
    stop = result.ptr;
    return true;
}

} // namespace

double DecimalQuotient(std::uint64_t mantissa, int decimals)
{
    // 10^k is 5^k x 2^k, and 5^k fits 64 bits up to k = 27. The mantissa,
    // shifted up so that its quotient by 5^k has exactly 64 bits, 11 more
    // than a double keeps, is divided; the remainder tells whether anything
    // is left beyond those bits, which is all that rounding needs to know.
    // Dividend and divisor are both shifted by the power's shift, which
    // leaves the quotient as it is: the dividend is then the mantissa with
    // its top bit at bit 127, or at 126 where the power's top bits are
    // not above the mantissa's. Of the branches that depend on the digits,
    // one goes the same way but for a few numbers in a thousand; any other
    // would be a coin toss for the processor.
    if (mantissa == 0)
        return 0.0;
    const CFivePower& five = kFivePowers[static_cast<std::size_t>(decimals)];
    const int zeros = __builtin_clzll(mantissa);
    const std::uint64_t top = mantissa << zeros;
    const std::uint64_t down = top < five.shifted ? 0 : 1;
    const std::uint64_t high = top >> down;
    const std::uint64_t low = (top & down) << 63;
    // The quotient from the reciprocal, one too large or one too small at
    // most, corrected by the remainder it leaves.
    const UInt128 estimate = UInt128(five.reciprocal) * high + ((UInt128(high) << 64) | low);
    std::uint64_t quotient = static_cast<std::uint64_t>(estimate >> 64) + 1;
    // quotient = mantissa x 2^shift / 5^k
    const int shift = 64 + zeros - five.zeros - static_cast<int>(down);
    // Unless the 11 bits beyond the kept ones lie within one of a tie or of
    // a carry into the kept bits, an error of one changes neither the kept
    // bits nor which way they round: the correction, a chain of
    // multiplication and comparisons that the next number would wait on, is
    // not needed. One test: the bits plus one, modulo half their range,
    // are 0 to 2 only next to a tie (0x3FF to 0x401) or a carry (0x7FF, 0
    // and 1); two would make one of them a coin toss for the processor.
    const std::uint64_t estimateCut = quotient & 0x7FF;
    if (((estimateCut + 1) & 0x3FF) > 2)
        return NormalDouble((quotient >> 11) + (estimateCut > 0x400 ? 1 : 0), 11 - shift - decimals);
    std::uint64_t remainder = low - quotient * five.shifted;
    const std::uint64_t over = -static_cast<std::uint64_t>(remainder > static_cast<std::uint64_t>(estimate));
    quotient += over;
    remainder += over & five.shifted;
    if (remainder >= five.shifted) {
        ++quotient;
        remainder -= five.shifted;
    }
    // Ties go to the even neighbour, but a remainder makes the cut-off part
    // more than half.
    std::uint64_t kept = quotient >> 11;
    const std::uint64_t cut = quotient & 0x7FF;
    kept += cut + ((remainder | (kept & 1)) != 0 ? 1 : 0) > 0x400 ? 1 : 0;
    return NormalDouble(kept, 11 - shift - decimals);
}

bool ParseDecimalRest(const char* digits, const char* stop, const char* end, bool negative,
                      std::uint64_t mantissa, int count, int decimals, const char*& p, double& value)
{
    if (count == 0)
        return false;
    const int significant = SignificantDigits(digits, stop, count);
    // An exponent counts only with digits of its own; one beyond 1000
    // either way is left to the full reading.
    int exponent = 0;
    bool exponentRead = true;
    if (stop < end && (*stop == 'e' || *stop == 'E')) {
        const char* q = stop + 1;
        const bool negativeExponent = q < end && *q == '-';
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        if (q < end && static_cast<unsigned>(*q - '0') < 10) {
            for (; q < end && static_cast<unsigned>(*q - '0') < 10; ++q) {
                if (exponent > 1000) {
                    exponentRead = false;
                    break;
                }
                exponent = exponent * 10 + (*q - '0');
            }
            if (negativeExponent)
                exponent = -exponent;
            stop = q;
        }
    }
    double v = 0.0;
    if (!exponentRead || significant > 19 ||
        !DecimalToDouble(mantissa, exponent - decimals, v)) {
        if (!ParseInFull(digits, end, v, stop))
            return false;
    }
    value = negative ? -v : v;
    p = stop;
    return true;
}

bool ParseDouble(const char*& p, const char* end, double& value)
{
    const char* s = p;
    while (s < end && IsBlank(*s))
        ++s;
    if (!ParseDecimal(s, end, value))
        return false;
    p = s;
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

std::string FormatShown(double value, int decimals)
{
    return std::fabs(value) < kShownShortFrom ? FormatC("%.*f", decimals, value) : FormatC("%.4g", value);
}

int DecimalsToTellApart(std::vector<double> values, int least)
{
    constexpr int kMostDecimals = 6;
    auto alike = [](double a, double b, int decimals) {
        return FormatC("%.*f", decimals, a) == FormatC("%.*f", decimals, b);
    };
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end(),
                             [&alike](double a, double b) { return alike(a, b, kMostDecimals); }),
                 values.end());
    // Rounding keeps the order: two values that read alike have every value
    // between them read alike too, so neighbours are enough to look at.
    auto apart = [&](int decimals) {
        for (std::size_t i = 1; i < values.size(); ++i)
            if (alike(values[i - 1], values[i], decimals))
                return false;
        return true;
    };
    int decimals = least;
    while (decimals < kMostDecimals && !apart(decimals))
        ++decimals;
    return decimals;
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
