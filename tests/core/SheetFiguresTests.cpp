// What the characteristic sheets print for photometries that lack what a
// figure is made of: light, lamp sets, a luminous area. Each figure is then
// "not available" (kNotAvailable, "-" in the texts), never inf, NaN, a
// negative count or a class made up from zeros.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "calc/Availability.h"
#include "calc/BeamAngles.h"
#include "calc/Orientacion.h"
#include "calc/RoadClass.h"
#include "calc/Ugr.h"
#include "calc/Utilisation.h"
#include "calc/ZoneLumens.h"
#include "model/Modelo.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

// Loads the downlight fixture, reporting the reader's error if it fails, and sets m_bHasData so
// the model computes figures from it; each case takes a fresh copy.
CFotometria Downlight()
{
    CFotometria f;
    std::string error;
    EXPECT_TRUE(f.LoadFromBytes("d.ldt", ReadFixture("ldt/downlight.ldt"), &error)) << error;
    f.m_bHasData = true;
    return f;
}

// True when neither "inf" nor "nan" occurs in the text; the search is case-sensitive, so only the
// lowercase spellings are caught.
bool NoNumberOutOfRange(const std::string& text)
{
    return text.find("inf") == std::string::npos && text.find("nan") == std::string::npos;
}

} // namespace

TEST(SheetFigures, NothingIsMadeUpWithoutLightLampsOrLuminousArea)
{
    const struct
    {
        const char* what;
        // Removes one ingredient from the photometry before the model is built from it.
        std::function<void(CFotometria&)> take;
    } cases[] = {
        {"no light", [](CFotometria& f) {
             for (int i = 0; i < f.m_mI.Size(); ++i)
                 f.m_mI.Element(i) = 0.0;
             // The zonal flux is reset once the table is zeroed, as the plane-moving test also
             // does after changing the table.
             f.ResetZonalFlux();
         }},
        {"no lamp sets", [](CFotometria& f) { f.m_aLamps.clear(); }},
        {"no luminous area", [](CFotometria& f) {
             f.m_nAreaLength = f.m_nAreaWidth = 0;
             f.m_nAreaHeightC0 = f.m_nAreaHeightC90 = f.m_nAreaHeightC180 = f.m_nAreaHeightC270 = 0;
             f.m_dArea76 = 0.0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh photometry per case keeps one case's removal out of the next; the model is built
        // only after the change.
        CFotometria f = Downlight();
        c.take(f);
        CModelo model(f);
        // The flags come from the case names, so a renamed case sets no flag and is checked as a
        // lit photometry with lamps and area.
        const bool dark = std::string(c.what) == "no light";
        const bool noLamps = std::string(c.what) == "no lamp sets";
        const bool noArea = std::string(c.what) == "no luminous area";

        // Road sheet.
        const stRoadFigures road = model.GetRoadFigures();
        // In every case, including the lamp-set and area ones, the road sheet gives no SLI and "-"
        // for control.
        EXPECT_EQ(road.SLI.has_value(), false);
        EXPECT_EQ(road.strControl, "-");
        if (dark) {
            EXPECT_EQ(road.strThrow, "-");
            EXPECT_EQ(road.strSpread, "-");
            EXPECT_EQ(road.strCutoff, "-");
            EXPECT_EQ(road.nThrowId, 0u);
        }
        EXPECT_TRUE(NoNumberOutOfRange(road.strTotalLOR)) << road.strTotalLOR;
        const double g85 = model.GetGlareIndex();
        EXPECT_TRUE(std::isfinite(g85));
        // The glare index stays finite in every case but is kNotAvailable only without light or
        // without luminous area.
        if (dark || noArea) {
            EXPECT_EQ(g85, kNotAvailable);
            EXPECT_EQ(model.GetGlareIndexClass(), "-");
        }
        stZoneLumens zone;
        std::string rating;
        model.GetLCSZoneLumens(model.m_bFluxBalanced, rating, 0.0, zone);
        EXPECT_TRUE(std::isfinite(zone.Total));
        if (dark) {
            EXPECT_EQ(rating, "-");
        }

        // Floodlight sheet.
        const stFloodlightFigures flood = model.GetFloodlightFigures();
        if (dark) {
            EXPECT_EQ(flood.strNema, "-");
            EXPECT_EQ(flood.strHorizontal50, "-");
        }

        // Interior sheet.
        const stInteriorFigures interior = model.GetInteriorFigures();
        for (const std::string* text : {&interior.strFluxCode, &interior.strDirectRatios,
                                        &interior.strClassNumbers, &interior.strUteClass})
            EXPECT_TRUE(NoNumberOutOfRange(*text)) << *text;
        if (dark) {
            // Without light, the flux code is five tab-led fields, each "    -", with no digits.
            EXPECT_EQ(interior.strFluxCode, "\t    -\t    -\t    -\t    -\t    -");
            EXPECT_EQ(interior.strClassNumbers.find_first_of("0123456789"), std::string::npos);
        }
        const stUtilisationTables tables = model.GetUtilisationTables();
        for (int i = 0; i < tables.workPlane.Size(); ++i) {
            const double u = tables.workPlane[i];
            // Dark makes every work-plane utilisation entry kNotAvailable; otherwise each entry
            // must be available, even without lamp sets or luminous area.
            EXPECT_TRUE(dark ? u == kNotAvailable : IsAvailable(u)) << u;
        }
        const double count = ComputeLuminaireCount(model, 10, 8, 3, 0, 80, {0.7, 0.5, 0.2}, 500);
        // The luminaire count is not available when dark or without lamp sets, but stays available
        // without luminous area.
        EXPECT_TRUE(dark || noLamps ? count == kNotAvailable : IsAvailable(count)) << count;
        stUgrTable ugr;
        // The UGR table fails in all three cases and then carries a status other than UGR_OK.
        EXPECT_EQ(CFotometria::ComputeUGRTable(model, stCalcSettings(), ugr), !(dark || noLamps || noArea));
        if (dark || noLamps || noArea) {
            EXPECT_NE(ugr.nStatus, UGR_OK);
        }

        // The mean lamp flux is available exactly when lamp sets remain.
        EXPECT_EQ(IsAvailable(model.GetMeanLampFlux()), !noLamps);
    }
}
