#pragma once
// The models behind the header editors: one per format family, for a single
// photometry or for several at once. An editor reads its fields from the
// photometries (the first fills every field; each further one clears the
// fields on which it differs, and unticks their apply boxes), the dialog
// shows and edits the fields, Validate checks what OK would write, and
// WriteTo writes it into each photometry.
//
// An editor of several photometries writes a field only where its apply
// box is ticked; either editor writes only what the user changed (or, for
// several photometries, what they did not agree on), so OK without an edit
// leaves every photometry as it was.

#include <memory>
#include <string>
#include <vector>

#include "model/Lampara.h"
#include "workspace/FieldExchange.h"

class CFotometria;

class CHeaderEditor
{
public:
    virtual ~CHeaderEditor();

    // The format of the photometries (FORMAT_IES for every IES version).
    int Format() const { return m_nFormat; }
    bool IsMany() const { return m_bMany; }
    // The dialog layout and its help topic.
    int TemplateId() const;
    int HelpContext() const;

    std::vector<CHeaderField>& Fields() { return m_aFields; }
    const std::vector<CHeaderField>& Fields() const { return m_aFields; }
    // The field of a control (the first button of a radio group); null when
    // the editor has none.
    CHeaderField* Find(int control);
    const CHeaderField* Find(int control) const;
    // The field of an apply box; null when none.
    CHeaderField* FindBox(int box);

    // Fills the fields from the photometries, which share the editor's
    // format and have what CanEditHeader asks for.
    virtual void Load(const std::vector<const CFotometria*>& photometries) = 0;
    // Reads every field that OK writes; false with the first that fails.
    bool Validate(FieldError& error);
    // Writes the fields that OK writes (after a successful Validate). True
    // when the intensity table was relabelled (type B or C), so that its
    // pages must be drawn again.
    virtual bool WriteTo(CFotometria& photometry) const = 0;

protected:
    CHeaderEditor(int format, bool many);
    CHeaderField& Add(int control, FieldKind kind, int box);
    CHeaderField& F(int control);
    const CHeaderField& F(int control) const;
    bool W(int control) const { return F(control).WillWrite(); }
    // A field's value goes into a member (a length field in metres into
    // one in millimetres), when OK writes the field.
    void WriteText(int control, std::string& member) const;
    void WriteDouble(int control, double& member) const;
    void WriteMillimetres(int control, int& member) const;
    // A further photometry: a field whose box is still ticked and whose
    // value differs is cleared and unticked.
    void Compare(int control, bool same, int indexShown = -1);
    // Checks beyond the single fields.
    virtual bool ValidateMore(FieldError& error);

    std::vector<CHeaderField> m_aFields;

private:
    int m_nFormat;
    bool m_bMany;
};

// Whether the format has a header editor.
bool HasHeaderEditor(int format);
// Whether the photometry has every header line and lamp set that the editor
// of its format reads.
bool CanEditHeader(const CFotometria& photometry);
// The editor of the format's family; null for a format without one.
std::unique_ptr<CHeaderEditor> MakeHeaderEditor(int format, bool many);

// Whole millimetres of a length in metres (x 1000 + 0.5, truncated).
int MetresToMillimetres(double metres);
// Lengths in metres that fit a millimetre field.
constexpr double kMaxMetres = 2.0e6;

// ---- CIBSE TM14
class CTM14HeaderEditor : public CHeaderEditor
{
public:
    explicit CTM14HeaderEditor(bool many);
    void Load(const std::vector<const CFotometria*>& photometries) override;
    bool WriteTo(CFotometria& photometry) const override;

    // Luminous-area length, width and height (mm) of a box whose projected
    // areas (m2) are B from below and E and S from the sides. Only areas all
    // above 0 give a box; otherwise, and when a side would not fit a
    // millimetre field, the dimensions are 0 and the result is false.
    static bool AreaDimensions(double B, double E, double S, int& length, int& width, int& height);

protected:
    bool ValidateMore(FieldError& error) override;
};

// ---- EULUMDAT
class CLdtHeaderEditor : public CHeaderEditor
{
public:
    explicit CLdtHeaderEditor(bool many);
    void Load(const std::vector<const CFotometria*>& photometries) override;
    bool WriteTo(CFotometria& photometry) const override;

    // The direct ratios shown: 10 values, or none when the photometries of
    // a many-photometry editor differ in them.
    const std::vector<double>& DirectRatios() const { return m_aRatios; }
    // Room index of column c of the direct ratios.
    static double RoomIndex(int c);

    // The lamp sets edited in the grid (the editor's own copies).
    int LampCount() const { return static_cast<int>(m_aLamps.size()); }
    // Whether the grid shows the lamp sets: always for one photometry; for
    // several, while the lamp sets' apply box is ticked.
    bool LampRowsShown() const;
    // Text of a cell: column 0 count, 1 type, 2 flux, 3 colour, 4 colour
    // rendering, 5 input watts.
    std::string LampCell(int row, int col) const;
    // Takes the text typed into a cell and returns what the cell shows
    // then; ticks the lamp sets' apply box.
    std::string EditLampCell(int row, int col, const std::string& text);
    static constexpr int kLampColumns = 6;

private:
    std::vector<double> m_aRatios;
    CLampArray m_aLamps;
};

// ---- IES
// One keyword line of the merged IES headers.
struct CKeywordRecord
{
    bool apply = true;        // write it into every photometry
    bool seen = false;        // found in the photometry being merged
    bool agreed = true;       // every photometry had the same value
    std::string keyword;      // with its brackets, e.g. "[MORE]"
    std::string value;
    std::string shownValue;   // the value the editor opened with

    // OK writes it: ticked, and changed by the user or not agreed on.
    bool WillWrite() const { return apply && (!agreed || value != shownValue); }
};

class CIesHeaderEditor : public CHeaderEditor
{
public:
    explicit CIesHeaderEditor(bool many);
    void Load(const std::vector<const CFotometria*>& photometries) override;
    bool WriteTo(CFotometria& photometry) const override;

    // Many photometries: the keyword records of the grid, and the title of
    // its keyword column (the first photometry's first line).
    std::vector<CKeywordRecord>& Records() { return m_aRecords; }
    const std::string& KeywordTitle() const { return m_strTitle; }
    // A value typed into the grid: trimmed, on one line, ticked. Returns
    // what the cell shows then.
    std::string EditRecordValue(int row, const std::string& text);
    void TickRecord(int row, bool ticked);

    // The header lines that a header text gives: cut at its line breaks,
    // trimmed, blank lines dropped, "[_USER] " put before every line below
    // the first that does not begin with '['.
    static std::vector<std::string> HeaderLinesFromText(const std::string& text);

protected:
    bool ValidateMore(FieldError& error) override;

private:
    void MergeRecords(const CFotometria& photometry);
    std::vector<CKeywordRecord> m_aRecords;
    std::string m_strTitle;
};

// ---- PHILLUM
class CPhlHeaderEditor : public CHeaderEditor
{
public:
    explicit CPhlHeaderEditor(bool many);
    void Load(const std::vector<const CFotometria*>& photometries) override;
    bool WriteTo(CFotometria& photometry) const override;

    // The key lines edited as texts, in the order a header is written.
    struct KeyField
    {
        const char* key;
        int control;
        int box;
        std::size_t maxLength;
    };
    static const std::vector<KeyField>& KeyFields();

    // Dimension fields of a shape group (luminaire 1000, luminous area
    // 1004) by the button chosen: how many of its three edits show, and the
    // caption string of each. -1 when nothing is chosen.
    static int ShownDimensions(int index);
    static int DimensionCaption(int index, int slot);

    // Sets (or, with an empty value, removes) the first line of `key`,
    // keeping every other line in its place.
    static void SetKeyInPlace(CFotometria& photometry, const std::string& key,
                              const std::string& value);
};
