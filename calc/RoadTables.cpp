/*
 * Reads one road class's reflection table from a text file into a 29 x 20 matrix and reads values
 * back out of it by interpolation. LoadRTable builds the file path from the class name and divides
 * each value by the class's Q0. InterpolateRTable uses FindRTableNode on each fixed axis to pick
 * three nodes, then blends nine table values with quadratic Lagrange weights. A table must come
 * from LoadRTable, or have the same size, before it is interpolated.
 */
#include "calc/RoadTables.h"

#include <algorithm>
#include <cmath>

#include "model/TextLines.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

const double kRTableTanGamma[kRTableRows] = {
    0.0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0,
    2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5,
    8.0, 8.5, 9.0, 9.5, 10.0, 10.5, 11.0, 11.5, 12.0};

const double kRTableBeta[kRTableCols] = {
    0, 2, 5, 10, 15, 20, 25, 30, 35, 40, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180};

namespace {

struct RoadClass
{
    const char* name;
    double q0;
};

// Q0 divides every value read for its class, so a zero here would turn each quotient non-finite
// and ReadValues would reject the whole file as malformed.
const RoadClass kClasses[kRTableClassCount] = {
    {"R1", 0.1},   {"R2", 0.07},  {"R3", 0.07},  {"R4", 0.08},
    {"N1", 0.1},   {"N2", 0.07},  {"N3", 0.07},  {"N4", 0.08},
    {"C1", 0.1},   {"C2", 0.07},
    {"W1", 0.114}, {"W2", 0.15},  {"W3", 0.196}, {"W4", 0.247},
};

bool IsClass(int index) { return index >= 0 && index < kRTableClassCount; }

// The 580 values, or false when the file holds fewer, more, or something
// that is not a number among them.
bool ReadValues(CTextReader& file, double q0, Matrix& table)
{
    for (int k = 0; k < kRTableRows; ++k) {
        for (int j = 0; j < kRTableCols; ++j) {
            double value;
            if (!file.ReadDouble(value))
                return false;
            // Dividing before the finiteness check means an infinite or overflowing quotient also
            // marks the file malformed, not just a bad number in the file.
            value /= q0;
            if (!std::isfinite(value))
                return false;
            table.Element(k, j) = value;
        }
    }
    // A number after the last one means the layout is not the one read
    // here (another row or column count); its values would be misplaced.
    double extra;
    return !file.ReadDouble(extra);
}

} // namespace

std::string GetRTableClassName(int index)
{
    return IsClass(index) ? kClasses[index].name : std::string();
}

double GetRTableQ0(int index)
{
    // The fallback 0.07 equals the Q0 of C2, the default class.
    return IsClass(index) ? kClasses[index].q0 : 0.07;
}

int FindRTableNode(const double* axis, int count, double x)
{
    // The axis must be ascending and hold at least three nodes, or the clamp bounds cross. Example
    // on beta with x = 12: the last node below it is index 3 (10), so nodes 5, 10 and 15 are used.
    // With x = 0, k stays 0 and is clamped to 1, giving 0, 2 and 5. With x = 200, k = 19 is
    // clamped to 18, giving 150, 165 and 180, so values off the axis are extrapolated.
    int k = 0;
    for (int i = 0; i < count; ++i)
        if (x > axis[i])
            k = i;
    return std::clamp(k, 1, count - 2);
}

namespace {

// Weights of the quadratic through nodes x0, x1, x2, read at x.
void LagrangeWeights(double x, double x0, double x1, double x2, double w[3])
{
    // Each weight is 1 at its own node and 0 at the other two, and the three sum to 1; distinct
    // nodes keep every denominator nonzero.
    w[0] = (x - x1) * (x - x2) / ((x0 - x1) * (x0 - x2));
    w[1] = (x - x0) * (x - x2) / ((x1 - x0) * (x1 - x2));
    w[2] = (x - x0) * (x - x1) / ((x2 - x0) * (x2 - x1));
}

} // namespace

double InterpolateRTable(const Matrix& table, double tanGamma, double beta)
{
    const int kb = FindRTableNode(kRTableBeta, kRTableCols, beta);
    const int kt = FindRTableNode(kRTableTanGamma, kRTableRows, tanGamma);
    double wb[3], wt[3];
    LagrangeWeights(beta, kRTableBeta[kb - 1], kRTableBeta[kb], kRTableBeta[kb + 1], wb);
    LagrangeWeights(tanGamma, kRTableTanGamma[kt - 1], kRTableTanGamma[kt],
                    kRTableTanGamma[kt + 1], wt);
    double r = 0.0;
    for (int a = 0; a < 3; ++a) {
        const int row = kt - 1 + a;
        const double alongBeta = wb[0] * table.At(row, kb - 1) + wb[1] * table.At(row, kb)
            + wb[2] * table.At(row, kb + 1);
        r += wt[a] * alongBeta;
    }
    return r;
}

Matrix LoadRTable(const std::string& folder, int index, RTableStatus* status,
                  std::string* message)
{
    if (folder.empty())
        AfxThrowInvalidArgException("no folder for the road-surface table");

    // For an unknown index the name is empty, so the path is the folder alone; it then serves only
    // in the message.
    const std::string path = AddTrailingBackslash(folder) + GetRTableClassName(index);
    RTableStatus result = RTableStatus::Loaded;
    Matrix table(kRTableRows, kRTableCols);   // zeros

    CTextReader file;
    if (!IsClass(index)) {
        result = RTableStatus::UnknownClass;
    } else if (!file.Open(path)) {
        result = RTableStatus::Missing;
    } else {
        std::string header;   // free text of any length, skipped whole
        ReadWholeLine(file, header, 256);
        if (!ReadValues(file, GetRTableQ0(index), table)) {
            result = RTableStatus::Malformed;
            // A partly read table would give plausible but wrong luminances.
            table = Matrix(kRTableRows, kRTableCols);
        }
    }

    if (status)
        *status = result;
    if (message)
        *message = result == RTableStatus::Loaded ? std::string()
                                                  : FormatResString(IDS_RTABLE_NOT_LOADED, path);
    return table;
}
