#pragma once
// What the intensity table page shows and how an edit goes back into the
// photometry, without the grid control: row i is the C-plane (B-plane) of
// index i, column j the gamma (beta) angle of index j; the angles are the
// row and column labels. Values are shown per 1000 lm of lamp flux or
// multiplied by the lamp-flux factor F (total lamp flux / 1000).

#include <string>
#include <vector>

class CFotometria;

struct CellBlock
{
    int top = 0, left = 0, bottom = -1, right = -1;   // inclusive; empty when bottom < top
    bool Empty() const { return bottom < top || right < left; }
    bool Contains(int row, int col) const
    {
        return row >= top && row <= bottom && col >= left && col <= right;
    }
};

// The cells selected in a table: any number of blocks (a cell range, whole
// rows or columns picked by their labels), which need not touch.
struct CellSelection
{
    std::vector<CellBlock> blocks;

    bool Empty() const;
    bool Contains(int row, int col) const;
    // The smallest block holding every selected cell; empty without any.
    CellBlock Bounds() const;
};

class CIntensityTable
{
public:
    static constexpr int kBands = 6;
    // Background of each band as red, green, blue.
    static const unsigned char kBandColours[kBands][3];

    // Rebuilds from the photometry (null: an empty table). True when the
    // table's shape or any cell's colour band is not what it was before:
    // cells whose value stayed then look as they did.
    bool Fill(CFotometria* photometry, bool perKlm);
    // Follows a copy of the photometry that holds the same values (one read
    // back from an undo snapshot): what the table shows stays as it is.
    void Rebind(CFotometria* photometry) { m_pFotometria = photometry; }
    CFotometria* Photometry() const { return m_pFotometria; }
    bool PerKlm() const { return m_bPerKlm; }

    int Rows() const { return m_nRows; }
    int Cols() const { return m_nCols; }
    std::string CornerText() const;
    // The angles with one decimal, or as many as the angles of their list
    // need to read apart.
    std::string RowLabel(int row) const;
    std::string ColLabel(int col) const;
    // The stored value as shown, with one decimal (from ten million on, in
    // four significant digits); empty outside the table.
    std::string CellText(int row, int col) const;
    // The longest text of a value shown in significant digits (a huge one),
    // as of the last Fill; empty when the table has none.
    const std::string& WidestShortText() const { return m_strWidestShort; }
    // The colour band the cell was given at the last Fill (0 to 5).
    int Band(int row, int col) const;

    // Total lamp flux in klm.
    double LampFluxFactor() const;
    // With F = 0 a shown value cannot be turned back into a stored one:
    // only the per-klm view can be edited then.
    bool CanEdit() const;

    // A value typed into a cell: false (nothing stored) when the text is not
    // a number or the table cannot be edited. Sets the modified flag.
    bool SetCellText(int row, int col, const std::string& text);
    // Tab- and line-separated text from the clipboard, laid from (row, col)
    // on and cut at the table's edges; cells whose text is not a number keep
    // their value (a blank field quietly, any other counted in
    // `unreadable`). Returns the number of cells changed; `changed` gets
    // the smallest block that holds them.
    int Paste(int row, int col, const std::string& text, int* unreadable = nullptr,
              CellBlock* changed = nullptr);
    // Stores 0 in every cell of the block; returns the number of cells.
    int Clear(const CellBlock& block);
    // The values of the block with one decimal (in full, however large),
    // tab-separated, one line per row.
    std::string Copy(const CellBlock& block) const;

    // The text a number must have to be accepted: blanks around a decimal
    // number, its decimals after a point or the language's separator
    // (ScanDoubleField), nothing else.
    static bool ParseValue(const std::string& text, double& value);

private:
    // The colour band of every cell, from the extremes of the whole table.
    void FillBands();
    // The decimals of the row and of the column labels.
    void FillLabelDecimals();
    void FillWidestShortText();
    // A cell's value in full, with one decimal, as it is copied: the
    // shortened text of a huge value would paste back as another value.
    std::string ValueText(int row, int col) const;
    bool InRange(int row, int col) const;
    // The part of the block that lies inside the table.
    CellBlock Clip(const CellBlock& block) const;
    double Shown(double stored) const;
    bool Store(int row, int col, double shown);

    CFotometria* m_pFotometria = nullptr;
    bool m_bPerKlm = false;
    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<unsigned char> m_bands;   // row-major
    std::string m_strWidestShort;
    int m_nRowDecimals = 1;
    int m_nColDecimals = 1;
    // The angles the label decimals were found for.
    std::vector<double> m_vLabelledPlanes;
    std::vector<double> m_vLabelledAngles;
};
