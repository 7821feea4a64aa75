#pragma once
// One photometric data set of one luminaire: the header of its file, the
// luminaire and luminous-area geometry, its lamp sets, the intensity table
// over C-planes and gamma angles, the IES tilt data and the values derived
// after reading.
//
// Operations are declared here by area; each area is defined in its own
// source file (named beside it), in model/ for the record and the formats
// and in calc/ for what is computed from the data.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Array.h"
#include "model/FotometWnd.h"
#include "model/Lampara.h"
#include "platform/Archive.h"
#include "platform/Object.h"

class CTextReader;
class CTextWriter;
class CDrawSink;

enum FormatId
{
    FORMAT_OSTELUX = 0,   // read only
    FORMAT_TM14 = 1,
    FORMAT_EULUMDAT = 2,
    FORMAT_IES = 3,       // IES with none of the three version lines
    FORMAT_IES91 = 4,
    FORMAT_IES95 = 5,
    FORMAT_IES2002 = 6,
    FORMAT_PHILLUM = 10,
};

inline bool IsIesFormat(int format) { return format >= FORMAT_IES && format <= FORMAT_IES2002; }

// The largest intensity a table holds. The integrals over the sphere (flux,
// zone lumens) add up to about 13 times the largest value, so a larger one
// is refused by every reader, and no command makes one.
constexpr double kLargestIntensity = std::numeric_limits<double>::max() / 16;

// TM-15 zone lumens of a photometry.
struct stZoneLumens;
// Records of the classifications, utilisation factors and UGR table
// (calc/RoadClass.h, calc/BeamAngles.h, calc/Utilisation.h, calc/Ugr.h).
struct stRoadFigures;
struct stBeamEdges;
struct stFloodlightFigures;
struct stInteriorFigures;
struct stUtilisationTables;
struct stUgrTable;
struct stCalcSettings;
class CModelo;
struct CReadFigures;

class CFotometria;

// The flux-balance flag of a photometry (m_bFluxBalanced): whether the
// downward flux is evenly spread over the eight 45-degree C sectors. Every
// read ends by setting it from the table just read, but the test takes as
// long as reading a small file and few uses ever ask for it: so a read
// leaves the table it was set from (shared, not copied) and the verdict is
// worked out from that table when the flag is first asked for, once for
// the photometry and its copies. Edits of the table after the read leave
// the flag as they would leave one set at once.
class CFluxBalanceFlag
{
public:
    CFluxBalanceFlag() = default;
    CFluxBalanceFlag(bool value) : m_bValue(value) {}
    CFluxBalanceFlag& operator=(bool value);
    // Sets the flag to the verdict of IsFluxBalanced on `f` as it now
    // stands; worked out when first asked for.
    void SetFromTable(const CFotometria& f);
    operator bool() const;

private:
    struct Table;   // what the intensity lookup reads of a photometry
    mutable std::shared_ptr<const Table> m_pTable;   // the verdict still to work out
    mutable bool m_bValue = false;
};

class CFotometria : public CObject
{
    ORV_DECLARE_SERIAL(CFotometria)
public:
    CFotometria();
    // Takes every member but the schema and the window: containers share
    // storage (copy on write), lamp sets are deep-copied, the id is copied
    // (the workspace gives a copy an id and a window of its own).
    CFotometria(const CFotometria& other);
    CFotometria& operator=(const CFotometria&) = delete;
    // Closes and deletes the owned window; the lamp sets go with the array.
    ~CFotometria() override;

    // ---- archive record (model/FotometriaArchive.cpp)
    // Every data member but the schema, the window and the read status;
    // from schema 3 this includes the values derived after reading (the
    // absolute and flux-balance flags, the zonal-flux cache), so that undo
    // gives back the same figures. Loading is meant for a new object (the
    // serial factory's): it replaces the lamp sets and leaves m_pDlg null.
    void Serialize(CArchive& ar) override;

    // ---- loading, detection and the OSTELUX reader (model/FotometriaLoad.cpp)
    // Sets the folder and reads m_strFolder + m_strFileName (an empty folder
    // is the current one); the format comes from the extension and the first
    // lines. Every member the file fills starts from its default. False when
    // the file cannot be opened, is larger than any photometric file, or is
    // not a sound photometric file; *pError then says why, as "FORMAT: line
    // N: reason" for a damaged file. Every figure of a loaded photometry is
    // finite.
    bool Load(const std::string& folder, std::string* pError = nullptr);
    // The same detection and reading over bytes already in memory, as they
    // would lie in a file named `fileName` (which becomes m_strFileName).
    bool LoadFromBytes(const std::string& fileName, std::string_view bytes,
                       std::string* pError = nullptr);
    // OSTELUX: the seven header lines are already in m_saHeader.
    bool ReadOstelux(CTextReader& file);

    // ---- saving (model/FotometriaSave.cpp)
    // Writes the photometry in its own format to m_strFolder + m_strFileName
    // (an empty folder is the current one); the file is replaced only once
    // the whole text is on disk. False, with the photometry still modified
    // and the old file untouched, for a format that is only read, a missing
    // header line or lamp set, a value that is not a finite number, a table
    // that no file of the format holds (no planes or angles, EULUMDAT
    // counts that do not follow it), a text that would not read back as the
    // same table (it is read before anything is written: values beyond
    // kLargestIntensity, angles out of order, counts the reader refuses), or
    // a write error; *pError then says why.
    bool Save(std::string* pError = nullptr);
    // The first figure besides the intensities that is not a finite number
    // (no reader takes such a value, and no file may hold one), named as
    // messages name it: "the multiplier", "C angle 2 of 5"; empty when
    // every one is finite.
    std::string FirstNonFiniteFigure() const;

    // ---- EULUMDAT reader and writer (model/FormatEulumdat.cpp)
    // Reads from the start of the file; a damaged file throws
    // CFileFormatException with the line and the item.
    bool ReadEulumdat(CTextReader& file);
    // Appends the file's text; needs six header lines (checked by Save).
    bool WriteEulumdat(CTextWriter& file);

    // ---- CIBSE TM14 reader and writer (model/FormatTM14.cpp)
    // Reads on from line 8 (the detection has read lines 1 to 7 into the
    // header). A damaged file (a number missing or not a number, a count out
    // of range) throws CUserException saying where, which Load reports as a
    // failed read.
    bool ReadTM14(CTextReader& file);
    // Appends the photometry as a TM14 file; needs eight header lines and a
    // lamp set.
    bool WriteTM14(CTextWriter& file);

    // ---- IES LM-63 reader, writer and keyword helpers (model/FormatIes.cpp)
    // Reads an IES LM-63 file from its first line ("IES:LM-63-2019" with
    // the rules of 2002, as FORMAT_IES2002). A damaged file (a required
    // number missing or not a number, a count out of range, a value beyond
    // range) throws CFileFormatException naming the item.
    bool ReadIes(CTextReader& file);
    // Appends the photometry in the IES flavour of m_nFormat.
    bool WriteIes(CTextWriter& file);
    // The first header line with `keyword` (any case) becomes the keyword
    // immediately followed by the trimmed value; only when `changed`.
    void ReplaceIesKeyword(bool changed, const std::string& keyword, const std::string& value);
    // Sets the n-th "[MORE]" line after the keyword's line, inserting one
    // when the run of "[MORE]" lines is shorter; only when `changed`.
    void SetIesMoreLine(bool changed, const std::string& keyword, int n, const std::string& value);

    // ---- PHILLUM reader, writer and key helpers (model/FormatPhillum.cpp)
    // Reads a PHILLUM file from its first line. A damaged file throws
    // CFileFormatException saying which key went wrong (Load reports a
    // failed read with the line).
    bool ReadPhillum(CTextReader& file);
    // Appends the photometry as a PHILLUM file; needs a lamp set.
    bool WritePhillum(CTextWriter& file);
    // Writes the first header line whose key is `key` (any case); false
    // when there is none.
    bool WritePhillumHeaderKey(const std::string& key, CTextWriter& file) const;
    // Value of the first header line whose key is `key` (any case).
    std::string GetPhillumKey(const std::string& key, bool& found) const;
    // Appends "KEY=value" unless the value is blank; the values of TXT keys
    // are put in double quotes unless they already are.
    void AddPhillumKey(const std::string& key, const std::string& value);
    // Replaces (or appends) the key's line; only when `changed`.
    void SetPhillumKey(bool changed, const std::string& key, const std::string& value);

    // ---- format conversions (model/Conversions.cpp)
    // Rewrite the format-specific parts (header layout, derived figures)
    // so that the target's writer produces a file that reads back with the
    // same intensities. True when done; a photometry without the lamp set or
    // header line the conversion needs throws CInvalidArgException. EULUMDAT
    // holds type-C tables only: a type-B table is taken onto a type-C grid
    // (ResampleToTypeC, model/Conversions.h).
    bool ConvertToTM14();
    bool ConvertToEulumdat();
    // `target` is FORMAT_IES .. FORMAT_IES2002; the caller stores it in
    // m_nFormat afterwards.
    bool ConvertToIes(int target);
    bool ConvertToPhillum();

    // ---- intensity lookup (calc/Intensity.cpp)
    // Intensity in cd/klm of the direction given both as type-B angles (H, V)
    // and as (C, gamma); the table's own system decides which pair is read.
    // The direction is folded into the stored part of the table; directions
    // outside it give 0 (so does a table without planes or angles). A table
    // of planes from 0 that stops short of 360 continues to plane 0 past its
    // last plane. Never negative.
    double GetIntensity(double H, double V, double C, double gamma) const;
    // The same for callers that think in (C, gamma) only.
    double GetIntensityC(double C, double gamma) const;
    // Extents (x = I sin angle, y = I cos angle) of the polar curves of the
    // planes C 0, C 90 and C, of one plane added to given extents, and of
    // the cone at gamma.
    void GetPlaneCurveExtents(double C, double& xMin, double& xMax, double& yMin, double& yMax) const;
    void AddPlaneCurveExtents(double C, double& xMin, double& xMax, double& yMin, double& yMax) const;
    void GetConeCurveExtents(double gamma, double& xMin, double& xMax, double& yMin, double& yMax) const;

    // ---- resampled grids and type-B access (calc/Grids.cpp)
    // 37 x 19 intensities: rows C 270, 275, ..., 355, 0, ..., 90; columns
    // gamma 0, 5, ..., 90. Fills grid and returns it.
    const Matrix& GetIntensityGridC(Matrix& grid) const;
    // 33 x 33 intensities: rows H 80 down to -80, columns V -80 to 80.
    const Matrix& GetIntensityGridB(Matrix& grid) const;
    // Intensity at the type-B direction (H, V), whatever the table's system.
    double GetIntensityB(double H, double V) const;
    // Largest value of the table (first occurrence) and its direction as
    // type-B angles; 0 at (0, 0) when no value is positive.
    double GetMaxIntensityB(double& H, double& V) const;

    // ---- zonal flux, flux code and direct ratios (calc/ZonalFlux.cpp)
    // The zonal flux as integrated from the table, lm per 1000 lm: cones
    // 41.4, 60 and 75.5 degrees, downward, upward. Fills the cache when it is
    // empty (and sets m_dFlux).
    ColumnVector IntegrateZonalFlux();
    // The same with every figure scaled down alike when downward and upward
    // flux exceed 1000, so that they sum to 1000 and the cones keep their
    // shares of the downward flux; sets m_dFlux to their sum.
    ColumnVector GetZonalFlux();
    // EULUMDAT direct ratios (fractions) for the ten standard room indices;
    // all zeros without downward flux.
    RowVector GetDirectRatios();

    // ---- header fields, counts, extremes, lamp flux, titles (calc/HeaderFields.cpp)
    // Identification fields (reference, luminaire, manufacturer, first lamp
    // type) from the header lines of the format; a line the file lacks
    // counts as empty. The readers run it, and so does every header edit,
    // so that the fields say what the header says.
    void ExtractHeaderFields();
    // m_nItyp and m_dMc from m_nIsym, m_dNg from the gamma angles; Dc, Dg 0.
    void UpdateEulumdatCounts();
    // Largest / smallest table value, first in plane-major order; an empty
    // table gives 0 with indices -1, -1.
    double GetMaxIntensity(int& row, int& col) const;
    double GetMinIntensity(int& row, int& col) const;
    // Largest value (0 when none is positive) and its type-C direction.
    double GetMaxIntensityDirection(double& C, double& gamma) const;
    // Some value of the table is positive: without light, the classes,
    // angles and ratings computed from the table are not available.
    bool EmitsLight() const;
    // Lamp flux per lamp in klm; kNotAvailable when no lamp is counted.
    double GetMeanLampFlux() const;
    // "n x label" of every lamp set, joined by " + ".
    std::string GetLampListText() const;
    // "luminaire - " and the lamp list.
    std::string GetTitleText() const;

    // ---- TM-15 zone lumens and ratings (calc/ZoneLumens.cpp)
    // Flux in C c1..c2, gamma g1..g2 over 1.25-degree cells (table units x sr).
    double GetZoneFlux(double c1, double c2, double g1, double g2) const;
    // Each 45-degree C sector's downward flux within 10 % of their mean.
    bool IsFluxBalanced() const;
    // Fills `zone` and sets `rating` ("B%d - U%d - G%d"); lampLumens 0 takes
    // them from the lamp sets (1000 when those carry none).
    void GetLCSZoneLumens(bool balanced, std::string& rating, double lampLumens,
                          stZoneLumens& zone) const;

    // ---- luminous areas, symmetry code and other operations (calc/PhotometryOps.cpp)
    // Projected luminous areas in m2: B from below, E and S vertical; false
    // (all 0) when the format or shape has no rule.
    bool GetLuminousAreas(double& B, double& E, double& S) const;
    // m_nIsym from the C-plane angles, then m_nItyp and m_dMc.
    void DeriveSymmetry();
    // One interpolated plane at C angle x; an angle already present (within
    // 1e-6) is not inserted twice.
    void InsertCPlane(double x);
    // Largest value with its type-C direction; raises the upper and lower
    // half maxima passed in.
    double GetMaxIntensityBHalves(double& C, double& gamma, double& upperMax,
                                  double& lowerMax) const;
    // The table reaches above the horizontal.
    bool HasUpwardLight() const;
    // Empties the zonal-flux cache so that the next use integrates again.
    void ResetZonalFlux();

    // ---- classifications, utilisation, UGR, solid (calc/, files of their own)

    // -- road classification (calc/RoadClass.cpp; records in calc/RoadClass.h)
    // Throw, spread, control, cut-off class and light output ratios.
    stRoadFigures GetRoadFigures();
    // False (sli untouched) without luminous area at 76 degrees or lamp flux.
    bool GetSpecificLuminaireIndex(double& sli) const;
    // Widest transverse angle (degrees) of the isocandela line at `level`
    // over the quarter C 270..90, gamma 0..90; 90 when there is none.
    double GetSpreadAngle(double level) const;
    // Intensities at C 0, gamma 80, 88 and 90; I80 and I88 never 0.
    void GetCutoffIntensities(double& I80, double& I88, double& I90) const;
    // G85 = largest I at gamma 85 / sqrt(projected luminous area), in table
    // units; kNotAvailable without luminous area.
    double GetGlareIndex() const;
    // "D5  (734)"; "-" without luminous area; empty for a photometry that
    // was not read from a file.
    std::string GetGlareIndexClass() const;

    // -- beam angles and NEMA type (calc/BeamAngles.cpp; records in calc/BeamAngles.h)
    // Outermost crossings of fraction x reference along V = 0 (H -180..180)
    // and along the B-plane H (V -90..90), sampled every 2.5 degrees and
    // searched from the ends of the line up to its peak; each crossing is
    // then found within 0.01 degrees between its bracketing samples.
    stBeamEdges GetBeamEdgesH(double fraction, double reference) const;
    stBeamEdges GetBeamEdgesV(double fraction, double H, double reference) const;
    // The 10 % edges, "%5.1lf x %5.1lf": vertical, horizontal.
    void GetBeamText10(std::string& vertical, std::string& horizontal) const;
    // The 50 % edges, the NEMA types (from the 10 % edges, horizontal
    // first) and the light output ratios.
    stFloodlightFigures GetFloodlightFigures();

    // -- UTE class and utilisation factors (calc/Utilisation.cpp; records in calc/Utilisation.h)
    stInteriorFigures GetInteriorFigures();
    stUtilisationTables GetUtilisationTables();
    // Lower-wall values (per unit luminaire flux) of a room: 10 rows (the
    // direct ratios of the standard room indices) by the six wall-factor sets.
    Matrix GetUtilisationMatrix(double length, double width, double height);
    // The same for one set, at the room's own index; kNotAvailable above
    // room index 5 or without flux.
    double GetUtilisationFactor(double length, double width, double height, int set);

    // -- UGR table (calc/Ugr.cpp; records in calc/Ugr.h)
    // The table of the model's photometry (its lamp flux, luminous areas and
    // wall factors); false, with result.nStatus saying why, when it cannot
    // be computed: no lamp flux, no luminous area, no luminaire seen. True
    // with UGR_OK when every cell holds a rating, with UGR_INCOMPLETE when
    // some rooms see no luminaire (their cells are kNotAvailable).
    static bool ComputeUGRTable(CModelo& model, const stCalcSettings& settings, stUgrTable& result);
    // photometric solid (calc/Solid.cpp)
    // Emits the solid (distance from the origin = intensity / 1000 in every
    // direction) as 72 x 36 translucent quads of `colour` (0x00BBGGRR);
    // nothing unless the photometry holds data.
    void DrawSolid(CDrawSink& sink, std::uint32_t colour) const;

    // ------------------------------------------------------------ data
    // Schema of the last archive load; not stored, not copied. Starts at the
    // schema this build writes, so that a record read outside an object
    // record (no schema from the archive) is read whole.
    int m_nSchema = 3;
    std::string m_strFolder;           // folder of the file
    std::string m_strFileName;         // file name with extension; the window caption
    int m_nFormat = FORMAT_OSTELUX;    // FormatId
    int m_nId = 0;                     // binds the photometry to its window and tree item
    FotometWndPtr<> m_pDlg;            // the photometry's window, owned; not stored, not copied
    bool m_bModified = false;          // changed since last read or written
    bool m_bHasData = false;           // opened from a file into the workspace
    bool m_bLoadOK = false;            // the last read succeeded; not stored
    // Absolute photometry (IES lumens -1, a negative EULUMDAT lamp count):
    // the lamp flux is the luminaire's; the table stays per 1000 lm of it.
    bool m_bAbsolute = false;          // set by the readers
    std::string m_strLuminaire;        // luminaire name or catalogue number
    std::string m_strManufacturer;
    std::string m_strReference;        // identification or test reference
    double m_dFlux = 0.0;              // luminaire flux, lm per 1000 lm of lamp flux
    bool m_bTypeB = false;             // the table is in type-B angles
    CFluxBalanceFlag m_bFluxBalanced;  // the eight 45-degree sectors carry even flux (set by the readers)
    int m_nItyp = 0;                   // EULUMDAT type indicator
    int m_nIsym = 0;                   // EULUMDAT symmetry indicator 0..4
    double m_dMc = 0.0;                // EULUMDAT number of C-planes
    double m_dDc = 0.0;                // EULUMDAT distance between C-planes
    double m_dNg = 0.0;                // EULUMDAT number of intensities per plane
    double m_dDg = 0.0;                // EULUMDAT distance between gamma angles
    std::vector<std::string> m_saHeader; // header lines in the source format's layout
    int m_nLength = 0;                 // luminaire length or diameter, mm
    int m_nWidth = 0;                  // luminaire width, mm
    int m_nHeight = 0;                 // luminaire height, mm
    int m_nAreaLength = 0;             // luminous area length or diameter, mm
    int m_nAreaWidth = 0;              // luminous area width, mm
    int m_nAreaHeightC0 = 0;           // luminous area heights towards C0..C270, mm
    int m_nAreaHeightC90 = 0;
    int m_nAreaHeightC180 = 0;
    int m_nAreaHeightC270 = 0;
    double m_dDFF = 0.0;               // downward flux fraction, %
    double m_dLOR = 0.0;               // light output ratio, %
    double m_dMultiplier = 1.0;        // intensity factor applied on reading
    double m_dTilt = 0.0;              // tilt during measurement, degrees
    CLampArray m_aLamps;               // lamp sets, owned
    ColumnVector m_aDirectRatios;      // EULUMDAT direct ratios, 10 room indices
    ColumnVector m_vC;                 // C-plane angles (B-plane angles for type B)
    RowVector m_vGamma;                // gamma angles (beta angles for type B)
    Matrix m_mI;                       // intensities, rows = C-planes, columns = gamma
    ColumnVector m_vZonalFlux;         // zonal-flux cache: cones 0..2, down, up
    double m_dArea76 = 0.0;            // luminous area seen at 76 degrees, m2 (PHILLUM)
    int m_nTilt = 0;                   // IES TILT: 0 NONE, 1 INCLUDE, 2 a file name
    int m_nLampToLuminaire = 0;        // IES lamp-to-luminaire geometry
    ColumnVector m_aTiltAngles;        // IES tilt angles
    ColumnVector m_aTiltFactors;       // IES tilt factors, one per angle
    std::string m_strTiltFile;         // IES tilt file name
    int m_nShape = 1;                  // luminaire shape type
    int m_nAreaShape = 1;              // luminous-area shape type
    int m_nPhotometricType = 0;        // IES photometric type: 1 C, 2 B, 3 A
    int m_nUnits = 0;                  // IES units: 1 feet, 2 metres
    double m_dBallastLampFactor = 1.0; // IES ballast-lamp photometric factor
    double m_dBallastFactor = 1.0;     // IES ballast factor
    double m_dInputWatts = 0.0;        // IES input watts of the luminaire
    int m_nSymmetry = 4;               // symmetry code (PHILLUM)
    // The figures as the file gave them (model/ReadFigures.h): what the
    // writers keep every digit of. Null for a photometry never read from a
    // file; shared by copies, replaced by conversions.
    std::shared_ptr<const CReadFigures> m_pRead;
};

// The archive form of the workspace's photometry array: the count, then
// each photometry as an object. Loading replaces (and deletes) what the
// array held only once every photometry has been read; a damaged record
// leaves the array as it was.
using CPhotometryArray = std::vector<std::unique_ptr<CFotometria>>;
void SerializePhotometryArray(CArchive& ar, CPhotometryArray& photometries);
