#pragma once
// Beam edges of floodlights in the type-B system, the NEMA beam types that
// follow from their spread, and the floodlight figures.

#include <string>

// Edges along one line through the beam (degrees); both 0 when the line's
// peak stays below the threshold.
struct stBeamEdges
{
    double dLow = 0.0;    // left (horizontal line) or lower (vertical line)
    double dHigh = 0.0;   // right or upper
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

// NEMA type of a spread between two edges (degrees): the spread is made
// positive and cut to whole degrees; "NN", "N", "1".."7", "*" above 180.
std::string NemaType(double spread);
