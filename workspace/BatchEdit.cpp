#include "workspace/BatchEdit.h"

#include <algorithm>
#include <cmath>

#include "model/Array.h"
#include "model/Fotometria.h"
#include "workspace/OrvantaDoc.h"

bool PassesBatchCondition(int op, double v, double threshold)
{
    switch (op) {
    case BATCH_GREATER_EQUAL: return v >= threshold;
    case BATCH_GREATER: return v > threshold;
    case BATCH_EQUAL: return v == threshold;
    case BATCH_LESS: return v < threshold;
    case BATCH_LESS_EQUAL: return v <= threshold;
    default: return false;
    }
}

bool BatchCellValue(const BatchEditSettings& s, double v, double& result)
{
    if (s.bCondition && !PassesBatchCondition(s.nOperator, v, s.dThreshold))
        return false;
    switch (s.nOperation) {
    case BATCH_SET: result = s.dSetValue; return true;
    case BATCH_MULTIPLY: result = v * s.dFactor; return true;
    case BATCH_DIVIDE: result = v / s.dDivisor; return true;
    case BATCH_ADD: result = s.dAddend + v; return true;
    default: return false;
    }
}

namespace {
// Calls cell(r, c, v) for every cell the settings change, v its new value,
// down the columns as the table is stored; stops at the first call that
// returns false.
template <class Cell>
bool ForEachChangedCell(const Matrix& table, const BatchEditSettings& settings,
                        const CellSelection* selection, Cell cell)
{
    const CellBlock range = selection ? selection->Bounds()
                                      : CellBlock{0, 0, table.Rows() - 1, table.Cols() - 1};
    const int top = std::max(range.top, 0), bottom = std::min(range.bottom, table.Rows() - 1);
    const int left = std::max(range.left, 0), right = std::min(range.right, table.Cols() - 1);
    for (int c = left; c <= right; ++c) {
        for (int r = top; r <= bottom; ++r) {
            if (selection && !selection->Contains(r, c))
                continue;
            double v = 0.0;
            if (BatchCellValue(settings, table.Get(r, c), v) && !cell(r, c, v))
                return false;
        }
    }
    return true;
}
} // namespace

bool BatchEditFits(const Matrix& table, const BatchEditSettings& settings,
                   const CellSelection* selection)
{
    // A table's values stay within what every reader takes back.
    return ForEachChangedCell(table, settings, selection,
                              [](int, int, double v) { return std::fabs(v) <= kLargestIntensity; });
}

void ApplyBatchEdit(Matrix& table, const BatchEditSettings& settings, const CellSelection* selection)
{
    // Each cell's new value comes from its own old one: written in place.
    ForEachChangedCell(table, settings, selection, [&table](int r, int c, double v) {
        table.Element(r, c) = v;
        return true;
    });
}

// ------------------------------------------------------------ session

std::function<void()> CBatchEditSession::BeforeFirstChange()
{
    return [this] {
        if (m_bOpeningRecorded)
            return;
        m_doc.CheckPoint();
        m_bOpeningRecorded = true;
    };
}

void CBatchEditSession::Applied()
{
    // The undo list keeps a limited number of states: the oldest
    // applications drop out of reach.
    m_nSteps = std::min(m_nSteps + 1, static_cast<int>(m_doc.UndoCount()) - 1);
}

bool CBatchEditSession::Apply(const BatchEditSettings& settings)
{
    if (!m_doc.OnBatchApply(settings, BeforeFirstChange()))
        return false;
    Applied();
    return true;
}

bool CBatchEditSession::Rescale(double targetLOR)
{
    if (!m_doc.OnBatchRescale(targetLOR, BeforeFirstChange()))
        return false;
    Applied();
    return true;
}

bool CBatchEditSession::CanUndo() const
{
    return m_nSteps > 0 && m_doc.CanUndo();
}

void CBatchEditSession::Undo()
{
    if (!CanUndo())
        return;
    const std::size_t redo = m_doc.RedoCount();
    m_doc.OnEditUndo();
    if (m_doc.RedoCount() > redo)
        --m_nSteps;
}
