#pragma once
// Batch edit: arithmetic on the stored intensities (cd/klm) of every
// checked photometry at once - set, multiply, divide or add, optionally
// only where a cell passes a comparison with a threshold, on the whole
// table or on the cells selected in each photometry's table page - and
// rescaling each table to a light output ratio. The dialog keeps a session
// whose own Undo steps back through the workspace's undo, but never past
// the state in which the dialog was opened.

#include <functional>

#include "workspace/IntensityTable.h"

class COrvantaDoc;
class Matrix;

// Comparisons of a cell with the threshold (exact, no tolerance).
enum BatchOperator
{
    BATCH_GREATER_EQUAL = 0,
    BATCH_GREATER = 1,
    BATCH_EQUAL = 2,
    BATCH_LESS = 3,
    BATCH_LESS_EQUAL = 4,
};

enum BatchOperation
{
    BATCH_SET = 0,
    BATCH_MULTIPLY = 1,
    BATCH_DIVIDE = 2,
    BATCH_ADD = 3,
};

enum BatchScope
{
    BATCH_WHOLE_TABLE = 0,
    BATCH_SELECTED_CELLS = 1,
};

// The values of the batch-edit dialog, with its defaults.
struct BatchEditSettings
{
    bool bCondition = false;      // only cells that pass the comparison
    int nOperator = BATCH_GREATER_EQUAL;
    double dSetValue = 0.0;
    double dFactor = 0.0;
    double dDivisor = 0.0;
    double dAddend = 0.0;
    double dTargetLOR = 1.0;      // light output ratio as a fraction
    double dThreshold = 0.0;
    int nScope = BATCH_WHOLE_TABLE;
    int nOperation = BATCH_ADD;
};

// Whether cell value v passes comparison `op` with the threshold; an
// operator outside the five passes nothing.
bool PassesBatchCondition(int op, double v, double threshold);
// What cell v becomes; false when the settings leave it as it is.
bool BatchCellValue(const BatchEditSettings& settings, double v, double& result);
// Whether every value the settings give the cells of `table` (with a
// selection, its selected cells only) is a number a table may hold (at
// most kLargestIntensity in size).
bool BatchEditFits(const Matrix& table, const BatchEditSettings& settings,
                   const CellSelection* selection);
// Applies the settings to those cells.
void ApplyBatchEdit(Matrix& table, const BatchEditSettings& settings,
                    const CellSelection* selection);

// The dialog's hold on the workspace while it is open. Opening it records
// nothing: the state it was opened in is recorded just before the first
// change, so that opening and cancelling leaves undo and redo as they were.
class CBatchEditSession
{
public:
    explicit CBatchEditSession(COrvantaDoc& doc) : m_doc(doc) {}

    // Apply and Rescale: false when refused or nothing changed.
    bool Apply(const BatchEditSettings& settings);
    bool Rescale(double targetLOR);
    // Steps back one application made in this dialog.
    bool CanUndo() const;
    void Undo();
    // Applications made in this dialog that Undo can still take back.
    int Steps() const { return m_nSteps; }

private:
    // Records the state at opening before the first change.
    std::function<void()> BeforeFirstChange();
    void Applied();

    COrvantaDoc& m_doc;
    bool m_bOpeningRecorded = false;
    int m_nSteps = 0;
};
