#pragma once
// The figures of a photometry as the file it was read from gave them.
//
// A writer puts a number down as it was read while the photometry still
// holds it (every digit the file had, whatever the format's own precision),
// and with the precision of its field when a command has computed it anew:
// the photometry tells the two apart by comparing what it holds with what
// was read. A photometry that was never read from a file (File New, one
// made by hand) holds no record, and every figure is written as it is held;
// a converted one holds an empty record, and every figure is computed.

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "model/Array.h"

class CArchive;
class CFotometria;

struct CReadFigures
{
    // Numbers of the file that the photometry holds in another form
    // (millimetres, luminous areas made into dimensions): kept as the file
    // gave them, NaN when it gave none.
    enum FileFigure
    {
        kWidth,        // IES width, TM14 x (file units)
        kLength,       // IES length, TM14 y
        kHeight,       // IES height, TM14 z
        kUnits,        // IES units type
        kAreaB,        // TM14 projected luminous areas
        kAreaE,
        kAreaS,
        kGeo1,         // PHILLUM GEOL1..3, OPTL1..3 (metres)
        kGeo2,
        kGeo3,
        kOpt1,
        kOpt2,
        kOpt3,
        kLumens,       // IES lumens per lamp (-1 or 0 for absolute photometry)
        kFileFigures
    };

    // One lamp set's figures.
    struct Lamp
    {
        int count = 0;
        double flux = 0;
        double inputWatts = 0;
    };

    CReadFigures();

    // The record of a photometry just read: its figures as they now stand,
    // with the file figures its reader kept (KeepFileFigure).
    static std::shared_ptr<const CReadFigures> Of(const CFotometria& f);
    // The record of a photometry whose figures were all computed for its
    // format (a conversion): nothing in it equals a figure.
    static std::shared_ptr<const CReadFigures> None();

    bool HasFile(FileFigure which) const { return !std::isnan(file[which]); }

    // False while a reader is still keeping file figures in it: until the
    // read has succeeded the record says nothing of the photometry.
    bool complete = false;

    // The table, its angles and the lists, sharing storage with the
    // photometry's own until either changes.
    ColumnVector vC;
    RowVector vGamma;
    Matrix mI;
    ColumnVector directRatios;
    ColumnVector tiltAngles;
    ColumnVector tiltFactors;
    // EULUMDAT: every C angle of the file, the planes its symmetry leaves
    // out among them, and the symmetry indicator they were read with.
    ColumnVector fileAngles;
    int isym;

    std::vector<Lamp> lamps;
    double multiplier;
    double ballastFactor;
    double ballastLampFactor;
    double inputWatts;
    double tilt;
    double dff;
    double lor;
    double dc;
    double dg;
    double area76;

    // The shapes and dimensions the file gave (whole millimetres).
    int shape;
    int areaShape;
    int length;
    int width;
    int height;
    int areaLength;
    int areaWidth;
    int areaHeightC0;
    int units;     // IES units type as held after reading

    std::array<double, kFileFigures> file;
};

// The record the writers compare with, or null when every figure is to be
// written as held (no record, or one still being read).
const CReadFigures* FiguresRead(const CFotometria& f);

// `value` of the field is the figure read, or there is no record.
inline bool AsRead(const CReadFigures* read, double value, double CReadFigures::*field)
{
    return read == nullptr || value == read->*field;
}

// Where a table's cells and angles were read: for each plane and angle of
// the photometry, the index of the same angle in the record (-1: a plane or
// angle the file did not have, or no record). A photometry without a record
// holds every figure as given.
class CReadTable
{
public:
    explicit CReadTable(const CFotometria& f);

    bool PlaneAsRead(int row) const { return !m_pRead || m_rows[row] >= 0; }
    bool AngleAsRead(int col) const { return !m_pRead || m_cols[col] >= 0; }
    // The cell holds the intensity the file gave at its angles.
    bool CellAsRead(int row, int col, double value) const;

private:
    const CReadFigures* m_pRead;
    std::vector<int> m_rows;
    std::vector<int> m_cols;
};

// The record in the archive form of the undo snapshots: whether there is
// one, then its figures; lists that the photometry shares are marked, not
// repeated, and shared again on loading.
void StoreReadFigures(CArchive& ar, const CFotometria& f);
void LoadReadFigures(CArchive& ar, CFotometria& f);

// Keeps a file figure (a number the reader turns into another form), or
// EULUMDAT's whole list of C angles, for the record made once the read
// succeeds.
void KeepFileFigure(CFotometria& f, CReadFigures::FileFigure which, double value);
void KeepFileAngles(CFotometria& f, const std::vector<double>& angles);
