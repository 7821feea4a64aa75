#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "platform/Numbers.h"

namespace {

TEST(Numbers, ParseDoubleLikeScanf)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
        std::size_t consumed;
    } cases[] = {
        {"12.5", true, 12.5, 4},
        {"  \t\n-0.25e2x", true, -25.0, 11},
        {"+3", true, 3.0, 2},
        {".5", true, 0.5, 2},
        {"5.", true, 5.0, 2},
        {"1e", true, 1.0, 1},          // the exponent needs digits
        {"1,5", true, 1.0, 1},         // a comma ends the number
        {"7d", true, 7.0, 1},
        {"1e-400", true, 0.0, 6},      // below the smallest double: 0
        {"", false, 0, 0},
        {"   ", false, 0, 0},
        {"abc", false, 0, 0},
        {"-", false, 0, 0},
        {"+-1", false, 0, 0},
        {".", false, 0, 0},
        {"inf", false, 0, 0},
        {"nan", false, 0, 0},
        {"-Infinity", false, 0, 0},
        {"1e999", false, 0, 0},        // no figure is infinite
    };
    for (const auto& c : cases) {
        std::string s = c.text;
        const char* p = s.data();
        double v = -99;
        bool ok = ParseDouble(p, s.data() + s.size(), v);
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
        if (ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
            EXPECT_EQ(static_cast<std::size_t>(p - s.data()), c.consumed) << c.text;
        } else {
            EXPECT_EQ(p, s.data()) << "a failed read must not move: " << c.text;
        }
    }
}

TEST(Numbers, ParseDoubleIsCorrectlyRounded)
{
    // Values a naive digit loop gets wrong in the last bit.
    for (const char* text : {"0.1", "2.2250738585072014e-308", "179.99999999999997",
                             "9007199254740993", "1234.5678901234567",
                             // Runs of eight digits and more, as long fractions bring.
                             "1234567812345678", "87654321.8765432", "0.000000012345678",
                             "99999999.9999999", "12345678901234567890123",
                             // Doubles printed in full: 17 digits, with and without
                             // an exponent, and halfway between two doubles.
                             "352.12883445000001", "0.21999999999999997", "2499.9999999999995",
                             "9.8765432109876543e-05", "1.2345678901234567E+20",
                             "4503599627370496.5", "4503599627370497.5", "9007199254740993.0",
                             "18446744073709551615", "9999999999999999999", "0.30000000000000004",
                             // Beyond the exact powers of five, and subnormal.
                             "1.2345678901234567e-28", "1.2345678901234567e+28",
                             "4.9406564584124654e-324", "2.2250738585072009e-308", "1e-320"}) {
        double v = 0;
        ASSERT_TRUE(ScanDouble(text, v));
        EXPECT_EQ(v, std::strtod(text, nullptr)) << text;
    }
}

// Every number is read in one pass over its digits, by the same rules
// whatever its length: the double to the bit and the end that
// std::from_chars gives it, and the same as ParseDouble.
TEST(Numbers, DecimalsReadAsFromCharsReadsThem)
{
    const auto bits = [](double v) {
        std::uint64_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        return u;
    };
    // from_chars, which takes no '+', with the sign applied as scanf does.
    const auto reference = [](const std::string& text, double& value) {
        const char* p = text.data();
        const char* const end = p + text.size();
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        const auto r = std::from_chars(p, end, value);
        if (negative)
            value = -value;
        return static_cast<std::size_t>(r.ptr - text.data());
    };
    const auto expectAlike = [&](const std::string& text, bool number) {
        SCOPED_TRACE('"' + text + '"');
        const char* p = text.data();
        double value = -99;
        const bool read = ParseDecimal(p, text.data() + text.size(), value);
        EXPECT_EQ(read, number);
        // The eight-at-once fraction reads alike.
        const char* pLong = text.data();
        double longValue = -99;
        EXPECT_EQ(ParseDecimal<true>(pLong, text.data() + text.size(), longValue), read);
        EXPECT_EQ(pLong, p);
        if (read) {
            EXPECT_EQ(bits(longValue), bits(value));
        }
        double full = -99;
        const char* q = text.data();
        const bool fullRead = ParseDouble(q, text.data() + text.size(), full);
        if (!read) {
            EXPECT_EQ(p, text.data()) << "what is no number is not consumed";
            return;
        }
        double expected = 0;
        const std::size_t consumed = reference(text, expected);
        EXPECT_EQ(bits(value), bits(expected));
        EXPECT_EQ(static_cast<std::size_t>(p - text.data()), consumed);
        ASSERT_TRUE(fullRead);
        EXPECT_EQ(bits(full), bits(value));
        EXPECT_EQ(q, p);
    };
    struct Case
    {
        const char* text;
        bool number;
    } cases[] = {
        {"0.1", true}, {"0.3", true}, {"1.41", true}, {"43.5", true}, {"1966", true},
        {"-0", true}, {"-0.0", true}, {"+7.25", true}, {"7.", true}, {".5", true}, {"-.5", true},
        {"12.5x", true}, {"1,5", true}, {"1.2.3", true}, {"3\n4", true},
        // Mantissas on either side of 2^53, where a double stops holding
        // every integer.
        {"9007199254740992", true}, {"900719925474099.2", true}, {"0.9007199254740992", true},
        {"9007199254740993", true}, {"900719925474099.3", true}, {"179.99999999999997", true},
        {"0.30000000000000004", true}, {"1234567890123456789", true}, {"-352.12883445000001 ", true},
        // Up to 19 digits and beyond, leading zeros counted or not.
        {".0000000000000000001", true}, {".00000000000000000001", true},
        {"0.0000000000000000000001", true}, {"0000000000000000001.5", true},
        {"00000000000000001.5", true}, {"0.00012345678901234567", true},
        {"12345678901234567890.5", true}, {"18446744073709551616", true},
        // Exponents, within the exact powers of five and beyond them.
        {"1e5", true}, {"1.5E3", true}, {"2e", true}, {"2e+", true}, {"2.2250738585072014e-308", true},
        {"1.2345678901234567e-05", true}, {"6.0221407599999999e+23", true}, {"0e999", true},
        {"1.5e-27", true}, {"1.5e-28", true}, {"7e27", true}, {"7e28", true},
        // No number.
        {"", false}, {"-", false}, {".", false}, {"+-1", false}, {"--1", false}, {" 1", false},
        {",5", false}, {"inf", false}, {"nan", false}, {".e5", false},
    };
    for (const Case& c : cases)
        expectAlike(c.text, c.number);

    // Decimals of every length and point position, with and without an
    // exponent: many of them halfway cases of a naive digit loop.
    std::mt19937_64 random(26);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % (random() % 2 == 0 ? 17 : 24));
        std::string text = random() % 4 == 0 ? "-" : "";
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        const int point = static_cast<int>(random() % (digits + 2));
        if (point <= digits)
            text.insert(text.size() - static_cast<std::size_t>(point), ".");
        if (random() % 8 == 0)
            text += (random() % 2 == 0 ? "e" : "E-") + std::to_string(random() % 40);
        // What follows a number lies within the eight bytes read at once.
        static const char* const kAfter[] = {"", " 12345678", "\r\n9", "x"};
        expectAlike(text + kAfter[random() % 4], true);
    }
    // Doubles of every magnitude as a program that prints them in full
    // writes them.
    for (int i = 0; i < 200000; ++i) {
        double v = 0;
        const std::uint64_t pattern = random() % 0x7FF0000000000000ull;
        std::memcpy(&v, &pattern, sizeof v);
        char text[40];
        std::snprintf(text, sizeof text, random() % 2 == 0 ? "%.17g" : "%.16e", v);
        expectAlike(text, true);
    }
}

TEST(Numbers, ParseIntRefusesOverflow)
{
    int v = 0;
    EXPECT_TRUE(ScanInt(" -42abc", v));
    EXPECT_EQ(v, -42);
    EXPECT_TRUE(ScanInt("+7", v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(ScanInt("99999999999", v));
    EXPECT_FALSE(ScanInt("x1", v));
}

TEST(Numbers, ScanDoublesStopsAtTheFirstNonNumber)
{
    double v[7] = {};
    EXPECT_EQ(ScanDoubles("1 2 38 4 5 1000 7", v, 7), 7);
    EXPECT_EQ(v[2], 38);
    EXPECT_EQ(ScanDoubles("1 2 x 4", v, 7), 2);
}

// Both directions must ignore the process locale: engineers in Spain and
// Germany exchange the same files.
TEST(Numbers, IndependentOfTheProcessLocale)
{
    // Without a locale that really uses a decimal comma this test would
    // prove nothing: its absence is a failure (scripts/install-deps.sh
    // generates it).
    const char* spanish = std::setlocale(LC_ALL, "es_ES.UTF-8");
    ASSERT_NE(spanish, nullptr) << "the locale es_ES.UTF-8 is not installed; run scripts/install-deps.sh";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 0.5);
    EXPECT_STREQ(probe, "0,5") << "the locale should really use a decimal comma";

    EXPECT_EQ(FormatC("%g", 0.5), "0.5");
    EXPECT_EQ(FormatC("%.1f|%8.3f|%g|%d", 1234.56, -0.5, 1e-5, 42), "1234.6|  -0.500|1e-05|42");
    double v = 0;
    EXPECT_TRUE(ScanDouble("0.5", v));
    EXPECT_EQ(v, 0.5);
    std::setlocale(LC_ALL, "C");
}

TEST(Numbers, FormatGivesPrintfSemantics)
{
    EXPECT_EQ(FormatC("%g", 1234567.0), "1.23457e+06"); // six significant digits
    EXPECT_EQ(FormatC("%g", 100.0), "100");
    EXPECT_EQ(FormatC("%.2f", 9.999), "10.00");
    std::string longText(1000, 'x');
    EXPECT_EQ(FormatC("%s!", longText.c_str()), longText + "!");
}

TEST(Numbers, WrittenNumbersAreGWhereSixDigitsSufficeAndExactOtherwise)
{
    struct Case
    {
        double value;
        const char* text;
    } cases[] = {
        {1811, "1811"},           {389.00, "389"},          {100, "100"},
        {0.5, "0.5"},             {1e6, "1e+06"},           {1234567, "1234567"},
        {1.032007, "1.032007"},   {1811.0 / 3, "603.6666666666666"},
        {0.0001, "0.0001"},       {0.00001, "1e-05"},       {1.25e-7, "1.25e-07"},
        {-42.5, "-42.5"},         {0.0, "0"},               {-0.0, "-0"},
        {1e300, "1e+300"},        {123456.7, "123456.7"},   {5e-324, "5e-324"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
        double back = 0;
        ASSERT_TRUE(ScanDouble(FormatNumber(c.value), back));
        EXPECT_EQ(back, c.value) << c.text;
    }
    // Where six digits give the value back, the text is "%g"'s.
    std::uint64_t state = 99;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const double v = static_cast<double>(state >> 40) * std::pow(10.0, static_cast<int>(state % 13) - 9);
        const std::string g = FormatC("%g", v);
        double six = 0;
        ScanDouble(g, six);
        double back = 0;
        ScanDouble(FormatNumber(v), back);
        ASSERT_EQ(back, v) << FormatNumber(v);
        if (six == v) {
            ASSERT_EQ(FormatNumber(v), g);
        }
    }
    EXPECT_EQ(FormatNumber(HUGE_VAL), "inf");
    EXPECT_EQ(FormatNumber(std::nan("")), "nan");
}

TEST(Numbers, DecimalDigitsRoundToFewer)
{
    // A value read as 1256.73461975 and computed back one bit off.
    const double v = std::nextafter(1256.73461975, 2000.0);
    const CDecimalDigits d(v);
    EXPECT_GT(d.Count(), 12);
    EXPECT_EQ(d.Rounded(6), 1256.73);
    EXPECT_EQ(d.Rounded(12), 1256.73461975);
    EXPECT_EQ(d.Rounded(d.Count()), v);
    EXPECT_EQ(CDecimalDigits(9.9999996).Rounded(6), 10.0);            // the carry moves the point
    EXPECT_EQ(CDecimalDigits(-0.000123456789).Rounded(4), -0.0001235);
    EXPECT_EQ(CDecimalDigits(1.2345678901234567e30).Rounded(8), 1.2345679e30);
    EXPECT_EQ(CDecimalDigits(1811).Count(), 4);
    EXPECT_EQ(CDecimalDigits(1811).Rounded(6), 1811.0);
    EXPECT_EQ(CDecimalDigits(0.0).Rounded(6), 0.0);
}

TEST(Numbers, FixedDecimalsGrowOnlyWhenTheValueNeedsThem)
{
    EXPECT_EQ(FormatFixedExact(60, 2), "60.00");
    EXPECT_EQ(FormatFixedExact(59.99999999999999, 2), "59.99999999999999");
    EXPECT_EQ(FormatFixedExact(1.234, 2, 7), "  1.234");
    EXPECT_EQ(FormatFixedExact(2.5, 2, 11), "       2.50");
    EXPECT_EQ(FormatFixedExact(12, 0), "12");
    EXPECT_EQ(FormatFixedExact(1e20, 2), "1e+20");
}

TEST(Numbers, ShownFiguresStayShortHoweverLarge)
{
    struct Case
    {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {12.34, 1, "12.3"},          {9999999.94, 1, "9999999.9"}, {1e7, 1, "1e+07"},
        {123456789.0, 0, "1.235e+08"}, {1e308, 1, "1e+308"},       {-1e308, 0, "-1e+308"},
        {-2.5e-300, 1, "-0.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatShown(c.value, c.decimals), c.text) << c.value;
}

TEST(Numbers, DecimalsEnoughToTellEveryTwoValuesApart)
{
    struct Case
    {
        std::vector<double> values;
        int least;
        int decimals;
    };
    const Case cases[] = {
        {{0, 5, 10, 90}, 1, 1},
        {{0, 0.05, 0.10, 0.15}, 1, 2},
        {{0.15, 0.05, 0.10}, 1, 2},         // in any order
        {{0, 0.001, 90}, 1, 3},
        {{2.5, 2.5, 3}, 1, 1},              // equal values need nothing
        {{1, 1.0000000001}, 1, 1},          // nor values no place could show apart
        {{0, 0.0000015}, 1, 6},
        {{}, 1, 1},
        {{0, 1}, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalsToTellApart(c.values, c.least), c.decimals) << ::testing::PrintToString(c.values);
}

} // namespace

namespace {
// The fast path and the general path must agree bit for bit with the C
// library on every kind of decimal text.
// Long decimals lying a hair from a tie between two doubles, or from a
// double itself, where an integer quotient of the digits that is one unit
// off changes the rounding: the 17 to 19 digits nearest to each, below and
// above it. (On a machine whose long double is double, the points are
// doubles and the cases plainer ones.)
TEST(Numbers, DecimalsNextToATieOrADoubleReadExactly)
{
    std::mt19937_64 random(41);
    for (int i = 0; i < 20000; ++i) {
        // Doubles of 1 to 2^44, whose decimals of 17 to 19 digits have a
        // mantissa beyond 2^53 and a fraction of up to 18 digits.
        const double x = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52,
                                    static_cast<int>(random() % 44));
        const long double tie = (static_cast<long double>(x) + std::nextafter(x, 1e300)) / 2;
        for (long double point : {tie, static_cast<long double>(x)}) {
            for (int digits = 17; digits <= 19; ++digits) {
                for (long double side : {point, std::nextafter(point, 0.0L),
                                         std::nextafter(point, 1e300L)}) {
                    const int whole = 1 + static_cast<int>(std::floor(std::log10(side)));
                    char text[64];
                    std::snprintf(text, sizeof text, "%.*Lf", digits - whole, side);
                    const char* const end = text + std::strlen(text);
                    double expected = 0;
                    std::from_chars(text, end, expected);
                    const char* p = text;
                    double value = 0;
                    ASSERT_TRUE(ParseDecimal(p, end, value)) << text;
                    EXPECT_EQ(value, expected) << text;
                }
            }
        }
    }
}

TEST(Numbers, AgreesWithStrtodOnRandomDecimals)
{
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 33;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string text = std::to_string(next() % 100000000);
        if (next() % 2)
            text.insert(text.size() - std::min<std::size_t>(text.size(), next() % 9), ".");
        if (next() % 4 == 0)
            text += "e" + std::to_string(static_cast<int>(next() % 60) - 30);
        double v = 0;
        ASSERT_TRUE(ScanDouble(text, v)) << text;
        ASSERT_EQ(v, std::strtod(text.c_str(), nullptr)) << text;
    }
}
} // namespace
