/*
 * Builds, copies and destroys a photometry. A new one starts with ten zero direct ratios, a
 * five-entry zonal-flux cache of zeros and one default lamp set. A copy takes the data members one
 * by one, leaves the schema at its default and the window null, and copies the lamp sets on their
 * own.
 */
#include "model/Fotometria.h"

#include "model/ReadFigures.h"

// Schema 3 is what Serialize writes, and the versionable flag lets records of earlier schemas
// load: LoadRecord skips the schema-3 fields for those.
ORV_IMPLEMENT_SERIAL(CFotometria, CObject, 3 | VERSIONABLE_SCHEMA)

CFotometria::CFotometria()
    : m_aDirectRatios(10, 0.0), m_vZonalFlux(5, 0.0)
{
    // Loading an archive record replaces this set with the stored ones.
    m_aLamps.push_back(std::make_unique<CLampara>());
}

// m_pRead is a shared pointer, so a copy and its source keep one record of the figures as read.
CFotometria::CFotometria(const CFotometria& o)
    : CObject(o),
      m_strFolder(o.m_strFolder),
      m_strFileName(o.m_strFileName),
      m_nFormat(o.m_nFormat),
      m_nId(o.m_nId),
      m_bModified(o.m_bModified),
      m_bHasData(o.m_bHasData),
      m_bLoadOK(o.m_bLoadOK),
      m_bAbsolute(o.m_bAbsolute),
      m_strLuminaire(o.m_strLuminaire),
      m_strManufacturer(o.m_strManufacturer),
      m_strReference(o.m_strReference),
      m_dFlux(o.m_dFlux),
      m_bTypeB(o.m_bTypeB),
      m_bFluxBalanced(o.m_bFluxBalanced),
      m_nItyp(o.m_nItyp),
      m_nIsym(o.m_nIsym),
      m_dMc(o.m_dMc),
      m_dDc(o.m_dDc),
      m_dNg(o.m_dNg),
      m_dDg(o.m_dDg),
      m_saHeader(o.m_saHeader),
      m_nLength(o.m_nLength),
      m_nWidth(o.m_nWidth),
      m_nHeight(o.m_nHeight),
      m_nAreaLength(o.m_nAreaLength),
      m_nAreaWidth(o.m_nAreaWidth),
      m_nAreaHeightC0(o.m_nAreaHeightC0),
      m_nAreaHeightC90(o.m_nAreaHeightC90),
      m_nAreaHeightC180(o.m_nAreaHeightC180),
      m_nAreaHeightC270(o.m_nAreaHeightC270),
      m_dDFF(o.m_dDFF),
      m_dLOR(o.m_dLOR),
      m_dMultiplier(o.m_dMultiplier),
      m_dTilt(o.m_dTilt),
      m_aDirectRatios(o.m_aDirectRatios),
      m_vC(o.m_vC),
      m_vGamma(o.m_vGamma),
      m_mI(o.m_mI),
      m_vZonalFlux(o.m_vZonalFlux),
      m_dArea76(o.m_dArea76),
      m_nTilt(o.m_nTilt),
      m_nLampToLuminaire(o.m_nLampToLuminaire),
      m_aTiltAngles(o.m_aTiltAngles),
      m_aTiltFactors(o.m_aTiltFactors),
      m_strTiltFile(o.m_strTiltFile),
      m_nShape(o.m_nShape),
      m_nAreaShape(o.m_nAreaShape),
      m_nPhotometricType(o.m_nPhotometricType),
      m_nUnits(o.m_nUnits),
      m_dBallastLampFactor(o.m_dBallastLampFactor),
      m_dBallastFactor(o.m_dBallastFactor),
      m_dInputWatts(o.m_dInputWatts),
      m_nSymmetry(o.m_nSymmetry),
      m_pRead(o.m_pRead)
{
    // Without this step the copy would own no lamp sets, because m_aLamps holds owned pointers.
    CopyLampArray(o.m_aLamps, m_aLamps);
}

CFotometria::~CFotometria()
{
    // The window goes first: it may still look the photometry up while it
    // closes.
    m_pDlg.reset();
}
