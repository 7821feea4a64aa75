#pragma once
// One photometric data set of one luminaire: the header of its file, the
// luminaire and luminous-area geometry, its lamp sets, the intensity table
// over C-planes and gamma angles, the IES tilt data and the values derived
// after reading.
//
// Operations are declared here by area; each area is defined in its own
// source file (named beside it), in model/ for the record and the formats
// and in calc/ for what is computed from the data.

#include <string>
#include <vector>

#include "model/Array.h"
#include "model/FotometWnd.h"
#include "model/Lampara.h"
#include "platform/Archive.h"
#include "platform/Object.h"

class CTextReader;
class CTextWriter;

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

// TM-15 zone lumens of a photometry.
struct stZoneLumens;

class CFotometria : public CObject
{
    ORV_DECLARE_SERIAL(CFotometria)
public:
    CFotometria();
    // Takes every member but the schema: containers share storage (copy on
    // write), lamp sets are deep-copied, id and window pointer are copied
    // too (a copy must have m_pDlg cleared or be given its own window
    // before either is deleted).
    CFotometria(const CFotometria& other);
    CFotometria& operator=(const CFotometria&) = delete;
    // Deletes the lamp sets and the owned window (closing it first).
    ~CFotometria() override;

    // ---- archive record (model/FotometriaArchive.cpp)
    void Serialize(CArchive& ar) override;

    // ---- angle systems (model/AngleSystems.h holds TypeCToTypeB, TypeBToTypeC)

    // ---- loading and saving (model/FotometriaLoad.cpp, model/FotometriaSave.cpp)
    bool Load(const std::string& folder);
    bool Save();

    // ---- formats (model/Format*.cpp)

    // ---- intensity lookup and resampled grids (calc/Intensity.cpp, calc/Grids.cpp)

    // ---- zonal flux, flux code and direct ratios (calc/ZonalFlux.cpp)

    // ---- header fields, counts, extremes, lamp flux, titles (calc/HeaderFields.cpp)

    // ---- TM-15 zone lumens and ratings (calc/ZoneLumens.cpp)

    // ---- luminous areas, symmetry code and other operations (calc/PhotometryOps.cpp)

    // ---- classifications (calc/ files of their own)

    // ------------------------------------------------------------ data
    int m_nSchema = 0;                 // schema of the last archive load; not stored
    std::string m_strFolder;           // folder of the file
    std::string m_strFileName;         // file name with extension; the window caption
    int m_nFormat = FORMAT_OSTELUX;    // FormatId
    int m_nId = 0;                     // binds the photometry to its window and tree item
    CFotometWnd* m_pDlg = nullptr;     // the photometry's window, owned; not stored
    bool m_bModified = false;          // changed since last read or written
    bool m_bHasData = false;           // opened from a file into the workspace
    bool m_bLoadOK = false;            // the last read succeeded; not stored
    bool m_bAbsolute = false;          // intensities in cd, not cd/klm
    std::string m_strLuminaire;        // luminaire name or catalogue number
    std::string m_strManufacturer;
    std::string m_strReference;        // identification or test reference
    double m_dFlux = 0.0;              // luminaire flux, lm per 1000 lm of lamp flux
    bool m_bTypeB = false;             // the table is in type-B angles
    bool m_bFluxBalanced = false;      // the eight 45-degree sectors carry even flux; not stored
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
    ColumnVector m_vZonalFlux;         // zonal-flux cache: cones 0..2, down, up; not stored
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
};

// The archive form of the workspace's photometry array: the count, then
// each photometry as an object.
void SerializePhotometryArray(CArchive& ar, std::vector<CFotometria*>& photometries);
