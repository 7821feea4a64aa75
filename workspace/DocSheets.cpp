// The characteristics command and the comparison table: which photometry a
// sheet documents (a model copy, so that the workspace never changes), the
// settings of its calculations with the road-surface table, and the figures
// of the comparison table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "calc/BeamAngles.h"
#include "calc/RoadClass.h"
#include "calc/RoadTables.h"
#include "calc/ZoneLumens.h"
#include "model/Modelo.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "res/ResourceSheets.h"
#include "workspace/OrvantaDoc.h"

bool COrvantaDoc::CanShowCharacteristics() const
{
    const CWorkspaceTree* tree = m_host.GetTree();
    return !IsBusy() && AnyPhotometry() && tree && CountCheckedItems(*tree) == 1;
}

COrvantaDoc::SheetKind COrvantaDoc::SheetKindFromChoice(int choice)
{
    return choice == 0 ? SheetKind::Interior : choice == 1 ? SheetKind::Floodlight : SheetKind::Road;
}

std::unique_ptr<CModelo> COrvantaDoc::MakeCheckedModel() const
{
    const CWorkspaceTree* tree = m_host.GetTree();
    if (!tree)
        return nullptr;
    TreeItem item = GetFirstCheckedItem(*tree);
    if (!item)
        return nullptr;
    const CFotometria* photometry = FindPhotometry(tree->GetItemData(item));
    if (!photometry)
        return nullptr;
    return std::make_unique<CModelo>(*photometry);
}

bool COrvantaDoc::LoadRoadTable(const std::string& folder, std::string* message)
{
    RTableStatus status = RTableStatus::Loaded;
    std::string text;
    m_mRoadTable = LoadRTable(folder.empty() ? std::string(".") : folder, m_nRoadClass, &status, &text);
    m_dRoadQ0 = GetRTableQ0(m_nRoadClass);
    if (message)
        *message = text;
    return status == RTableStatus::Loaded;
}

stCalcSettings COrvantaDoc::GetCalcSettings(bool roadTable, const std::string& folder)
{
    if (roadTable && m_mRoadTable.IsEmpty()) {
        std::string message;
        if (!LoadRoadTable(folder, &message))
            m_host.ShowError(message);
    }
    stCalcSettings settings;
    settings.m_nRoadClass = m_nRoadClass;
    settings.m_mRoadTable = m_mRoadTable;
    return settings;
}

std::vector<std::string> COrvantaDoc::ComparisonLabels()
{
    auto S = [](int id) { return LoadResString(id); };
    return {S(res::IDS_CMP_FILE),       S(res::IDS_CMP_LAMP),        S(res::IDS_CMP_LAMP_WATTS),
            S(res::IDS_CMP_INPUT_WATTS), S(res::IDS_ROAD_THROW),      S(res::IDS_ROAD_SPREAD),
            S(res::IDS_ROAD_CONTROL),    S(res::IDS_CMP_CUTOFF),      "G-rating:",
            S(res::IDS_CMP_GLARE_INDEX), "IESNA LCS:",                "I70:",
            "I80:",                      "I90:",                      S(res::IDS_CMP_BEAM_V50),
            S(res::IDS_CMP_BEAM_H50),    S(res::IDS_CMP_BEAM_H10),    S(res::IDS_CMP_BEAM_V10),
            S(res::IDS_NOTES_CLASS),     S(res::IDS_CMP_IMAX),        S(res::IDS_CMP_CMAX),
            S(res::IDS_CMP_GMAX),        S(res::IDS_CMP_LOR_TOTAL),   S(res::IDS_CMP_LOR_DOWN),
            S(res::IDS_CMP_LOR_UP)};
}

namespace {
// The rows of the comparison table that hold a figure, with the decimals of
// their field (the intensity table's one decimal for intensities and
// angles, one for watts) and the unit written after it.
struct FigureRow
{
    int row;
    int decimals;
    const char* unit;
};
constexpr FigureRow kFigureRows[] = {
    {2, 1, " W"},        {3, 1, " W"},        {11, 1, " cd/klm"},  {12, 1, " cd/klm"},
    {13, 1, " cd/klm"},  {19, 1, " cd/klm"},  {20, 1, "\xC2\xBA"}, {21, 1, "\xC2\xBA"}};

// A figure as files give them has a few decimals, and it is shown with all
// of them; a result of a calculation (an interpolated intensity, a
// quotient) has many, and is rounded to its row's decimals.
constexpr int kMostGivenDecimals = 4;

// The decimals of a figure shown as it was given; -1 for a result that
// needs more than kMostGivenDecimals.
int GivenDecimals(double value)
{
    if (!std::isfinite(value))
        return -1;
    for (int decimals = 0; decimals <= kMostGivenDecimals; ++decimals) {
        double back = 0;
        if (ScanDouble(FormatC("%.*f", decimals, value), back) && back == value)
            return decimals;
    }
    return -1;
}

// One photometry's column with its figures still as numbers (NaN where it
// has none: no lamp set).
struct ComparedColumn
{
    std::vector<std::string> texts;
    std::vector<double> figures;   // by the order of kFigureRows
};

ComparedColumn CompareOne(const CFotometria& photometry)
{
    // The calculations fill caches of the photometry they run on: they run
    // on a copy.
    CModelo model(photometry);
    ComparedColumn c;
    std::vector<std::string>& col = c.texts;
    col.assign(COrvantaDoc::kComparisonRows, std::string());
    std::vector<double> figure(COrvantaDoc::kComparisonRows, std::nan(""));
    col[0] = model.m_strFileName;
    if (!model.m_aLamps.empty() && model.m_aLamps[0]) {
        const CLampara& lamp = *model.m_aLamps[0];
        col[1] = lamp.m_strType;
        figure[2] = lamp.m_dWatts;
        figure[3] = lamp.m_dInputWatts;
    } else {
        // No lamp set: no lamp data to compare.
        col[1] = col[2] = col[3] = "-";
    }
    const stRoadFigures road = model.GetRoadFigures();
    col[4] = road.strThrow;
    col[5] = road.strSpread;
    col[6] = road.strControl;
    col[7] = road.strCutoff;

    COrientacion placement;
    placement.m_pModelo = &model;
    const stIntensityClass glare = placement.GetIntensityClass();
    col[8] = glare.strClass;
    col[9] = model.GetGlareIndexClass();
    std::string rating;
    stZoneLumens zones;
    model.GetLCSZoneLumens(model.m_bFluxBalanced, rating, 0.0, zones);
    col[10] = rating;
    // Intensities are per klm of lamp flux, also those of an absolute
    // photometry, which the reader scales to its luminaire flux.
    figure[11] = glare.dMax70;
    figure[12] = glare.dMax80;
    figure[13] = glare.dMax90;

    const stFloodlightFigures flood = model.GetFloodlightFigures();
    col[14] = flood.strVertical50;
    col[15] = flood.strHorizontal50;
    std::string v10, h10;
    model.GetBeamText10(v10, h10);
    col[16] = h10;
    col[17] = v10;
    col[18] = flood.strNema;
    double C = 0.0, gamma = 0.0;
    figure[19] = model.GetMaxIntensityDirection(C, gamma);
    figure[20] = C;
    figure[21] = gamma;
    col[22] = road.strTotalLOR;
    col[23] = road.strDownwardLOR;
    col[24] = road.strUpwardLOR;
    for (const FigureRow& r : kFigureRows)
        c.figures.push_back(figure[static_cast<std::size_t>(r.row)]);
    return c;
}
} // namespace

std::vector<std::vector<std::string>> COrvantaDoc::ComparisonColumns(
    const std::vector<const CFotometria*>& photometries)
{
    std::vector<ComparedColumn> compared;
    for (const CFotometria* p : photometries)
        compared.push_back(CompareOne(*p));
    for (std::size_t i = 0; i < std::size(kFigureRows); ++i) {
        const FigureRow& r = kFigureRows[i];
        // One number of decimals along the row: enough for every figure
        // given with its digits, at least the field's.
        int decimals = r.decimals;
        for (const ComparedColumn& c : compared)
            decimals = std::max(decimals, GivenDecimals(c.figures[i]));
        for (ComparedColumn& c : compared) {
            std::string& text = c.texts[static_cast<std::size_t>(r.row)];
            if (!std::isnan(c.figures[i]))
                text = FormatFixed(c.figures[i], decimals) + r.unit;
        }
    }
    std::vector<std::vector<std::string>> columns;
    for (ComparedColumn& c : compared)
        columns.push_back(std::move(c.texts));
    return columns;
}

std::vector<std::string> COrvantaDoc::ComparisonColumn(const CFotometria& photometry)
{
    return ComparisonColumns({&photometry}).front();
}
