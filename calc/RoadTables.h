#pragma once
// Road-surface reflection tables (r-tables): the reduced luminance
// coefficients r x 10000 of one road surface class over tan gamma and beta,
// read from a text file that ships beside the program and normalised by the
// class's average luminance coefficient Q0.
//
// File layout: one header line of free text, then 29 x 20 numbers separated
// by white space; group k (tan gamma axis) holds the 20 values of the beta
// axis in order.

#include <string>

#include "model/Array.h"

constexpr int kRTableClassCount = 14;
constexpr int kRTableRows = 29;   // tan gamma
constexpr int kRTableCols = 20;   // beta

// The fixed axes of every table.
extern const double kRTableTanGamma[kRTableRows];   // 0..2 step 0.25, 2.5..12 step 0.5
extern const double kRTableBeta[kRTableCols];       // degrees, 0..180

// The class the workspace starts with ("C2").
constexpr int kDefaultRoadClass = 9;
// Shown when a table cannot be loaded.
constexpr unsigned IDS_RTABLE_NOT_LOADED = 65106;

// Class name, which is also the table's file name: "R1".."R4", "N1".."N4",
// "C1", "C2", "W1".."W4" for 0..13; empty for any other index.
std::string GetRTableClassName(int index);
// Q0 of the class; 0.07 for an index outside 0..13.
double GetRTableQ0(int index);

enum class RTableStatus
{
    Loaded,
    UnknownClass,   // index outside 0..13: no file was looked for
    Missing,        // the file cannot be opened
    Malformed,      // fewer or more than 29 x 20 numbers, or one that is not a number
};

// The middle node of the three-point interpolation along an axis: the
// largest index k with x > axis[k] (0 when none), kept within 1..count-2
// so that nodes k - 1, k and k + 1 exist.
int FindRTableNode(const double* axis, int count, double x);
// The table's value at (tan gamma, beta) by three-point Lagrange
// interpolation along beta, then along tan gamma. Throws CUserException for
// a table smaller than 29 x 20.
double InterpolateRTable(const Matrix& table, double tanGamma, double beta);

// Reads the table of class `index` from `folder` into a 29 x 20 matrix, each
// value divided by the class's Q0. A table that cannot be loaded gives a
// matrix of zeros (so luminances come out 0 rather than failing), `status`
// says why and `message` holds the text to show (string 65106, with "%1"
// replaced by the file's path when the text has it); `message` is empty
// when the table loaded. An empty folder is a caller error
// (CInvalidArgException).
Matrix LoadRTable(const std::string& folder, int index, RTableStatus* status = nullptr,
                  std::string* message = nullptr);
