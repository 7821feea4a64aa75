// The table tools as the user waits for them: each command on the largest
// photometry of the corpus, with the undo checkpoint it records, and a batch
// edit over 20 checked large photometries.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Fotometria.h"
#include "model/Registration.h"
#include "tests/bench/BenchCorpus.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/BatchEdit.h"
#include "workspace/OrvantaDoc.h"

namespace fs = std::filesystem;

namespace {

// The readable corpus file with the most intensities among the 40 largest.
std::string LargestPhotometry()
{
    static std::string best;
    static bool searched = false;
    if (searched)
        return best;
    searched = true;
    RegisterSerialClasses();
    int most = 0;
    std::vector<std::string> files = bench::CorpusFilesBySize(true);
    files.resize(std::min<std::size_t>(files.size(), 40));
    for (const std::string& path : files) {
        CFotometria p;
        p.m_strFileName = fs::path(path).filename().string();
        if (p.Load(fs::path(path).parent_path().string()) && p.m_mI.Size() > most) {
            most = p.m_mI.Size();
            best = path;
        }
    }
    return best;
}

// One workspace holding the largest photometry (or copies of it), checked,
// with a cell of each table selected and its undo list full.
struct Workspace
{
    FakeHost host;
    COrvantaDoc doc{host};
    bool ok = false;

    explicit Workspace(int copies = 1)
    {
        RegisterSerialClasses();
        const std::string path = LargestPhotometry();
        if (path.empty())
            return;
        // A path already open is not opened again: the others are copies.
        if (doc.OpenFiles({path}) != 1)
            return;
        for (int i = 1; i < copies; ++i)
            doc.AddPhotometry(std::make_unique<CFotometria>(First()));
        // As after a while of work: the undo list is full.
        for (int i = 0; i < 11; ++i)
            doc.CheckPoint();
        doc.OnCheckAll();
        for (const auto& p : doc.m_aPhotometries)
            host.WindowOf(p->m_nId)->selection.blocks = {{0, 1, 0, 1}};
        ok = true;
    }
    CFotometria& First() { return *doc.m_aPhotometries.front(); }
};

// Runs `command` on the largest photometry; `restore` (not timed) puts the
// workspace back as it was before each run.
void RunCommand(benchmark::State& state, const std::function<void(Workspace&)>& command,
                const std::function<void(Workspace&, const CFotometria&)>& restore = nullptr)
{
    Workspace w;
    if (!w.ok) {
        state.SkipWithError("the corpus (../shared/corpus) is not there");
        return;
    }
    const CFotometria original(w.First());
    for (auto _ : state) {
        if (restore) {
            state.PauseTiming();
            restore(w, original);
            state.ResumeTiming();
        }
        command(w);
    }
    state.counters["planes"] = original.m_vC.Size();
    state.counters["angles"] = original.m_vGamma.Size();
}

// The table as it was read.
void RestoreTable(Workspace& w, const CFotometria& original)
{
    CFotometria& p = w.First();
    p.m_vC = original.m_vC;
    p.m_vGamma = original.m_vGamma;
    p.m_mI = original.m_mI;
    p.m_nIsym = original.m_nIsym;
}

// Only the photometry read: the copies a command added go.
void RemoveAdded(Workspace& w, const CFotometria&)
{
    while (w.doc.m_aPhotometries.size() > 1) {
        const int id = w.doc.m_aPhotometries.back()->m_nId;
        w.doc.m_aPhotometries.pop_back();
        w.host.tree.DeleteItem(FindTreeItem(w.host.tree, id));
    }
}

void BM_InsertGammaAngle(benchmark::State& state)
{
    RunCommand(state, [](Workspace& w) { w.doc.OnInsertGammaAngle(0.25, true); }, RestoreTable);
}
BENCHMARK(BM_InsertGammaAngle)->Unit(benchmark::kMillisecond);

void BM_InsertCPlane(benchmark::State& state)
{
    RunCommand(state, [](Workspace& w) { w.doc.OnInsertCPlane(0.25, true); }, RestoreTable);
}
BENCHMARK(BM_InsertCPlane)->Unit(benchmark::kMillisecond);

void BM_DeleteGammaAngle(benchmark::State& state)
{
    RunCommand(state, [](Workspace& w) { w.doc.OnDeleteColumns(); }, RestoreTable);
}
BENCHMARK(BM_DeleteGammaAngle)->Unit(benchmark::kMillisecond);

void BM_DeleteCPlane(benchmark::State& state)
{
    RunCommand(state, [](Workspace& w) { w.doc.OnDeleteRows(); }, RestoreTable);
}
BENCHMARK(BM_DeleteCPlane)->Unit(benchmark::kMillisecond);

void BM_CutOff(benchmark::State& state)
{
    RunCommand(state, [](Workspace& w) { w.doc.OnCutOff(80); }, RestoreTable);
}
BENCHMARK(BM_CutOff)->Unit(benchmark::kMillisecond);

void BM_ExtendTo180(benchmark::State& state)
{
    // A lower half of the table, so that there is something to extend.
    RunCommand(state, [](Workspace& w) { w.doc.OnExtendTo180(); },
               [](Workspace& w, const CFotometria& original) {
                   RestoreTable(w, original);
                   CFotometria& p = w.First();
                   int n = 0;
                   while (n < p.m_vGamma.Size() && p.m_vGamma[n] <= 90)
                       ++n;
                   p.m_vGamma.Resize(n);
                   p.m_vGamma.Element(n - 1) = 90;
                   p.m_mI.Resize(p.m_mI.Rows(), n);
               });
}
BENCHMARK(BM_ExtendTo180)->Unit(benchmark::kMillisecond);

void BM_Symmetry(benchmark::State& state)
{
    const int isym = static_cast<int>(state.range(0));
    RunCommand(state, [isym](Workspace& w) { w.doc.OnSymmetry(isym, true); }, RemoveAdded);
}
BENCHMARK(BM_Symmetry)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_Duplicate(benchmark::State& state)
{
    RunCommand(state, [](Workspace& w) { w.doc.OnDuplicateChecked(); }, RemoveAdded);
}
BENCHMARK(BM_Duplicate)->Unit(benchmark::kMillisecond);

void BM_GoToMaximum(benchmark::State& state)
{
    RunCommand(state, [](Workspace& w) { w.doc.OnGoToMaximum(); });
}
BENCHMARK(BM_GoToMaximum)->Unit(benchmark::kMillisecond);

void BM_BatchApply(benchmark::State& state)
{
    BatchEditSettings s;
    s.bCondition = true;
    s.nOperator = BATCH_GREATER;
    s.dThreshold = 10;
    s.nOperation = BATCH_MULTIPLY;
    s.dFactor = 1.0;
    RunCommand(state, [s](Workspace& w) { w.doc.OnBatchApply(s); });
}
BENCHMARK(BM_BatchApply)->Unit(benchmark::kMillisecond);

void BM_Rescale(benchmark::State& state)
{
    RunCommand(state, [](Workspace& w) { w.doc.OnBatchRescale(0.8); });
}
BENCHMARK(BM_Rescale)->Unit(benchmark::kMillisecond);

// 20 checked copies of the largest photometry: one apply, its checkpoint
// included.
void BM_BatchApplyTwentyPhotometries(benchmark::State& state)
{
    Workspace w(20);
    if (!w.ok) {
        state.SkipWithError("the corpus (../shared/corpus) is not there");
        return;
    }
    BatchEditSettings s;
    s.nOperation = BATCH_MULTIPLY;
    s.dFactor = 1.0;
    s.nScope = static_cast<int>(state.range(0));
    for (auto _ : state)
        w.doc.OnBatchApply(s);
    state.counters["photometries"] = 20;
    state.counters["intensities"] = 20.0 * w.First().m_mI.Size();
}
BENCHMARK(BM_BatchApplyTwentyPhotometries)->Arg(BATCH_WHOLE_TABLE)->Arg(BATCH_SELECTED_CELLS)
    ->Unit(benchmark::kMillisecond);

// The checkpoint alone of the same workspace, which every command pays.
void BM_CheckPointTwentyLargest(benchmark::State& state)
{
    Workspace w(20);
    if (!w.ok) {
        state.SkipWithError("the corpus (../shared/corpus) is not there");
        return;
    }
    for (auto _ : state)
        w.doc.CheckPoint();
}
BENCHMARK(BM_CheckPointTwentyLargest)->Unit(benchmark::kMillisecond);

} // namespace
