#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "calc/Availability.h"
#include "calc/Orientacion.h"
#include "calc/Ugr.h"
#include "model/Modelo.h"
#include "platform/Numbers.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// Rows of numbers of a published table; '-' reads as NaN, '#' lines are notes.
std::vector<std::vector<double>> ReadNumberRows(const std::string& path)
{
    std::vector<std::vector<double>> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<double> row;
        std::string word;
        while (words >> word)
            row.push_back(word == "-" ? std::numeric_limits<double>::quiet_NaN() : std::stod(word));
        rows.push_back(row);
    }
    return rows;
}

std::string UgrData(const std::string& name)
{
    const std::string folder = SharedPath("data/ugr");
    std::error_code ec;
    if (folder.empty() || !fs::exists(folder + "/" + name, ec))
        return std::string();
    return folder + "/" + name;
}

}  // namespace

// ---------------------------------------------------------------- position index

TEST(GuthPositionIndex, SpotValues)
{
    const struct
    {
        double TR, HR, expected;
    } cases[] = {
        {0.0, 0.0, 1.0},
        {1.0, 1.0, 7.0},
        {2.4, 1.3, 11.5},
        {3.0, 1.9, 16.0},
        {2.7, 0.6, 7.5},    // as published, though its neighbours suggest 7.05
        {0.0, 1.95, 0.0},   // above H/R 1.9
        {0.0, 1.8, 0.0},    // hidden by the brow: no published value
        {0.8, 1.9, 0.0},
        {3.01, 1.0, 0.0},   // beyond T/R 3
        // From the node T/R 0.2 back toward 0.16 with the slope to T/R 0.3:
        // 2.66 - 0.04 x (2.70 - 2.66) / 0.1.
        {0.16, 0.5, 2.644},
        // Halfway between two H/R nodes on the node T/R 1.0: 3.1 and 3.5.
        {1.0, 0.35, 3.3},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GetGuthPositionIndex(c.TR, c.HR), c.expected, 1e-9) << c.TR << ", " << c.HR;
}

TEST(GuthPositionIndex, ReproducesEveryPublishedNode)
{
    const std::string path = UgrData("guth_position_index.txt");
    if (path.empty())
        GTEST_SKIP() << "no published position index under " << ORVANTA_SHARED_DIR << "/data/ugr";
    const auto rows = ReadNumberRows(path);   // rows H/R 0.0..1.9, columns T/R 0.0..3.0
    ASSERT_EQ(rows.size(), 20u);
    for (int h = 0; h < 20; ++h) {
        ASSERT_EQ(rows[h].size(), 31u);
        for (int t = 0; t < 31; ++t) {
            const double published = rows[h][t];
            const double got = GetGuthPositionIndex(t / 10.0, h / 10.0);
            if (std::isnan(published))
                EXPECT_EQ(got, 0.0) << "H/R " << h / 10.0 << " T/R " << t / 10.0;
            else
                EXPECT_NEAR(got, published, 1e-5) << "H/R " << h / 10.0 << " T/R " << t / 10.0;
        }
    }
}

TEST(GuthPositionIndex, ReadsAcrossTheWholeDefinedRangeWithoutOverrun)
{
    // Every query inside the range gives a finite index in 0..17.
    for (int t = 0; t <= 300; ++t)
        for (int h = 0; h <= 200; ++h) {
            const double P = GetGuthPositionIndex(t / 100.0, h / 100.0);
            ASSERT_TRUE(std::isfinite(P));
            ASSERT_GE(P, 0.0);
            ASSERT_LE(P, 17.0);
        }
}

// ---------------------------------------------------------------- reference tables

TEST(MatchUGRReferenceTable, FindsTheParallelTable)
{
    // Reference table 1, rows X, columns Y over the sizes 2, 3, 4, 6, 8, 12.
    const double table1[6][6] = {
        {19.0, 19.4, 19.5, 19.5, 19.5, 19.5}, {19.3, 19.7, 19.9, 19.9, 19.9, 19.9},
        {19.4, 19.8, 19.9, 20.0, 20.0, 20.0}, {19.4, 19.8, 19.9, 20.0, 20.0, 20.0},
        {19.4, 19.8, 19.9, 20.0, 20.0, 20.0}, {19.4, 19.8, 19.9, 20.0, 20.0, 20.0},
    };
    Matrix m(6, 6);
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b)
            m.Element(a, b) = table1[a][b];
    double difference = -1.0;
    // Table 0 matches first (span exactly 1, mid-range -0.5); table 1 is closer.
    EXPECT_EQ(MatchUGRReferenceTable(m, difference), 1);
    EXPECT_NEAR(difference, 0.0, 1e-12);

    Matrix flat(6, 6);
    for (int i = 0; i < 36; ++i)
        flat.Element(i % 6, i / 6) = 20.3;
    EXPECT_EQ(MatchUGRReferenceTable(flat, difference), 0);
    EXPECT_NEAR(difference, 0.3, 1e-12);

    // Spreading over 20 against every table.
    Matrix steep(6, 6);
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b)
            steep.Element(a, b) = 5.0 + 4.0 * (a + b);
    EXPECT_EQ(MatchUGRReferenceTable(steep, difference), -1);
    EXPECT_EQ(difference, 100.0);
}

TEST(GetMatrixMinMax, TrackersStartBeyondAnyValue)
{
    Matrix m(1, 3);
    m.Element(0, 0) = 2e6;
    m.Element(0, 1) = 3e6;
    m.Element(0, 2) = 5e6;
    double lo = 0, hi = 0;
    GetMatrixMinMax(m, lo, hi);
    EXPECT_EQ(lo, 2e6);   // not a starting value of 1e6
    EXPECT_EQ(hi, 5e6);

    m.Element(0, 0) = -3e6;
    m.Element(0, 1) = -2e6;
    m.Element(0, 2) = -5e6;
    GetMatrixMinMax(m, lo, hi);
    EXPECT_EQ(lo, -5e6);
    EXPECT_EQ(hi, -2e6);   // not a starting value of -1e6
}

// ---------------------------------------------------------------- the table

namespace {

// The CIE 190 worked example luminaire, or null when the data are absent.
std::unique_ptr<CModelo> LoadCie190Example()
{
    const std::string path = UgrData("cie190_example_luminaire_sample_11.ldt");
    if (path.empty())
        return nullptr;
    CFotometria f;
    f.m_strFileName = "cie190_example_luminaire_sample_11.ldt";
    std::string error;
    if (!f.Load(fs::path(path).parent_path().string() + "/", &error)) {
        ADD_FAILURE() << "cannot load the example luminaire: " << error;
        return nullptr;
    }
    return std::make_unique<CModelo>(f);
}

}  // namespace

TEST(ComputeUGRTable, AgreesWithThePublishedTableOfTheCie190Example)
{
    auto model = LoadCie190Example();
    const std::string tablePath = UgrData("cie190_example_ugr_table.txt");
    if (!model || tablePath.empty())
        GTEST_SKIP() << "no CIE 190 example under " << ORVANTA_SHARED_DIR << "/data/ugr";
    const auto published = ReadNumberRows(tablePath);
    ASSERT_EQ(published.size(), 19u);

    stCalcSettings settings;
    stUgrTable result;
    ASSERT_TRUE(CFotometria::ComputeUGRTable(*model, settings, result));
    EXPECT_EQ(result.nStatus, UGR_OK);
    ASSERT_EQ(result.table.Rows(), 19);
    ASSERT_EQ(result.table.Cols(), 10);

    double largest = 0.0, sum = 0.0;
    int within05 = 0;
    std::ostringstream report;
    report.setf(std::ios::fixed);
    report.precision(2);
    for (int r = 0; r < 19; ++r) {
        ASSERT_EQ(published[r].size(), 10u);
        report << kUgrRooms19[r].X << "x" << kUgrRooms19[r].Y << ":";
        for (int c = 0; c < 10; ++c) {
            const double d = result.table.Get(r, c) - published[r][c];
            report << " " << d;
            largest = std::max(largest, std::fabs(d));
            sum += std::fabs(d);
            if (std::fabs(d) <= 0.5)
                ++within05;
            EXPECT_LE(std::fabs(d), 1.0) << "room " << r << " column " << c;
        }
        report << "\n";
    }
    const double mean = sum / 190.0;
    RecordProperty("LargestDifference", std::to_string(largest));
    RecordProperty("MeanDifference", std::to_string(mean));
    std::cout << "UGR against CIE 190: largest |difference| " << largest << ", mean " << mean
              << ", within 0.5: " << within05 << " of 190\n"
              << report.str();
    EXPECT_GE(within05, 152) << "most cells (80 %) within 0.5";
}

TEST(ComputeUGRTable, SpreadAndReferenceOfTheCie190Example)
{
    auto model = LoadCie190Example();
    if (!model)
        GTEST_SKIP() << "no CIE 190 example under " << ORVANTA_SHARED_DIR << "/data/ugr";
    stUgrTable result;
    ASSERT_TRUE(CFotometria::ComputeUGRTable(*model, stCalcSettings(), result));
    // Wider spacings make the rating swing more as the observer moves.
    for (int o = 0; o < 4; ++o) {
        for (int s = 0; s < kUgrSpacings; ++s) {
            EXPECT_TRUE(IsAvailable(result.spread[s][o])) << s << " " << o;
            EXPECT_LT(result.spread[s][o], 5.0);
        }
        EXPECT_LE(result.spread[0][o], result.spread[2][o]);
    }
    for (double diff : {result.dRefDiffAlong, result.dRefDiffAcross})
        EXPECT_TRUE(std::isfinite(diff));
    EXPECT_GE(result.nRefAlong, -1);
    EXPECT_LE(result.nRefAlong, 14);
    // The table is the room term less the background of its column: the
    // same background for both orientations of a room.
    for (int r = 0; r < kUgrRooms; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_NEAR(result.table.Get(r, c + 5) - result.table.Get(r, c),
                        result.table.Get(r, 5) - result.table.Get(r, 0), 1e-9);
}

TEST(ComputeUGRTable, MissingInputsGiveNoTable)
{
    CModelo model;
    model.m_bHasData = true;
    model.m_nFormat = FORMAT_EULUMDAT;
    model.m_nAreaLength = 600;
    model.m_nAreaWidth = 600;
    SetTable(model, Steps(0, 90, 15), Steps(0, 180, 5), [](double, double g) {
        return g < 90 ? 300.0 * std::cos(g * M_PI / 180) : 0.0;
    });
    model.m_nIsym = 4;
    stCalcSettings settings;
    stUgrTable result;
    ASSERT_TRUE(CFotometria::ComputeUGRTable(model, settings, result));
    for (int r = 0; r < kUgrRooms; ++r)
        for (int c = 0; c < kUgrColumns; ++c)
            ASSERT_TRUE(std::isfinite(result.table.Get(r, c)));

    // No lamp flux: no rating, not a rating of minus infinity.
    model.m_aLamps[0]->m_dLampFlux = 0.0;
    EXPECT_FALSE(CFotometria::ComputeUGRTable(model, settings, result));
    EXPECT_EQ(result.nStatus, UGR_NO_LAMP_FLUX);
    model.m_aLamps[0]->m_dLampFlux = 1000.0;

    // No luminous area (a format without one, or no dimensions): no
    // luminance, so no rating rather than an infinite one.
    model.m_nFormat = FORMAT_OSTELUX;
    EXPECT_FALSE(CFotometria::ComputeUGRTable(model, settings, result));
    EXPECT_EQ(result.nStatus, UGR_NO_LUMINOUS_AREA);
    model.m_nFormat = FORMAT_EULUMDAT;
    model.m_nAreaLength = 0;
    EXPECT_FALSE(CFotometria::ComputeUGRTable(model, settings, result));
    EXPECT_EQ(result.nStatus, UGR_NO_LUMINOUS_AREA);
    model.m_nAreaLength = 600;

    // A downlight cut off at 30 degrees: no luminaire of the lattice that
    // the position index admits (gamma above 32 degrees) is seen.
    SetTable(model, Steps(0, 90, 15), Steps(0, 180, 5), [](double, double g) { return g <= 25 ? 800.0 : 0.0; });
    model.ResetZonalFlux();
    EXPECT_FALSE(CFotometria::ComputeUGRTable(model, settings, result));
    EXPECT_EQ(result.nStatus, UGR_NO_GLARE);
}

TEST(ComputeUGRTable, EveryCellOfRealLuminairesIsComputed)
{
    // Eleven measured luminaires whose UGR tables two commercial tools
    // publish. Every table is complete, and sample_03, a luminous area
    // 599 x 24 mm and 1 mm high, has ratings among those of the others
    // (19.5 to 26.0 against 5.6 to 22.0; read as 1 m high, its sides took
    // the glare of a far larger luminous area and its ratings fell 10 to 15
    // points, to 5.8 to 14.4).
    const std::string folder = SharedPath("corpus/123VincentB+eulumdat-ugr/data/input");
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        GTEST_SKIP() << "no corpus at " << ORVANTA_SHARED_DIR << "/corpus: tables not checked";
    // Per table its lowest and highest rating.
    std::vector<std::pair<double, double>> ranges;
    for (int i = 1; i <= 11; ++i) {
        const std::string name = FormatC("sample_%02d.ldt", i);
        SCOPED_TRACE(name);
        CFotometria f;
        f.m_strFileName = name;
        std::string error;
        ASSERT_TRUE(f.Load(folder, &error)) << error;
        CModelo model(f);
        stUgrTable result;
        ASSERT_TRUE(CFotometria::ComputeUGRTable(model, stCalcSettings(), result));
        EXPECT_EQ(result.nStatus, UGR_OK);
        double lo = 1e9, hi = -1e9;
        for (int r = 0; r < kUgrRooms; ++r)
            for (int c = 0; c < kUgrColumns; ++c) {
                const double ugr = result.table.Get(r, c);
                EXPECT_TRUE(std::isfinite(ugr) && ugr != kNotAvailable) << "room " << r << " column " << c;
                lo = std::min(lo, ugr);
                hi = std::max(hi, ugr);
            }
        ranges.emplace_back(lo, hi);
    }
    std::cout << "UGR range of each table:";
    for (const auto& [lo, hi] : ranges)
        std::cout << FormatC(" %.1f..%.1f", lo, hi);
    std::cout << "\n";
    double lo = 1e9, hi = -1e9;
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (i != 2) {
            lo = std::min(lo, ranges[i].first);
            hi = std::max(hi, ranges[i].second);
        }
    EXPECT_LT(ranges[2].first, hi);
    EXPECT_GT(ranges[2].second, lo);
    EXPECT_GT(ranges[2].first, 15.0);
}

// ---------------------------------------------------------------- spacing spread

namespace {

// The spread of the rating derived anew from the standard arrangement: a
// regular square array of spacing S (in mounting heights, H = 1 here)
// filling the 12 H by 12 H before the observer, who moves over one
// spacing cell, `steps` positions each way. At each position the glare
// sum I^2 / (A_p D^2 P^2) runs over the array; the table's dense array
// is their mean, and the spread is that of the extreme sums against it:
// +8 log10(max / mean) and -8 log10(min / mean).
struct CellSpread
{
    double increase = 0.0;
    double decrease = 0.0;
};

CellSpread SpreadOverOneCell(CModelo& model, double azimuth, double S, int steps)
{
    COrientacion lum;
    lum.m_pModelo = &model;
    lum.m_aEncendido[0].SetFromFotometria(model);
    lum.m_dAzimuth = azimuth;
    lum.m_dPosZ = 1.0;
    double B = 0.0, E = 0.0, Sv = 0.0;
    model.GetLuminousAreas(B, E, Sv);
    std::vector<double> sums;
    for (int a = 0; a < steps; ++a)
        for (int b = 0; b < steps; ++b) {
            // The observer at (0, 0, 0) looking along +y; moving the
            // observer by (-dx, -dy) is moving the array by (dx, dy).
            const double dy = S * (a + 0.5) / steps, dx = S * (b + 0.5) / steps;
            double sum = 0.0;
            for (double y = dy; y < 12.0; y += S)
                for (double x = dx - 6.0; x < 6.0; x += S) {
                    const double T = std::fabs(x), R = y;
                    if (T / R > 3.0)
                        continue;
                    const double P = GetGuthPositionIndex(T / R, 1.0 / R);
                    if (!(P > 0.0))
                        continue;
                    lum.m_dPosX = x;
                    lum.m_dPosY = y;
                    const double I = lum.GetRawIntensityToward(0.0, 0.0, 0.0);
                    if (!(I > 0.0))
                        continue;
                    double C = 0.0, gamma = 0.0;
                    lum.GetDirectionTo(C, gamma, 0.0, 0.0, 0.0);
                    const double Ap = std::fabs(std::sin(C)) * std::sin(gamma) * Sv + std::cos(gamma) * B
                                      + std::fabs(std::cos(C)) * std::sin(gamma) * E;
                    sum += I * I / (Ap * (T * T + R * R + 1.0) * P * P);
                }
            sums.push_back(sum);
        }
    double total = 0.0;
    for (double s : sums)
        total += s;
    const double mean = total / double(sums.size());
    CellSpread r;
    r.increase = 8.0 * std::log10(*std::max_element(sums.begin(), sums.end()) / mean);
    r.decrease = -8.0 * std::log10(*std::min_element(sums.begin(), sums.end()) / mean);
    return r;
}

}  // namespace

// The spread printed with the table against that derivation, for a cosine
// downlight and measured luminaires of the corpus. With the observer moved
// in quarters of H, the table's own steps, the figures are the same; in
// steps of S / 12 the extremes reach up to about half a point further. A
// cosine downlight and the CIE 190 example (sample_11) swing by tenths of a
// point, as published tables show; sample_01, a linear luminaire whose
// light lies between 0 and 40 degrees, swings by 2 to 8 points: its glare
// comes from the first rows inside the field of view (H/R up to 1.9, gamma
// from 28 degrees), which the observer's moving brings in and out.
TEST(ComputeUGRTable, SpacingSpreadIsThatOfTheObserverMovedOverOneCell)
{
    std::vector<std::pair<std::string, std::unique_ptr<CModelo>>> models;
    auto downlight = std::make_unique<CModelo>();
    downlight->m_bHasData = true;
    downlight->m_nFormat = FORMAT_EULUMDAT;
    downlight->m_nAreaLength = 600;
    downlight->m_nAreaWidth = 600;
    SetTable(*downlight, Steps(0, 345, 15), Steps(0, 180, 5),
             [](double, double g) { return g < 90 ? 318.3 * std::cos(g * M_PI / 180) : 0.0; });
    models.emplace_back("cosine downlight", std::move(downlight));
    const std::string folder = SharedPath("corpus/123VincentB+eulumdat-ugr/data/input");
    for (int i : {1, 5, 11}) {
        const std::string name = FormatC("sample_%02d.ldt", i);
        CFotometria f;
        f.m_strFileName = name;
        std::error_code ec;
        if (!folder.empty() && fs::is_directory(folder, ec) && f.Load(folder + "/"))
            models.emplace_back(name, std::make_unique<CModelo>(f));
    }
    const double spacing[kUgrSpacings] = {1.0, 1.5, 2.0};
    for (auto& [name, model] : models) {
        SCOPED_TRACE(name);
        stUgrTable table;
        ASSERT_TRUE(CFotometria::ComputeUGRTable(*model, stCalcSettings(), table));
        for (int s = 0; s < kUgrSpacings; ++s)
            for (int o = 0; o < 2; ++o) {
                const double azimuth = o == 0 ? 90.0 : 0.0;
                const CellSpread same = SpreadOverOneCell(*model, azimuth, spacing[s], int(std::lround(spacing[s] * 4)));
                const CellSpread fine = SpreadOverOneCell(*model, azimuth, spacing[s], 12);
                std::cout << name << " S = " << spacing[s] << "H " << (o == 0 ? "along " : "across")
                          << ": table +" << table.spread[s][2 * o + 1] << " / -" << table.spread[s][2 * o]
                          << ", derived +" << same.increase << " / -" << same.decrease << ", in S/12 steps +"
                          << fine.increase << " / -" << fine.decrease << "\n";
                EXPECT_NEAR(table.spread[s][2 * o + 1], same.increase, 0.05) << s << " " << o;
                EXPECT_NEAR(table.spread[s][2 * o], same.decrease, 0.05) << s << " " << o;
            }
    }
}
