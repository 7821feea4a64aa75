#pragma once
// The fields of the header editors between a photometry and the controls of
// a dialog: how each value is shown as text or as a selection, how what the
// user typed is read back and checked, and which fields OK writes. The
// dialogs only copy texts and selections in and out; everything else is
// here, so that it is tested without a display.
//
// A field remembers what it showed when the editor opened. OK writes a field
// only when its control no longer shows that (or, in an editor of several
// photometries, when the photometries did not agree on it and its apply box
// is ticked): a field the user did not touch never rounds or reformats the
// value that the photometry holds.

#include <cstddef>
#include <string>

enum class FieldKind
{
    Text,
    Int,        // "%d": a sign and digits; text after them is ignored
    Unsigned,   // "%u", without a leading '-'
    Double,     // a number, shown with 15 significant digits
    Radio,      // the index of the button chosen in a group; -1 for none
    Choice,     // the index of the item chosen in a combo box; -1 for none
    List,       // a grid edited through the editor (lamp sets); no text of its own
};

// Why OK was refused: the control to give the focus, the message's string
// and the text that takes the place of its "%1".
struct FieldError
{
    int control = 0;
    unsigned prompt = 0;
    std::string arg;
};

// ---- reading and showing numbers
// Every number the user types is read by these: a decimal number takes the
// point and the decimal separator of the interface's language (the pack's
// string IDS_DECIMAL_SEPARATOR), and a text that does not read is refused
// with IDP_PARSE_REAL, whose wording names the separators taken.

// The decimal separator of the interface's language when it is not the
// point; 0 when the language writes decimals with a point.
char TypedDecimalSeparator();
// "%d" as scanf reads it: blanks, an optional sign, digits; what follows the
// digits is ignored, except more of a number (digits after a decimal
// separator or a comma), which is refused rather than cut off. False
// without digits or outside int.
bool ScanIntField(const std::string& text, int& value);
// "%u" as scanf reads it, except that a leading '-' is refused instead of
// wrapping round, and more of a number as for ScanIntField. False without
// digits or above `max`.
bool ScanUnsignedField(const std::string& text, unsigned long long max, unsigned long long& value);
// A number and nothing around it but blanks, its decimals after a point or
// after the language's separator (not both kinds, and one of them at
// most); never infinite or NaN.
bool ScanDoubleField(const std::string& text, double& value);
// 15 significant digits, '.' as the decimal point whatever the locale.
std::string FormatDoubleField(double value);
// Each run of CR and LF becomes one blank: a line break typed or pasted into
// a value must not split the line it is written to.
std::string OneLine(const std::string& text);
// CR LF and a lone CR become LF, as the line breaks kept inside a value.
std::string LineFeedsOnly(const std::string& text);

class CHeaderField
{
public:
    CHeaderField(int control, FieldKind kind, int box);

    // ---- what the field is (set once by its editor)
    int control;                 // the edit, the combo box or the first radio button
    FieldKind kind;
    int box;                     // its apply box; 0 for none
    int choices = 0;             // buttons of a radio group, items of a combo box
    std::size_t maxLength = 0;   // most characters of a text; 0 for no limit
    bool multiLine = false;      // a text whose line breaks are kept
    bool tickedByEdit = true;    // an edit of the control ticks its box
    // A number outside [minValue, maxValue] is refused with `rangePrompt`
    // (its "%1" replaced by `rangeArg`); no limit unless `limited`.
    bool limited = false;
    double minValue = 0;
    double maxValue = 0;
    unsigned rangePrompt = 0;
    std::string rangeArg;
    CHeaderField& Limit(double lo, double hi, unsigned prompt, std::string arg = std::string());

    // ---- what the control shows (the dialog copies these in and out)
    std::string text;
    int index = -1;
    bool apply = true;           // the apply box is ticked
    bool edited = false;         // List: changed by the user

    // ---- showing a value: also remembered as what the editor opened with
    void ShowText(const std::string& value);
    void ShowInt(long long value);
    void ShowDouble(double value);
    void ShowIndex(int value);
    // The photometries do not agree: the control shows nothing (a radio
    // group `indexShown`) and the box is not ticked.
    void Differs(int indexShown = -1);
    bool Agreed() const { return m_bAgreed; }

    // The user changed the control's text or selection.
    void Edit();

    // The control no longer shows what the editor opened with.
    bool Changed() const;
    // OK writes the field: its box is ticked, and either the user changed it
    // or the photometries did not agree on it. A group or combo box with
    // nothing chosen is never written.
    bool WillWrite() const;

    // Whether the text reads as the kind says; false, with the message, when
    // it does not.
    bool Validate(FieldError& error) const;
    // The value the text holds (0 when it does not read).
    int IntValue() const;
    unsigned long long UnsignedValue() const;
    double DoubleValue() const;
    // The text as written into a photometry: on one line unless multiLine,
    // whose line breaks are kept as line feeds.
    std::string TextValue() const;

private:
    std::string m_strShown;
    int m_nShownIndex = -1;
    bool m_bAgreed = true;
};
