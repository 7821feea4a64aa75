#pragma once
// IES LM-63 helpers besides the reader and writer members of CFotometria:
// the version lines, the luminous-opening shape rules, the issue-date text
// and the limits that tell a damaged file from a large one.

#include <ctime>
#include <string>

#include "model/Lampara.h"

class CFotometria;

// Counts beyond these are taken as a sign of a damaged file rather than
// allocated: a 0.01-degree grid over the whole circle has 36001 angles, and
// the table limit keeps a table well inside memory.
constexpr int kMaxIesAngles = 36001;
constexpr int kMaxIesTiltAngles = 36001;
constexpr int kMaxIesLamps = kMaxLamps;
constexpr double kMaxIesCells = 20.0e6;

// The first line of each flavour, FORMAT_IES to FORMAT_IES2002 in order.
extern const char* const kIesVersionLines[4];
// The first line of LM-63-2019 files. They are read with the rules of 2002
// (format id FORMAT_IES2002) and keep this line when written.
extern const char* const kIes2019VersionLine;

// Whether the second number of the ballast line is the ballast-lamp
// photometric factor, applied to the candela values: in the unversioned,
// 1991 and 1995 forms. In LM-63-2002 it is a reserved field, in LM-63-2019
// the file generation type (1.10001 and the like); it is kept, not applied.
bool IesAppliesBallastLampFactor(int format);

// Shape code 0..17 from the signs of the three dimensions as the file gives
// them; LM-63-2002 (format id 6) has rules of its own. Code 1: all three 0;
// code 0: a sign pattern that no rule names. The three become their
// absolute values.
int IesDimensionsToShape(double& width, double& length, double& height, int format);

// Gives the non-negative height, length and width the signs that `shape`
// stands for in the flavour `format`.
void IesShapeToDimensions(double& height, double& length, double& width, int format, int shape);

// Absolute photometry (a table in candela) as IES holds it: the luminaire
// flux integrated from the table becomes the lamp flux of `lamp` and the
// table is scaled to cd per 1000 lm of it, so that the writer gives the
// same candela back. A table without light keeps its values, counted per
// 1000 lm. The zonal-flux cache is filled anew from the scaled table.
void HoldAbsoluteAsIes(CFotometria& f, CLampara& lamp);

// The local date as "%A, %B %d, %Y" for the issue-date keyword; empty when
// formatting fails. Throws CInvalidArgException for a time that cannot be
// converted to a local date.
std::string FormatIssueDate(std::time_t time);
