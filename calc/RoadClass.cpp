// Road luminaire classification. Every intensity is read through the
// lookup in the type-C system (type-B tables are converted on the way), in
// the units of the table: cd/klm for a relative photometry.

#include "calc/RoadClass.h"

#include <cmath>

#include "calc/Availability.h"
#include "calc/Isolinea.h"
#include "calc/ZonalFlux.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"

namespace {

// The share of the maximum that bounds the main beam for throw and spread.
constexpr double kThrowShare = 0.9;
// Spacing of the resampled C grid, degrees.
constexpr double kGridStep = 5.0;

// A class name from the language pack; a text the pack lacks leaves the
// caller's text as it was.
void LoadClassText(unsigned id, std::string& text)
{
    std::string loaded = LoadResString(id);
    if (!loaded.empty())
        text = loaded;
}

// Where the intensity in plane C falls below `threshold` on the way down
// (step -1) or up (step +1) from gamma0, in whole-degree steps counted
// from gamma0 itself; 0 when it never does within 0..180.
double ThresholdAngle(const CFotometria& f, double C, double gamma0, double threshold, int step)
{
    for (int n = 0;; ++n) {
        const double g = gamma0 + step * n;
        if (step < 0 ? g < 1.0 : g > 179.0)
            return 0.0;
        const double here = f.GetIntensityC(C, g);
        const double next = f.GetIntensityC(C, g + step);
        if (here >= threshold && next < threshold)
            return g + step * (here - threshold) / (here - next);
    }
}

// The colour term of the SLI: 0.4 for low-pressure sodium lamps (type
// texts beginning with "LS"), also when the luminaire lists no lamp.
double ColourTerm(const CLampArray& lamps)
{
    for (const auto& lamp : lamps)
        if (lamp->m_strType.compare(0, 2, "LS") != 0)
            return 0.0;
    return 0.4;
}

}  // namespace

unsigned ThrowClassId(double throwAngle, double gammaMax)
{
    if (gammaMax == 90.0)
        return IDS_THROW_LONG;
    if (throwAngle < 60.0)
        return IDS_THROW_SHORT;
    if (throwAngle <= 70.0)
        return IDS_THROW_INTERMEDIATE;
    return IDS_THROW_LONG;
}

unsigned SpreadClassId(double spreadAngle)
{
    if (spreadAngle < 45.0)
        return IDS_SPREAD_NARROW;
    if (spreadAngle < 55.0)
        return IDS_SPREAD_AVERAGE;
    return IDS_SPREAD_BROAD;
}

unsigned ControlClassId(double sli)
{
    if (sli < 2.0)
        return IDS_CONTROL_LIMITED;
    if (sli <= 4.0)
        return IDS_CONTROL_MODERATE;
    return IDS_CONTROL_TIGHT;
}

unsigned CutoffClassId(double I80, double I90, double gammaMax)
{
    if (I80 <= 30.0 && I90 <= 10.0 && gammaMax <= 65.0)
        return IDS_CUTOFF;
    if (I80 <= 100.0 && I90 <= 50.0 && gammaMax <= 75.0)
        return IDS_SEMI_CUTOFF;
    return IDS_NON_CUTOFF;
}

std::optional<double> SpecificLuminaireIndex(double I80, double I88, double lampFlux,
                                             double area76, double colourTerm)
{
    // Without a luminous area or lamp flux the logarithms have nothing to
    // stand on; a made-up area of 1 mm2 would pass for a very poor class.
    if (!(area76 > kNoLuminousArea) || !(lampFlux > 0.0) || !(I80 > 0.0) || !(I88 > 0.0))
        return std::nullopt;
    double R = std::log10(I80 / I88);
    if (R < 0.0)
        R = 0.0;
    return 13.84 - 3.31 * std::log10(I80 * lampFlux / 1000.0) + 1.3 * std::sqrt(R) - 0.08 * R
           + 1.29 * std::log10(area76) + colourTerm;
}

std::string GlareIndexClassName(double g85)
{
    if (g85 <= 500.0)
        return "D6";
    if (g85 <= 1000.0)
        return "D5";
    if (g85 <= 2000.0)
        return "D4";
    if (g85 <= 4000.0)
        return "D3";
    if (g85 <= 5500.0)
        return "D2";
    if (g85 <= 7000.0)
        return "D1";
    return "D0";
}

std::string GlareIndexClassText(double g85)
{
    return GlareIndexClassName(g85) + FormatC("  (%.0f)", g85);
}

void CFotometria::GetCutoffIntensities(double& I80, double& I88, double& I90) const
{
    I80 = GetIntensityC(0.0, 80.0);
    I88 = GetIntensityC(0.0, 88.0);
    I90 = GetIntensityC(0.0, 90.0);
    // I80 and I88 divide one another in the SLI.
    if (I80 == 0.0)
        I80 = 0.01;
    if (I88 == 0.0)
        I88 = 0.01;
}

bool CFotometria::GetSpecificLuminaireIndex(double& sli) const
{
    double I80, I88, I90;
    GetCutoffIntensities(I80, I88, I90);
    std::optional<double> value =
        SpecificLuminaireIndex(I80, I88, SumLampFlux(m_aLamps), m_dArea76, ColourTerm(m_aLamps));
    if (!value)
        return false;
    sli = *value;
    return true;
}

double CFotometria::GetSpreadAngle(double level) const
{
    Matrix grid;
    GetIntensityGridC(grid);
    CIsolinea isoline(1, &grid);
    isoline.Trace(level);

    bool found = false;
    double widest = 0.0;
    for (const CContour& line : isoline.GetContours()) {
        if (line.empty() || line.front().m_dZ != level)
            continue;
        for (const CPunto3D& pt : line) {
            // Grid rows run C 270, 275, ..., 355, 0, ..., 90; columns gamma 0..90.
            const double gamma = kGridStep * pt.m_dX;
            double C = kGridStep * pt.m_dY + 270.0;
            if (C >= 360.0)
                C -= 360.0;
            const double sinC = std::sin(C * kDegToRad);
            const double sinGamma = std::sin(gamma * kDegToRad);
            if (sinC * sinGamma == 0.0)
                continue;   // on the road axis or at the nadir: no transverse width
            const double angle =
                gamma == 90.0 ? 90.0
                              : std::atan(std::fabs(sinC) * std::tan(gamma * kDegToRad)) / kDegToRad;
            if (!found || angle > widest)
                widest = angle;
            found = true;
        }
    }
    return found ? widest : 90.0;
}

stRoadFigures CFotometria::GetRoadFigures()
{
    stRoadFigures r;
    const ColumnVector z = GetZonalFlux();
    r.dDownwardLOR = z[ZONAL_DOWN] / 10.0;
    r.dUpwardLOR = z[ZONAL_UP] / 10.0;
    r.dTotalLOR = (z[ZONAL_DOWN] + z[ZONAL_UP]) / 10.0;
    FormatLightOutputRatios(z, r.strDownwardLOR, r.strUpwardLOR, r.strTotalLOR);
    if (!EmitsLight()) {
        // No light, no class: a dark table would pass for a short, broad,
        // cut-off luminaire.
        r.nThrowId = r.nSpreadId = r.nControlId = r.nCutoffId = 0;
        r.strThrow = r.strSpread = r.strControl = r.strCutoff = kNotAvailableText;
        return r;
    }

    // Throw: the mean of the 90 % angles on both sides of the maximum.
    r.dMaxIntensity = GetMaxIntensityDirection(r.dMaxC, r.dMaxGamma);
    const double threshold = kThrowShare * r.dMaxIntensity;
    r.dLowerAngle = ThresholdAngle(*this, r.dMaxC, r.dMaxGamma, threshold, -1);
    r.dUpperAngle = ThresholdAngle(*this, r.dMaxC, r.dMaxGamma, threshold, +1);
    r.dThrowAngle = (r.dLowerAngle + r.dUpperAngle) / 2.0;
    r.nThrowId = ThrowClassId(r.dThrowAngle, r.dMaxGamma);
    LoadClassText(r.nThrowId, r.strThrow);

    r.dSpreadAngle = GetSpreadAngle(threshold);
    r.nSpreadId = SpreadClassId(r.dSpreadAngle);
    LoadClassText(r.nSpreadId, r.strSpread);

    GetCutoffIntensities(r.dI80, r.dI88, r.dI90);
    r.SLI = SpecificLuminaireIndex(r.dI80, r.dI88, SumLampFlux(m_aLamps), m_dArea76,
                                   ColourTerm(m_aLamps));
    if (r.SLI) {
        r.nControlId = ControlClassId(*r.SLI);
        LoadClassText(r.nControlId, r.strControl);
    } else {
        r.nControlId = 0;
        r.strControl = kNotAvailableText;
    }

    r.nCutoffId = CutoffClassId(r.dI80, r.dI90, r.dMaxGamma);
    LoadClassText(r.nCutoffId, r.strCutoff);
    return r;
}

double CFotometria::GetGlareIndex() const
{
    // The largest intensity at gamma 85 around the luminaire, first C wins.
    double I85 = 0.0;
    double C85 = 0.0;
    for (int C = 0; C <= 360; ++C) {
        const double I = GetIntensityC(C, 85.0);
        if (C == 0 || I > I85) {
            I85 = I;
            C85 = C;
        }
    }
    double B, E, S;
    GetLuminousAreas(B, E, S);
    if (!(B > kNoLuminousArea || E > kNoLuminousArea || S > kNoLuminousArea) || !EmitsLight())
        return kNotAvailable;
    const double s85 = std::sin(85.0 * kDegToRad);
    const double c85 = std::cos(85.0 * kDegToRad);
    const double area = std::fabs(std::sin(C85 * kDegToRad)) * s85 * S + c85 * B
                        + std::fabs(std::cos(C85 * kDegToRad)) * s85 * E;
    // Seen edge-on, the luminous area vanishes and the index has no value.
    if (!(area > 0.0))
        return kNotAvailable;
    return I85 / std::sqrt(area);
}

std::string CFotometria::GetGlareIndexClass() const
{
    if (!m_bHasData)
        return std::string();
    const double g85 = GetGlareIndex();
    if (!IsAvailable(g85))
        return kNotAvailableText;
    return GlareIndexClassText(g85);
}
