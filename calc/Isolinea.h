#pragma once
// Contour lines (isolines) of one level over a rectangular grid of values:
// isocandela lines over intensity grids, isolux and isoluminance lines over
// calculation grids. Several levels may be traced on one tracer; the lines
// of all levels accumulate in one array.
//
// Node (r, c) is grid element (row r, column c). Cell (r, c) is split by
// its diagonal from (r, c) to (r+1, c+1) into a lower triangle (edges
// 1 left, 2 bottom, 3 diagonal) and an upper triangle (edges 4 right, 5 top,
// 6 diagonal). Points are in grid coordinates: x the column, y the row,
// z the level.
//
// Every traced line has its end points doubled: an open line (border to
// border) repeats its first and its last point, a closed line repeats the
// point where it started and ends twice on it. Callers drop the first and
// last point before smoothing and compare them to tell a closed line.

#include <deque>
#include <vector>

#include "model/Array.h"
#include "model/Punto3D.h"
#include "platform/Object.h"

using CContour = std::deque<CPunto3D>;

class CIsolinea : public CObject
{
public:
    // `mode` is kept for the caller; the tracing does not depend on it.
    // The grid is not owned and must outlive the tracing.
    CIsolinea(int mode, const Matrix* pGrid);
    CIsolinea(const CIsolinea&) = delete;
    CIsolinea& operator=(const CIsolinea&) = delete;
    ~CIsolinea() override;

    // Traces every line of the level; a level already traced on this grid
    // adds nothing.
    virtual void Trace(double level);
    // The lines of all levels traced, in the order traced. The array grows
    // with every Trace: read it after tracing.
    virtual const std::vector<CContour>& GetContours() const;
    // Drops every line and attaches a new grid. Returns 1.
    virtual int SetGrid(const Matrix* pGrid);
    // Where the level crosses the edge from node (r1, c1) to (r2, c2), as a
    // fraction of the edge from (r1, c1); a crossing exists for 0..1, only
    // between a node below the level and one at or above it. A level equal
    // to a node value gives 0.01 or 0.99, never the node itself; a flat edge
    // is never crossed; no crossing or a node outside gives 2 (or a value
    // outside 0..1 as computed).
    virtual double InterpolateEdge(int r1, int c1, int r2, int c2, double level) const;
    // Walks the line from cell (r, c), entered through edge `code` (0 and 7
    // start in the lower and upper triangle), adding points at the tail
    // (dir 1) or the head (otherwise). 1 when the line closed on itself,
    // 0 when it ran into the border.
    virtual int FollowContour(int r, int c, int code, int dir, double level);

    int GetMode() const { return m_nMode; }

private:
    void AllocateVisited();
    // Starts a line in one triangle of cell (r, c) unless a line of this
    // level already crossed it, and walks both ways.
    void StartLine(int r, int c, bool upper, double level);
    void FinishLine();
    void NewLine();

    const Matrix* m_pGrid = nullptr;
    std::vector<CContour> m_aContours;
    int m_nRows = 0;
    int m_nCols = 0;
    int m_nCells = 0;
    // Per cell, the edges already crossed by a line of the current level:
    // edges 1..3 bits 0..2, edges 4..6 bits 4..6, an upper start bit 7.
    std::vector<unsigned char> m_aVisited;
    int m_nCurrent = -1;     // index of the line being built
    int m_nMode = 0;
};
