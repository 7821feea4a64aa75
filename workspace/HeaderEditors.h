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

#include "model/Dimensions.h"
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
    // format and have what CanEditHeader asks for, and stay while the
    // editor is in use.
    void Load(const std::vector<const CFotometria*>& photometries);
    // Reads every field that OK writes, then checks what it would write
    // into each photometry loaded (CheckFor); false with the first that
    // fails.
    bool Validate(FieldError& error);
    // What OK would write into this photometry is refused: a value that
    // holds for one photometry may not for another (counts that follow its
    // table, areas that its own others complete).
    virtual bool CheckFor(const CFotometria& photometry, FieldError& error) const;
    // Writes the fields that OK writes (after a successful Validate), then
    // takes the identification fields from the header anew, so that the
    // luminaire and lamp names on every page and sheet follow the edit.
    // True when the intensity table was relabelled (type B or C), so that
    // its pages must be drawn again.
    bool WriteTo(CFotometria& photometry) const;

protected:
    CHeaderEditor(int format, bool many);
    // The format's own part of WriteTo.
    virtual bool WriteFields(CFotometria& photometry) const = 0;
    virtual void LoadFields(const std::vector<const CFotometria*>& photometries) = 0;
    CHeaderField& Add(int control, FieldKind kind, int box);
    // A dimension of the luminaire or its luminous area, in metres or in
    // whole millimetres, refused beyond the largest luminaire.
    CHeaderField& AddMetres(int control, int box);
    CHeaderField& AddMillimetres(int control, int box);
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
    std::vector<const CFotometria*> m_aLoaded;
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
// The largest dimension (kMaxLuminaireDimension, model/Dimensions.h) in
// metres, as most editors show dimensions.
constexpr double kMaxMetres = kMaxLuminaireDimension / 1000.0;

// ---- CIBSE TM14
class CTM14HeaderEditor : public CHeaderEditor
{
public:
    explicit CTM14HeaderEditor(bool many);
    bool WriteFields(CFotometria& photometry) const override;
    bool CheckFor(const CFotometria& photometry, FieldError& error) const override;

    // The projected luminous areas B (from below), E and S (m2) that the
    // luminous-area box is built from; `typed` marks those the user
    // entered, the others are the photometry's own.
    struct AreaInput
    {
        double area[3] = {0, 0, 0};
        bool typed[3] = {false, false, false};
    };
    enum class AreaFit { Ok, NoOpening, TooLarge };
    // Luminous-area length, width and height (mm) that give the areas: a
    // box when all three are above 0; when one alone is, a flat opening of
    // that area (height, width or length 0) in the proportions of the
    // photometry's own opening (`own` length, width, height; a square when
    // it has none). An area typed above 0 is never given up: two typed
    // above 0 with the third 0 describe no opening. Without a typed area
    // above 0 an area of 0 gives no opening at all (every dimension 0). A
    // side beyond kMaxLuminaireDimension is refused. Dimensions are set only when
    // the result is Ok.
    static AreaFit AreaDimensions(const AreaInput& input, const int own[3], int& length,
                                  int& width, int& height);

protected:
    void LoadFields(const std::vector<const CFotometria*>& photometries) override;

private:
    AreaInput AreasFor(const CFotometria& photometry) const;
};

// ---- EULUMDAT
class CLdtHeaderEditor : public CHeaderEditor
{
public:
    explicit CLdtHeaderEditor(bool many);
    // Another symmetry indicator takes the table onto the planes it needs,
    // keeping its light (ChangeSymmetry, workspace/TableOps.h).
    bool WriteFields(CFotometria& photometry) const override;
    // Ng and Mc are not free: they must be the counts the table (with the
    // symmetry chosen) gives.
    bool CheckFor(const CFotometria& photometry, FieldError& error) const override;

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
    // Whether a cell takes the text: the count a whole number, flux and
    // watts a number (ScanIntField, ScanDoubleField); false with the message.
    bool CheckLampCell(int col, const std::string& text, FieldError& error) const;
    // Takes the text typed into a cell and returns what the cell shows
    // then; ticks the lamp sets' apply box. A text the cell does not take
    // changes nothing.
    std::string EditLampCell(int row, int col, const std::string& text);
    static constexpr int kLampColumns = 6;

protected:
    void LoadFields(const std::vector<const CFotometria*>& photometries) override;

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
    // Width, length and height are the luminous opening as the file holds
    // it (the luminous-area sizes signed by the shape).
    // The file's candela values stay what they were whatever the lamp
    // count and lumens per lamp become: the table (per 1000 lm) takes the
    // new lamp scale. The photometric type relabels the table as the file
    // will (type C, or B for B and A).
    bool WriteFields(CFotometria& photometry) const override;
    // Refused when the candela values kept would leave the numbers a
    // table can hold.
    bool CheckFor(const CFotometria& photometry, FieldError& error) const override;

    // Many photometries: the keyword records of the grid, and the title of
    // its keyword column (the first photometry's first line).
    std::vector<CKeywordRecord>& Records() { return m_aRecords; }
    const std::string& KeywordTitle() const { return m_strTitle; }
    // A value typed into the grid: trimmed, on one line, ticked. Returns
    // what the cell shows then.
    std::string EditRecordValue(int row, const std::string& text);
    void TickRecord(int row, bool ticked);

    // The header lines that a header text gives: cut at its line breaks;
    // a line found again, in order, among the `untouched` lines (those the
    // text was made from) stays as it is, byte for byte; every other line is
    // trimmed, dropped when blank, and given "[_USER] " in front when it is
    // below the first and does not begin with '['.
    static std::vector<std::string> HeaderLinesFromText(
        const std::string& text, const std::vector<std::string>& untouched = {});

protected:
    void LoadFields(const std::vector<const CFotometria*>& photometries) override;
    bool ValidateMore(FieldError& error) override;

private:
    void MergeRecords(const CFotometria& photometry);
    // The lamp count and flux of lamp set 1 as OK writes them.
    void SetLamps(CLampara& lamp) const;
    void WriteOpening(CFotometria& photometry) const;
    std::vector<CKeywordRecord> m_aRecords;
    std::string m_strTitle;
    std::vector<std::string> m_aShownHeader;   // one photometry: the lines of its header text
};

// ---- PHILLUM
// The free texts (TXTS, TXTF) show without the double quotes the file keeps
// them in, the long one with its line breaks; OK puts the quotes back once.
class CPhlHeaderEditor : public CHeaderEditor
{
public:
    explicit CPhlHeaderEditor(bool many);
    bool WriteFields(CFotometria& photometry) const override;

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

protected:
    void LoadFields(const std::vector<const CFotometria*>& photometries) override;
    // A line of the long free text may not end with a double quote, which
    // would end the text when the file is read.
    bool ValidateMore(FieldError& error) override;
};
