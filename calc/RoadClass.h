#pragma once
// Classical road luminaire classification: throw, spread, control (by the
// specific luminaire index SLI), cut-off class, light output ratios and the
// glare index class D0..D6. Class names are numbered texts of the language
// pack; the glare index classes are literal.

#include <optional>
#include <string>

// Numbered texts of the class names.
enum ERoadClassText : unsigned
{
    IDS_THROW_SHORT = 65006,
    IDS_THROW_INTERMEDIATE = 65007,
    IDS_THROW_LONG = 65008,
    IDS_SPREAD_NARROW = 65009,
    IDS_SPREAD_AVERAGE = 65010,
    IDS_SPREAD_BROAD = 65011,
    IDS_CONTROL_LIMITED = 65107,
    IDS_CONTROL_MODERATE = 65108,
    IDS_CONTROL_TIGHT = 65109,
    IDS_CUTOFF = 65110,
    IDS_SEMI_CUTOFF = 65111,
    IDS_NON_CUTOFF = 65112,
};

// Projected luminous areas (m2) at or below this count as none: the readers
// store 1 mm2 when a file gives no luminous area.
constexpr double kNoLuminousArea = 1e-6;

// Everything the road lighting sheet shows about the classification, with
// the figures each class was taken from.
struct stRoadFigures
{
    // Class names (empty when the language pack lacks the text), "-" for
    // the control when the SLI is not available and for every class of a
    // table without light (whose ids are then 0).
    std::string strThrow;
    std::string strSpread;
    std::string strControl;
    std::string strCutoff;
    // Light output ratios, "%5.1lf %%".
    std::string strDownwardLOR;
    std::string strUpwardLOR;
    std::string strTotalLOR;

    unsigned nThrowId = IDS_THROW_SHORT;
    unsigned nSpreadId = IDS_SPREAD_BROAD;
    unsigned nControlId = 0;           // 0 when the SLI is not available
    unsigned nCutoffId = IDS_NON_CUTOFF;

    double dMaxIntensity = 0.0;        // cd/klm, and its direction (degrees)
    double dMaxC = 0.0;
    double dMaxGamma = 0.0;
    double dLowerAngle = 0.0;          // 90 % angles below and above the maximum
    double dUpperAngle = 0.0;
    double dThrowAngle = 0.0;          // their mean
    double dSpreadAngle = 90.0;        // widest transverse angle of the 90 % isoline
    double dI80 = 0.0;                 // cut-off intensities at C 0, cd/klm
    double dI88 = 0.0;
    double dI90 = 0.0;
    std::optional<double> SLI;         // empty without luminous area or lamp flux
    double dDownwardLOR = 0.0;         // percent
    double dUpwardLOR = 0.0;
    double dTotalLOR = 0.0;
};

// The class rules alone, returning the numbered text of the class.
// Long when the maximum lies at gamma 90; else by the throw angle: below
// 60 short, 60..70 intermediate, above 70 long.
unsigned ThrowClassId(double throwAngle, double gammaMax);
// Below 45 narrow, 45 up to 55 average, from 55 broad.
unsigned SpreadClassId(double spreadAngle);
// Below 2 limited, 2..4 moderate, above 4 tight.
unsigned ControlClassId(double sli);
// I80 and I90 in cd/klm, gamma of the maximum in degrees.
unsigned CutoffClassId(double I80, double I90, double gammaMax);

// SLI from the cut-off intensities (cd/klm), the lamp flux (lm), the
// luminous area seen at 76 degrees (m2) and the colour term; empty when the
// area or the lamp flux is missing.
std::optional<double> SpecificLuminaireIndex(double I80, double I88, double lampFlux,
                                             double area76, double colourTerm);

// "D6" (up to 500) .. "D0" (above 7000) for a glare index G85.
std::string GlareIndexClassName(double g85);
// The class name followed by the index, "  (%.0f)".
std::string GlareIndexClassText(double g85);
