// Every real file of ../shared/corpus converted by the workspace's command
// into every format it writes: the copy saves, reads back in its new format
// and carries the flux of its source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "calc/ZonalFlux.h"
#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/Strings.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/OrvantaDoc.h"
#include "workspace/Transforms.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> CorpusPaths()
{
    std::vector<std::string> paths;
    const std::string root = SharedPath("corpus");
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec))
        return paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (EqualsNoCase(ext, ".ldt") || EqualsNoCase(ext, ".ies")))
            paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The flux of the table in its own units integrated over the sphere, and
// the same in lumens. Tables are per 1000 lm of the lamp sets' flux, but
// for absolute EULUMDAT data, which hold candela (IES absolute data are
// held per 1000 lm of the flux the table itself gives).
double TableFlux(CFotometria& f)
{
    f.ResetZonalFlux();
    const ColumnVector z = f.IntegrateZonalFlux();
    return z[ZONAL_DOWN] + z[ZONAL_UP];
}

// `firstSetOnly`: the lamp flux of the first lamp set, for formats that
// hold a single one.
double Lumens(CFotometria& f, bool firstSetOnly = false)
{
    const double flux = TableFlux(f);
    if (f.m_bAbsolute && f.m_nFormat == FORMAT_EULUMDAT)
        return flux;
    const double lamps = firstSetOnly && !f.m_aLamps.empty() ? std::fabs(f.m_aLamps[0]->m_dLampFlux)
                                                             : SumLampFlux(f.m_aLamps);
    return flux * lamps / 1000.0;
}

TEST(ConversionCorpus, EveryFileConvertsToEveryFormatAndKeepsItsFlux)
{
    const std::vector<std::string> paths = CorpusPaths();
    if (paths.empty())
        GTEST_SKIP() << "the shared corpus (../shared/corpus) is absent: conversions not checked";

    TempDir out;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        FakeHost host;
        COrvantaDoc doc{host};
        ASSERT_EQ(doc.OpenFiles({path}), 1);
        CFotometria& source = *doc.m_aPhotometries.front();
        host.tree.SetCheck(host.tree.TopAt(0), true);
        const double lumens = Lumens(source);
        const double firstSetLumens = Lumens(source, true);

        for (int target = 0; target < kConversionTargets; ++target) {
            SCOPED_TRACE("target " + std::to_string(target));
            const std::size_t before = doc.m_aPhotometries.size();
            doc.ConvertChecked(target, false);
            ASSERT_TRUE(host.errors.empty()) << host.errors.front();
            ASSERT_EQ(doc.m_aPhotometries.size(), before + 1);
            CFotometria& copy = *doc.m_aPhotometries.back();
            ASSERT_EQ(copy.m_nFormat, ConversionFormat(target));

            copy.m_strFolder = out.path;
            copy.m_strFileName = "copy." + FormatExtension(copy.m_nFormat);
            ASSERT_TRUE(copy.Save());
            CFotometria back;
            back.m_strFileName = copy.m_strFileName;
            std::string error;
            ASSERT_TRUE(back.Load(out.path, &error)) << error;
            EXPECT_EQ(back.m_nFormat, copy.m_nFormat);

            // TM14 holds no lamp lumens (nor absolute photometry): its table
            // is per 1000 lm of a lamp flux the file does not give, so its
            // flux is compared in the table's own units.
            if (copy.m_nFormat == FORMAT_TM14) {
                const double perKlm = TableFlux(source);
                EXPECT_NEAR(TableFlux(back), perKlm, 0.005 * perKlm);
                continue;
            }
            // IES and PHILLUM hold one lamp set: a copy of a photometry with
            // several carries the flux of the first.
            const double expected =
                IsIesFormat(copy.m_nFormat) || copy.m_nFormat == FORMAT_PHILLUM ? firstSetLumens
                                                                                : lumens;
            // PHILLUM writes intensities with two decimals (of the value
            // divided by its correction factor): over the sphere that may
            // move a dim table's flux by up to 0.005 x CORR x 4 pi.
            double allowance = 0.005 * expected;
            if (copy.m_nFormat == FORMAT_PHILLUM)
                allowance += 0.005 * std::fabs(copy.m_dMultiplier) * 4 * M_PI *
                             SumLampFlux(back.m_aLamps) / 1000.0;
            EXPECT_NEAR(Lumens(back), expected, allowance);
        }
    }
}

} // namespace
