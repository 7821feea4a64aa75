// The archive record of a photometry, used by the in-memory undo snapshots.
//
// The record keeps the layout of the earlier schemas (the symmetry code
// came with schema 3) and, from schema 3, ends with the values derived
// after reading: the absolute flag, the flux-balance flag and the
// zonal-flux cache. Undo must give back a photometry whose figures (flux
// code, zonal flux, B-U-G rating) are the ones it had, and those values
// cannot all be recomputed from the stored table alone. Last comes the
// record of the figures as read, so that a photometry saved after an undo
// writes its numbers as it would have before.

#include "model/Fotometria.h"
#include "model/ReadFigures.h"
#include "platform/Archive.h"

namespace {

void StoreRecord(CArchive& ar, CFotometria& f)
{
    ar << f.m_nId << f.m_bModified << f.m_bHasData << f.m_nFormat;
    ar << f.m_strFolder << f.m_strManufacturer << f.m_strLuminaire << f.m_strFileName
       << f.m_strReference;
    ar << f.m_nLength << f.m_nWidth << f.m_nHeight << f.m_nAreaLength << f.m_nAreaWidth
       << f.m_nAreaHeightC0 << f.m_nAreaHeightC90 << f.m_nAreaHeightC180 << f.m_nAreaHeightC270;
    ar << f.m_dFlux << f.m_bTypeB << f.m_dTilt;
    ar << f.m_dMc << f.m_dDc << f.m_dNg << f.m_dDg << f.m_dDFF << f.m_dLOR;
    ar << f.m_aDirectRatios;
    SerializeLampArray(ar, f.m_aLamps);
    ar << f.m_dMultiplier << f.m_nItyp << f.m_nIsym << f.m_dArea76 << f.m_nTilt
       << f.m_nLampToLuminaire << f.m_strTiltFile << f.m_aTiltAngles << f.m_aTiltFactors;
    ar << f.m_nShape << f.m_nAreaShape << f.m_nPhotometricType << f.m_nUnits
       << f.m_dBallastLampFactor << f.m_dBallastFactor << f.m_dInputWatts;
    ar << f.m_nSymmetry;
    ar << static_cast<const Array2&>(f.m_mI) << f.m_vC << f.m_vGamma;
    SerializeStrings(ar, f.m_saHeader);
    ar << f.m_bAbsolute << f.m_bFluxBalanced << f.m_vZonalFlux;
    StoreReadFigures(ar, f);
}

void LoadRecord(CArchive& ar, CFotometria& f)
{
    ar >> f.m_nId >> f.m_bModified >> f.m_bHasData >> f.m_nFormat;
    ar >> f.m_strFolder >> f.m_strManufacturer >> f.m_strLuminaire >> f.m_strFileName >>
        f.m_strReference;
    ar >> f.m_nLength >> f.m_nWidth >> f.m_nHeight >> f.m_nAreaLength >> f.m_nAreaWidth >>
        f.m_nAreaHeightC0 >> f.m_nAreaHeightC90 >> f.m_nAreaHeightC180 >> f.m_nAreaHeightC270;
    ar >> f.m_dFlux >> f.m_bTypeB >> f.m_dTilt;
    ar >> f.m_dMc >> f.m_dDc >> f.m_dNg >> f.m_dDg >> f.m_dDFF >> f.m_dLOR;
    ar >> f.m_aDirectRatios;
    // Replaces the lamp sets held, among them the default set that every
    // new photometry starts with.
    SerializeLampArray(ar, f.m_aLamps);
    ar >> f.m_dMultiplier >> f.m_nItyp >> f.m_nIsym >> f.m_dArea76 >> f.m_nTilt >>
        f.m_nLampToLuminaire >> f.m_strTiltFile >> f.m_aTiltAngles >> f.m_aTiltFactors;
    ar >> f.m_nShape >> f.m_nAreaShape >> f.m_nPhotometricType >> f.m_nUnits >>
        f.m_dBallastLampFactor >> f.m_dBallastFactor >> f.m_dInputWatts;
    if (f.m_nSchema >= 3)
        ar >> f.m_nSymmetry;
    ar >> static_cast<Array2&>(f.m_mI) >> f.m_vC >> f.m_vGamma;
    SerializeStrings(ar, f.m_saHeader);
    if (f.m_nSchema >= 3) {
        bool balanced = false;
        ar >> f.m_bAbsolute >> balanced >> f.m_vZonalFlux;
        f.m_bFluxBalanced = balanced;
        LoadReadFigures(ar, f);
    }
}

} // namespace

void CFotometria::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        StoreRecord(ar, *this);
        return;
    }
    const unsigned schema = ar.GetObjectSchema();
    if (schema < 0x7FFF)
        m_nSchema = static_cast<int>(schema);
    LoadRecord(ar, *this);
    // A record never carries a window; the workspace binds one by id.
    m_pDlg.reset();
}

void SerializePhotometryArray(CArchive& ar, CPhotometryArray& photometries)
{
    if (ar.IsStoring()) {
        ar.WriteCount(photometries.size());
        for (const auto& p : photometries)
            ar.WriteObject(p.get());
        return;
    }
    // Every stored photometry takes at least its 4-byte class tag.
    const std::size_t n = ar.ReadCount(4);
    CPhotometryArray loaded;
    loaded.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        loaded.emplace_back(static_cast<CFotometria*>(ar.ReadObject(RUNTIME_CLASS(CFotometria))));
    photometries.swap(loaded);
}
