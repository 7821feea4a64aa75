/*
 * Turns a photometry's intensity matrix into what a grid shows and carries edits back into it.
 * Fill binds the photometry and the per-klm choice, sizes the table to the overlap of the plane
 * list, the angle list and the matrix, and caches colour bands, label decimals and the widest
 * shortened text. The text accessors read live matrix values through Shown, which scales by the
 * lamp-flux factor unless the per-klm view is on. SetCellText, Paste and Clear all write through
 * Store, which undoes that scaling, so bands and the widest text follow an edit only after the
 * next Fill.
 */
#include "workspace/IntensityTable.h"

#include <algorithm>
#include <cmath>

#include "model/Fotometria.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "workspace/FieldExchange.h"

const unsigned char CIntensityTable::kBandColours[kBands][3] = {
    {255, 255, 255}, {255, 255, 192}, {192, 255, 192},
    {192, 255, 255}, {255, 192, 192}, {255, 128, 128}};

double CIntensityTable::LampFluxFactor() const
{
    // SumLampFlux is divided by 1000 to give klm: lamps summing to 3000 give 3.0. With no
    // photometry the factor is 0, which CanEdit reads as not editable outside the per-klm view.
    return m_pFotometria ? SumLampFlux(m_pFotometria->m_aLamps) / 1000.0 : 0.0;
}

bool CIntensityTable::CanEdit() const
{
    // Store divides by the factor outside the per-klm view, so a zero factor must block editing
    // there.
    return m_pFotometria && (m_bPerKlm || LampFluxFactor() != 0.0);
}

double CIntensityTable::Shown(double stored) const
{
    // A stored 250 with factor 3.0 shows as 750.
    return m_bPerKlm ? stored : stored * LampFluxFactor();
}

bool CIntensityTable::Fill(CFotometria* p, bool perKlm)
{
    // The old shape and bands are kept so the return value can tell whether the grid must redraw.
    // The swap leaves m_bands empty, so Band returns 0 when no bands are refilled.
    const int oldRows = m_nRows;
    const int oldCols = m_nCols;
    std::vector<unsigned char> oldBands;
    oldBands.swap(m_bands);
    m_pFotometria = p;
    m_bPerKlm = perKlm;
    m_nRows = m_nCols = 0;
    if (p) {
        const Matrix& m = p->m_mI;
        // Each side is the smaller of the label count and the matrix size, so neither a label nor
        // a cell is read out of range.
        m_nRows = std::min(p->m_vC.Size(), m.Rows());
        m_nCols = std::min(p->m_vGamma.Size(), m.Cols());
        // If either side is zero, both become zero, so an empty table never has rows without
        // columns.
        if (m_nRows <= 0 || m_nCols <= 0)
            m_nRows = m_nCols = 0;
        else
            FillBands();
    }
    // FillLabelDecimals recomputes only when the label angles differ, so the old decimals are kept
    // here for the comparison below.
    const int oldRowDecimals = m_nRowDecimals;
    const int oldColDecimals = m_nColDecimals;
    FillLabelDecimals();
    FillWidestShortText();
    // A change in label decimals also counts, because the labels then read differently.
    return m_nRows != oldRows || m_nCols != oldCols || m_bands != oldBands ||
           m_nRowDecimals != oldRowDecimals || m_nColDecimals != oldColDecimals;
}

void CIntensityTable::FillLabelDecimals()
{
    std::vector<double> planes, angles;
    for (int i = 0; i < m_nRows; ++i)
        planes.push_back(m_pFotometria->m_vC[i]);
    for (int j = 0; j < m_nCols; ++j)
        angles.push_back(m_pFotometria->m_vGamma[j]);
    // An edit of a value leaves the angles as they were: they are not
    // looked through again.
    if (planes != m_vLabelledPlanes) {
        // Per the header, this gives at least one decimal, or more when the planes would otherwise
        // print alike.
        m_nRowDecimals = DecimalsToTellApart(planes, 1);
        m_vLabelledPlanes = std::move(planes);
    }
    if (angles != m_vLabelledAngles) {
        m_nColDecimals = DecimalsToTellApart(angles, 1);
        m_vLabelledAngles = std::move(angles);
    }
}

void CIntensityTable::FillWidestShortText()
{
    // Cleared first, so a Fill without a photometry leaves no stale text.
    m_strWidestShort.clear();
    if (!m_pFotometria)
        return;
    // Most tables hold no such value: then nothing is formatted.
    const Matrix& m = m_pFotometria->m_mI;
    for (int i = 0; i < m_nRows; ++i)
        for (int j = 0; j < m_nCols; ++j) {
            const double shown = Shown(m.Get(i, j));
            // The negated comparison also lets NaN through, since any comparison with NaN is
            // false.
            if (!(std::fabs(shown) < kShownShortFrom)) {
                std::string text = FormatShown(shown, 1);
                // The longest text wins; on a tie the first one found is kept.
                if (text.size() > m_strWidestShort.size())
                    m_strWidestShort = std::move(text);
            }
        }
}

void CIntensityTable::FillBands()
{
    // FillBands runs only when Fill found rows and columns, so cell (0, 0) exists. The extremes
    // span the whole matrix, not only its shown part.
    const Matrix& m = m_pFotometria->m_mI;
    // The extremes of the whole table, as every band is measured against them.
    double iMax = m.Get(0, 0), iMin = m.Get(0, 0);
    for (int i = 0; i < m.Rows(); ++i)
        for (int j = 0; j < m.Cols(); ++j) {
            iMax = std::max(iMax, m.Get(i, j));
            iMin = std::min(iMin, m.Get(i, j));
        }
    // The lamp-flux factor once for the whole table, not once a cell.
    const double factor = LampFluxFactor();
    auto shown = [this, factor](double stored) { return m_bPerKlm ? stored : stored * factor; };
    // The extremes go through the same scaling as each cell, so the band arithmetic works in shown
    // values.
    iMax = shown(iMax);
    iMin = shown(iMin);
    // The 0.1 keeps the step above zero for a flat table and the largest
    // value below band 6.
    const double step = (iMax + 0.1 - iMin) / kBands;
    m_bands.resize(static_cast<std::size_t>(m_nRows) * static_cast<std::size_t>(m_nCols));
    for (int i = 0; i < m_nRows; ++i)
        for (int j = 0; j < m_nCols; ++j) {
            const double band = (shown(m.Get(i, j)) - iMin) / step;
            m_bands[static_cast<std::size_t>(i * m_nCols + j)] =
                static_cast<unsigned char>(std::clamp(static_cast<int>(band), 0, kBands - 1));
        }
}

bool CIntensityTable::InRange(int row, int col) const
{
    // The matrix is checked as well, because it is read live while m_nRows and m_nCols date from
    // the last Fill.
    return m_pFotometria && row >= 0 && col >= 0 && row < m_nRows && col < m_nCols &&
           row < m_pFotometria->m_mI.Rows() && col < m_pFotometria->m_mI.Cols();
}

std::string CIntensityTable::CornerText() const
{
    return m_pFotometria && m_pFotometria->m_bTypeB ? "B/Beta" : "C/Gamma";
}

std::string CIntensityTable::RowLabel(int row) const
{
    if (!m_pFotometria || row < 0 || row >= m_nRows ||
        row >= m_pFotometria->m_vC.Size())
        return std::string();
    return FormatC("%.*f", m_nRowDecimals, m_pFotometria->m_vC[row]);
}

std::string CIntensityTable::ColLabel(int col) const
{
    if (!m_pFotometria || col < 0 || col >= m_nCols ||
        col >= m_pFotometria->m_vGamma.Size())
        return std::string();
    return FormatC("%.*f", m_nColDecimals, m_pFotometria->m_vGamma[col]);
}

std::string CIntensityTable::CellText(int row, int col) const
{
    if (!InRange(row, col))
        return std::string();
    return FormatShown(Shown(m_pFotometria->m_mI.Get(row, col)), 1);
}

std::string CIntensityTable::ValueText(int row, int col) const
{
    // There is no range check here. Copy passes only clipped coordinates.
    return FormatC("%.1f", Shown(m_pFotometria->m_mI.Get(row, col)));
}

int CIntensityTable::Band(int row, int col) const
{
    // m_bands is empty when the last Fill found no cells.
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nCols || m_bands.empty())
        return 0;
    return m_bands[static_cast<std::size_t>(row * m_nCols + col)];
}

bool CIntensityTable::ParseValue(const std::string& text, double& value)
{
    return ScanDoubleField(text, value);
}

bool CIntensityTable::Store(int row, int col, double shown)
{
    if (!InRange(row, col) || !CanEdit())
        return false;
    // Typing 750 with factor 3.0 stores 250. CanEdit has already ruled out a zero factor.
    const double stored = m_bPerKlm ? shown : shown / LampFluxFactor();
    m_pFotometria->m_mI.Element(row, col) = stored;
    m_pFotometria->m_bModified = true;
    // The zonal flux was integrated from the old table.
    m_pFotometria->ResetZonalFlux();
    return true;
}

bool CIntensityTable::SetCellText(int row, int col, const std::string& text)
{
    double v = 0.0;
    return ParseValue(text, v) && Store(row, col, v);
}

int CIntensityTable::Paste(int row, int col, const std::string& text, int* unreadable, CellBlock* changedCells)
{
    if (unreadable)
        *unreadable = 0;
    CellBlock reached;
    if (!CanEdit())
        return 0;
    int changed = 0;
    int r = row;
    std::size_t pos = 0;
    // pos may equal the text size, so an empty last segment is read and then ended by the break
    // below. Rows past the table's last row are dropped.
    while (pos <= text.size() && r < m_nRows) {
        std::size_t eol = text.find('\n', pos);
        std::string line = text.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
        // The CR is stripped so that "\r\n" line ends, which Copy writes, still parse.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A trailing line end does not start another row.
        if (eol == std::string::npos && line.empty())
            break;
        int c = col;
        std::size_t cpos = 0;
        while (c < m_nCols) {
            std::size_t tab = line.find('\t', cpos);
            // "1\t\t3" from column 0 gives the cells "1", "" and "3". The blank one keeps its
            // value and is not counted as unreadable.
            const std::string cell = line.substr(cpos, tab == std::string::npos ? std::string::npos : tab - cpos);
            double v = 0.0;
            if (!ParseValue(cell, v)) {
                if (unreadable && !Trim(cell).empty())
                    ++*unreadable;
            } else if (Store(r, c, v)) {
                // The first stored cell starts the block, and each later one widens it.
                reached = changed == 0 ? CellBlock{r, c, r, c}
                                       : CellBlock{std::min(reached.top, r), std::min(reached.left, c),
                                                   std::max(reached.bottom, r), std::max(reached.right, c)};
                ++changed;
            }
            if (tab == std::string::npos)
                break;
            cpos = tab + 1;
            ++c;
        }
        if (eol == std::string::npos)
            break;
        pos = eol + 1;
        ++r;
    }
    // If nothing was stored, this stays the default empty block, with bottom -1.
    if (changedCells)
        *changedCells = reached;
    return changed;
}

CellBlock CIntensityTable::Clip(const CellBlock& block) const
{
    // A block wholly outside the table clips to an empty one. In a 10-row table, rows 12 to 15
    // become top 12, bottom 9, so the loops that use it do nothing.
    return {std::max(block.top, 0), std::max(block.left, 0), std::min(block.bottom, m_nRows - 1),
            std::min(block.right, m_nCols - 1)};
}

int CIntensityTable::Clear(const CellBlock& block)
{
    if (block.Empty() || !CanEdit())
        return 0;
    const CellBlock b = Clip(block);
    int n = 0;
    for (int r = b.top; r <= b.bottom; ++r)
        for (int c = b.left; c <= b.right; ++c)
            if (Store(r, c, 0.0))
                ++n;
    // Only cells Store accepted are counted.
    return n;
}

std::string CIntensityTable::Copy(const CellBlock& block) const
{
    std::string out;
    if (block.Empty())
        return out;
    const CellBlock b = Clip(block);
    for (int r = b.top; r <= b.bottom; ++r) {
        for (int c = b.left; c <= b.right; ++c) {
            if (c > b.left)
                out += '\t';
            out += ValueText(r, c);
        }
        // Every row ends in "\r\n", the last one too. Paste strips the CR and stops at the empty
        // line that follows.
        out += "\r\n";
    }
    return out;
}

// ------------------------------------------------------------ selection

bool CellSelection::Empty() const
{
    // Also true when there are no blocks.
    return std::all_of(blocks.begin(), blocks.end(), [](const CellBlock& b) { return b.Empty(); });
}

bool CellSelection::Contains(int row, int col) const
{
    return std::any_of(blocks.begin(), blocks.end(),
                       [row, col](const CellBlock& b) { return !b.Empty() && b.Contains(row, col); });
}

CellBlock CellSelection::Bounds() const
{
    // The default block is empty, and it is returned as it is when no block has cells.
    CellBlock all;
    bool any = false;
    for (const CellBlock& b : blocks) {
        if (b.Empty())
            continue;
        if (!any) {
            all = b;
            any = true;
            continue;
        }
        all.top = std::min(all.top, b.top);
        all.left = std::min(all.left, b.left);
        all.bottom = std::max(all.bottom, b.bottom);
        all.right = std::max(all.right, b.right);
    }
    return all;
}
