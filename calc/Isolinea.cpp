#include "calc/Isolinea.h"

#include <algorithm>
#include <new>

#include "platform/Exceptions.h"

namespace {

// Edges tried after entering a triangle, from the entry code's position:
// a start tries all three edges of its triangle, any other entry the two
// it did not come through.
constexpr int kSuccessors[10] = {1, 2, 3, 1, 2, 4, 5, 6, 4, 5};
constexpr int kFirstSuccessor[8] = {0, 1, 2, 3, 6, 7, 8, 5};

int SuccessorCount(int code) { return (code == 0 || code == 7) ? 3 : 2; }

// Visit bit of an edge (1..6) or of an upper start (7).
unsigned char EdgeBit(int code)
{
    return static_cast<unsigned char>(code <= 3 ? 1u << (code - 1) : 1u << code);
}

constexpr unsigned char kLowerBits = 0x07;   // edges 1..3
constexpr unsigned char kUpperBits = 0x70;   // edges 4..6

bool IsDiagonal(int edge) { return edge == 3 || edge == 6; }

// Nodes of edge `edge` of cell (r, c), the first being where t = 0.
void EdgeNodes(int r, int c, int edge, int& r1, int& c1, int& r2, int& c2)
{
    switch (edge) {
    case 1: r1 = r; c1 = c; r2 = r + 1; c2 = c; break;
    case 2: r1 = r + 1; c1 = c; r2 = r + 1; c2 = c + 1; break;
    case 4: r1 = r; c1 = c + 1; r2 = r + 1; c2 = c + 1; break;
    case 5: r1 = r; c1 = c; r2 = r; c2 = c + 1; break;
    default: r1 = r; c1 = c; r2 = r + 1; c2 = c + 1; break;   // the diagonal
    }
}

// Crossing point of a side edge (x = column, y = row).
CPunto3D EdgePoint(int r, int c, int edge, double t, double level)
{
    switch (edge) {
    case 1: return CPunto3D(c, r + t, level);
    case 2: return CPunto3D(c + t, r + 1, level);
    case 4: return CPunto3D(c + 1, r + t, level);
    default: return CPunto3D(c + t, r, level);   // edge 5
    }
}

// The cell across an edge and the code of the same edge seen from there.
void Neighbour(int edge, int& r, int& c, int& code)
{
    switch (edge) {
    case 1: c -= 1; break;
    case 2: r += 1; break;
    case 4: c += 1; break;
    case 5: r -= 1; break;
    default: break;   // a diagonal leads into the other triangle of the cell
    }
    code = edge <= 3 ? edge + 3 : edge - 3;
}

} // namespace

CIsolinea::CIsolinea(int mode, const Matrix* pGrid) : m_pGrid(pGrid), m_nMode(mode)
{
    AllocateVisited();
}

CIsolinea::~CIsolinea() = default;

void CIsolinea::AllocateVisited()
{
    m_nRows = m_pGrid ? m_pGrid->Rows() : 0;
    m_nCols = m_pGrid ? m_pGrid->Cols() : 0;
    m_nCells = m_nRows * m_nCols;
    try {
        m_aVisited.assign(static_cast<size_t>(m_nCells), 0);
    } catch (const std::bad_alloc&) {
        AfxThrowUserException("no memory for the isoline tracer");
    }
}

int CIsolinea::SetGrid(const Matrix* pGrid)
{
    m_aContours.clear();
    m_nCurrent = -1;
    m_pGrid = pGrid;
    AllocateVisited();
    return 1;
}

const std::vector<CContour>& CIsolinea::GetContours() const
{
    return m_aContours;
}

double CIsolinea::InterpolateEdge(int r1, int c1, int r2, int c2, double level) const
{
    if (r1 < 0 || c1 < 0 || r2 < 0 || c2 < 0 || r1 >= m_nRows || r2 >= m_nRows
        || c1 >= m_nCols || c2 >= m_nCols)
        return 2.0;
    const double a = m_pGrid->At(r1, c1);
    const double b = m_pGrid->At(r2, c2);
    // A node at the level counts as above it, alike for every edge it ends:
    // an edge is crossed only between a node below the level and one at or
    // above it, so every triangle has no crossed edge or exactly two, and
    // the lines join into whole lines. (Taken as a crossing on every edge
    // it ends, a node at the level broke its lines into pieces and ringed
    // itself with little loops.) A flat edge is never crossed.
    if ((a >= level) == (b >= level)) {
        const double t = a == b ? 2.0 : (a - level) / (a - b);
        return t >= 0.0 && t <= 1.0 ? 2.0 : t;
    }
    double t = (a - level) / (a - b);
    // A line through a node would touch the neighbouring triangles in a
    // single point; moving it just off the node, to the side below the
    // level, keeps every line a chain of edge crossings.
    if (t == 0.0)
        t = 0.01;
    else if (t == 1.0)
        t = 0.99;
    return t;
}

int CIsolinea::FollowContour(int r, int c, int code, int dir, double level)
{
    if (m_nCurrent < 0)
        NewLine();
    // A loop rather than a call per cell: a line may cross thousands of
    // cells of a calculation grid.
    for (;;) {
        if (r < 0 || r >= m_nRows || c < 0 || c >= m_nCols || code < 0 || code > 7)
            return 0;
        const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(m_nCols) + static_cast<size_t>(c);
        if (code != 0)
            m_aVisited[cell] |= EdgeBit(code);

        const bool start = code == 0 || code == 7;
        bool recorded = false;
        bool moved = false;
        const int first = kFirstSuccessor[code];
        const int count = SuccessorCount(code);
        for (int k = 0; k < count && !moved; ++k) {
            const int edge = kSuccessors[first + k];
            int r1, c1, r2, c2;
            EdgeNodes(r, c, edge, r1, c1, r2, c2);
            const double t = InterpolateEdge(r1, c1, r2, c2, level);
            if (!(t >= 0.0 && t <= 1.0))
                continue;
            const unsigned char bit = EdgeBit(edge);
            if (m_aVisited[cell] & bit)
                return 1;   // back at an edge this line already crossed
            m_aVisited[cell] |= bit;
            if (!IsDiagonal(edge)) {
                CContour& line = m_aContours[static_cast<size_t>(m_nCurrent)];
                const CPunto3D pt = EdgePoint(r, c, edge, t, level);
                if (dir == 1)
                    line.push_back(pt);
                else
                    line.push_front(pt);
            }
            // At a start the first crossing is one end of the way in; the
            // walk goes on through the second.
            if (start && !recorded) {
                recorded = true;
                continue;
            }
            Neighbour(edge, r, c, code);
            moved = true;
        }
        if (!moved)
            return 0;
    }
}

void CIsolinea::NewLine()
{
    m_aContours.emplace_back();
    m_nCurrent = static_cast<int>(m_aContours.size()) - 1;
}

void CIsolinea::FinishLine()
{
    CContour& line = m_aContours[static_cast<size_t>(m_nCurrent)];
    if (line.empty())
        return;   // nothing recorded (no side edge crossed): keep the list for the next line
    const CPunto3D head = line.front();
    const CPunto3D tail = line.back();
    if (head != tail)
        line.push_front(head);
    line.push_back(tail);
    NewLine();
}

void CIsolinea::StartLine(int r, int c, bool upper, double level)
{
    const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(m_nCols) + static_cast<size_t>(c);
    const unsigned char mask = upper ? kUpperBits : kLowerBits;
    if (m_aVisited[cell] & mask)
        return;
    const int closed = FollowContour(r, c, upper ? 7 : 0, 1, level);
    // Only this triangle's bits tell which edges the start crossed: the
    // forward walk may have passed through the other triangle of the cell.
    const unsigned crossed = m_aVisited[cell] & mask;
    if (crossed == 0)
        return;
    if (!closed) {
        // The line ran into the border: walk the other way from the edge
        // whose point was recorded first.
        if (!upper) {
            if (crossed == 3 || crossed == 5)
                FollowContour(r, c - 1, 4, -1, level);
            else if (crossed == 6)
                FollowContour(r + 1, c, 5, -1, level);
        } else {
            if (crossed == 48 || crossed == 80)
                FollowContour(r, c + 1, 1, -1, level);
            else if (crossed == 96)
                FollowContour(r - 1, c, 2, -1, level);
        }
    }
    FinishLine();
}

void CIsolinea::Trace(double level)
{
    for (size_t i = 0; i < m_aContours.size(); ++i) {
        if (!m_aContours[i].empty() && m_aContours[i].front().m_dZ == level) {
            m_nCurrent = static_cast<int>(i);
            return;
        }
    }
    std::fill(m_aVisited.begin(), m_aVisited.end(), 0);
    NewLine();
    for (int r = 0; r + 1 < m_nRows; ++r) {
        for (int c = 0; c + 1 < m_nCols; ++c) {
            StartLine(r, c, false, level);
            StartLine(r, c, true, level);
        }
    }
    if (!m_aContours.empty() && m_aContours.back().empty())
        m_aContours.pop_back();   // the list that no line filled
    m_nCurrent = -1;
}
