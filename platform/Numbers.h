#pragma once
// Locale-free number reading and printing for the photometric formats.
// Whatever locale the process runs in, "0.5" reads as one half and one half
// prints as "0.5": files are exchanged between countries.

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Reads one number as scanf's "%lg" would: white space skipped, an optional
// sign, then a decimal number with optional fraction and exponent. On success
// `p` moves past the number. Infinities and NaN are refused (no photometric
// figure is infinite); a magnitude below the smallest double reads as 0.
bool ParseDouble(const char*& p, const char* end, double& value);

// The powers of ten that are exact doubles (10^0 to 10^22).
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits from p on appended to `mantissa` (modulo 2^64, as one digit
// after the other would give it); returns where they end. Eight digits at a
// time where the bytes allow: measured figures often carry long fractions.
inline const char* AppendDecimalDigits(const char* p, const char* end, std::uint64_t& mantissa)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    while (end - p >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        // Every byte 0x30..0x39: subtracting '0' sets no high bit, and
        // neither does adding 0x46 (which carries into it from 0x3A up).
        if (((v + 0x4646464646464646ull) | (v - 0x3030303030303030ull)) & 0x8080808080808080ull)
            break;
        // The first digit is the lowest byte: pairs, then fours, then eight.
        v -= 0x3030303030303030ull;
        v = v * 10 + (v >> 8);
        v = (((v & 0x000000FF000000FFull) * 0x000F424000000064ull) +
             (((v >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >> 32;
        mantissa = mantissa * 100000000u + v;
        p += 8;
    }
#endif
    while (p < end && static_cast<unsigned>(*p - '0') < 10)
        mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    return p;
}

// mantissa / 10^decimals (decimals from 0 to 27) as the nearest double,
// ties to even: the value a correctly rounding reader gives the digits.
double DecimalQuotient(std::uint64_t mantissa, int decimals);

// What ParseDecimal leaves to a call: a number with an exponent, with more
// than 19 digits, or with no digit at all. `digits` is where its digits
// begin (after the sign), `stop` where they and the fraction end;
// `mantissa`, `count` and `decimals` are what ParseDecimal made of them.
bool ParseDecimalRest(const char* digits, const char* stop, const char* end, bool negative,
                      std::uint64_t mantissa, int count, int decimals, const char*& p, double& value);

// Reads one number from p, with nothing before it, as ParseDouble does:
// the same double to the bit, p moved past it alike, false with p unmoved
// where it finds none. Each number's digits are read once, into an integer
// mantissa that makes the value. The numbers photometric files are made of
// nearly all look alike: a sign perhaps, a few digits, perhaps a fraction
// ("1234.56", "-0.5", "7."); their mantissa is an exact double (at most
// 2^53), divided once by an exact power of ten, which IEEE arithmetic
// rounds correctly. A longer mantissa of up to 19 digits (a double printed
// in full has 17) goes to DecimalQuotient; exponents and more digits to
// ParseDecimalRest. Inline, also where the compiler would rather not: the
// readers call it once per number of a table. A fraction's first four
// digits are taken one by one, the rest eight at a time where the bytes
// allow; kLongFractions takes the whole fraction eight at a time: a gain
// for the ten-digit fractions some programs export, a loss for the short
// figures of most files.
template <bool kLongFractions = false>
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline bool ParseDecimal(const char*& p, const char* end, double& value)
{
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (q < end && (*q == '-' || *q == '+'))
        ++q;
    const char* const first = q;
    std::uint64_t mantissa = 0;
    while (q < end && static_cast<unsigned>(*q - '0') < 10)
        mantissa = mantissa * 10 + static_cast<unsigned>(*q++ - '0');
    int count = static_cast<int>(q - first);
    int decimals = 0;
    if (q < end && *q == '.') {
        const char* const fraction = ++q;
        if constexpr (kLongFractions) {
            q = AppendDecimalDigits(q, end, mantissa);
        } else {
            const char* const few = end - q > 4 ? q + 4 : end;
            while (q < few && static_cast<unsigned>(*q - '0') < 10)
                mantissa = mantissa * 10 + static_cast<unsigned>(*q++ - '0');
            if (q == few)
                q = AppendDecimalDigits(q, end, mantissa);
        }
        decimals = static_cast<int>(q - fraction);
        count += decimals;
    }
    // At most 19 digits: the mantissa is exact, and so is the power of ten
    // of at most 19 decimals.
    if (count == 0 || count > 19 || (q < end && (*q == 'e' || *q == 'E')))
        return ParseDecimalRest(first, q, end, negative, mantissa, count, decimals, p, value);
    double v;
    if (mantissa <= (std::uint64_t(1) << 53)) {
        v = static_cast<double>(mantissa);
        if (decimals > 0)
            v /= kExactPowersOfTen[decimals];
    } else {
        v = DecimalQuotient(mantissa, decimals);
    }
    value = negative ? -v : v;
    p = q;
    return true;
}

// Reads one integer as scanf's "%d" would; a value outside int is refused.
bool ParseInt(const char*& p, const char* end, int& value);

// The leading number of a text ("%lg" through sscanf): false when the text
// does not start with one.
bool ScanDouble(std::string_view text, double& value);
bool ScanInt(std::string_view text, int& value);

// Reads up to `count` numbers in a row ("%lf%lf..."); returns how many were
// read, stopping at the first that is not a number.
int ScanDoubles(std::string_view text, double* values, int count);

// printf with the C locale's conventions whatever the process locale, so
// "%g" gives six significant digits with '.' as the decimal point.
std::string FormatC(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
std::string FormatCV(const char* format, va_list args);

// A figure as the program shows it on screen: with `decimals` fixed
// decimals, but from ten million on with four significant digits, so that
// a huge value (1e300) does not fill its place with a row of 301 digits.
std::string FormatShown(double value, int decimals);
// Where FormatShown turns to significant digits.
constexpr double kShownShortFrom = 1e7;

// The fewest decimals, and at least `least`, with which "%.*f" tells apart
// every two different values of `values` (a list of angles: 0.05, 0.10 and
// 0.15 need two). Values that still read alike with six decimals count as
// one: no place to show them has room for more.
int DecimalsToTellApart(std::vector<double> values, int least);

// The writers' numbers. "%g" keeps six significant digits, which changes a
// figure read from a file with more (a multiplier of 1.032007 would come
// back as 1.03201). These give "%g"'s text whenever six digits read back as
// the same double, and otherwise the fewest digits (up to 17) that do, laid
// out as "%g" lays out that many: a value read from a file is written as the
// file gave it. Infinities and NaN give "inf", "-inf" and "nan".
std::string FormatNumber(double value);
void AppendNumber(std::string& out, double value);

// The significant digits of the shortest decimal that reads back as a
// finite value, for writers that look for the fewest digits that give back
// what a reader computes from them.
class CDecimalDigits
{
public:
    explicit CDecimalDigits(double value);
    // How many digits the shortest decimal has (1 for 0).
    int Count() const { return m_nCount; }
    // The decimal rounded to `digits` significant digits, as the double its
    // text reads back as; the value itself from Count() digits on.
    double Rounded(int digits) const;

private:
    friend void AppendNumber(std::string& out, double value);
    double m_dValue;
    char m_digits[24];   // no trailing zeros
    int m_nCount = 0;
    int m_nExponent = 0; // power of ten of the first digit
    bool m_bNegative = false;
};
// "%.*f" with `decimals` decimals when they read back as the same double,
// else with as many more as the value needs; right-aligned in `width`
// characters like "%*.*f". Magnitudes of 1e15 and more, and those below
// 1e-5 that the decimals do not give back, take FormatNumber's form, whose
// exponent keeps the text short: every finite double has a text.
std::string FormatFixedExact(double value, int decimals, int width = 0);

// The figure a computed value is written as where its field has no
// decimals of its own: the fewest significant digits, at most 10, that keep
// it within 1e-9 of the value (relative), as the double that text reads
// back as. 0, infinities and NaN come back as they are.
double SignificantFigure(double value);

// A computed value in a field of `decimals` fixed decimals, right-aligned
// in `width` characters: "%.*f", so that a value too small for the decimals
// is written as 0 of them (never "-0.00"). A magnitude whose decimals would
// make 15 or more significant digits is written as SignificantFigure's
// number instead, with an exponent where "%g" would give one.
std::string FormatFixed(double value, int decimals, int width = 0);
