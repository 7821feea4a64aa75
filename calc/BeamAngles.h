#pragma once
// Beam edges of floodlights in the type-B system, the NEMA beam types that
// follow from their spread, and the floodlight figures.

#include <string>

// Edges along one line through the beam (degrees); both 0 when the line's
// peak stays below the threshold. An edge may lie beyond +-180 (H) or
// +-90 (V) where the beam reaches round the back or past a pole; no edge
// lies more than half a turn from the line's peak.
struct stBeamEdges
{
    double dLow = 0.0;    // left (horizontal line) or lower (vertical line)
    double dHigh = 0.0;   // right or upper
    // False when the line nowhere falls to the threshold: the beam has no
    // edges, and the values are the peak's angle -+ 180.
    bool bBounded = true;
};

// The figures of the floodlight sheet.
struct stFloodlightFigures
{
    std::string strHorizontal50;   // "%5.1lf x %5.1lf", left edge first
    std::string strVertical50;     // lower edge first
    // Horizontal type, " X ", vertical type (from the 10 % edges). Without
    // light in the table the texts are "-".
    std::string strNema;
    std::string strDownwardLOR;    // "%5.1lf %%"
    std::string strUpwardLOR;
    std::string strTotalLOR;

    double dMaxIntensity = 0.0;    // cd/klm, at the type-B direction below
    double dMaxH = 0.0;
    double dMaxV = 0.0;
    stBeamEdges horizontal50;      // along V = 0
    stBeamEdges vertical50;        // along H = dMaxH
    stBeamEdges horizontal10;      // field angle edges, along the same lines
    stBeamEdges vertical10;
    std::string strNemaVertical;
    std::string strNemaHorizontal;
};

// NEMA type of a spread between two edges (degrees), by the spread made
// positive: "NN" up to 4, "N" up to 10, "1" up to 18, ..., "7" up to 180,
// "*" above.
std::string NemaType(double spread);
