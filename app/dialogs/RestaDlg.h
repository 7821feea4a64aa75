#pragma once
// The subtraction dialog: the photometry to subtract from and the one
// subtracted, each picked from every open photometry whatever is checked.

#include <vector>

#include "widgets/OstelDlg.h"

class CExComboBox;

class CRestaDlg : public COstelDlg
{
public:
    explicit CRestaDlg(wxWindow* parent = nullptr);

    void ShowHelp() override;

    // After OK: the ids of the photometries chosen, A minus B.
    int m_nFirst = 0;
    int m_nSecond = 0;

    CExComboBox* FirstList() const { return m_cbFirst; }
    CExComboBox* SecondList() const { return m_cbSecond; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    CExComboBox* m_cbFirst = nullptr;    // 1023
    CExComboBox* m_cbSecond = nullptr;   // 1024
    // The id of each entry: an entry's place says nothing once the
    // workspace has changed.
    std::vector<int> m_ids;
};
