#pragma once
// What a print job of the program starts from: the printer setup that every
// job uses and leaves its choices in (printer, paper, orientation), and the
// page margins of the characteristic sheets. The application holds them and
// registers itself once the toolkit is up; the windows that print ask here,
// so that they need not know the application.

class wxPrintData;

struct PageMargins
{
    double left = 1.0;     // cm
    double top = 1.0;
    double right = 1.0;
    double bottom = 1.0;
};

class CPrintSettings
{
public:
    virtual ~CPrintSettings() = default;
    virtual wxPrintData& PrintData() = 0;
    virtual PageMargins SheetMargins() const = 0;
};

// The settings in use; null before the application registered them (and
// after it ended).
CPrintSettings* GetPrintSettings();
void SetPrintSettings(CPrintSettings* settings);
