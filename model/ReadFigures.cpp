/*
 * Keeps, beside a photometry, the figures a reader found in its file, and lets writers tell which
 * held figures still match them. During a read, KeepFileFigure and KeepFileAngles put file figures
 * into a fresh incomplete record, and Of builds a complete record from those and every figure the
 * photometry then holds. FiguresRead hides incomplete records, CReadTable matches the photometry's
 * angles against the record's to judge table cells, and StoreReadFigures and LoadReadFigures carry
 * the record through an archive after the photometry's own lists.
 */
#include "model/ReadFigures.h"

#include <algorithm>
#include <climits>

#include "model/Fotometria.h"
#include "platform/Archive.h"

namespace {

// NaN marks a figure the record lacks: it compares unequal to every value, so AsRead reports a
// held figure as computed and HasFile reports it absent.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
// A dimension or shape no photometry holds.
constexpr int kNoInt = INT_MIN;

// For each angle of `angles`, its index in `read` (-1 when not there); an
// angle that a list holds more than once is matched occurrence by
// occurrence. Angle lists ascend as a rule; the search does not rely on it.
std::vector<int> IndexIn(const Array& angles, const Array& read)
{
    std::vector<int> index(static_cast<std::size_t>(angles.Size()), -1);
    if (angles.Size() == read.Size() &&
        std::equal(angles.Data(), angles.Data() + angles.Size(), read.Data())) {
        for (int i = 0; i < angles.Size(); ++i)
            index[static_cast<std::size_t>(i)] = i;
        return index;
    }
    std::vector<int> order(static_cast<std::size_t>(read.Size()));
    for (int i = 0; i < read.Size(); ++i)
        order[static_cast<std::size_t>(i)] = i;
    // Positions sorted by angle; the stable sort keeps equal angles in file order, so repeated
    // angles are matched first to last.
    std::stable_sort(order.begin(), order.end(), [&read](int a, int b) { return read[a] < read[b]; });
    std::vector<int> taken(order.size(), 0);   // occurrences matched, by first position
    for (int i = 0; i < angles.Size(); ++i) {
        const double a = angles[i];
        auto first = std::lower_bound(order.begin(), order.end(), a,
                                      [&read](int j, double v) { return read[j] < v; });
        const std::size_t at = static_cast<std::size_t>(first - order.begin());
        // `taken` counts the used positions of a run of equal angles, keyed by the run's first
        // position. For read {0, 10, 10, 20} and angles {10, 10, 10}: each search finds position
        // 1; the angles get 1, then 2, and the third looks at position 3, finds 20 and keeps -1.
        const std::size_t next = at + static_cast<std::size_t>(at < taken.size() ? taken[at] : 0);
        if (next < order.size() && read[order[next]] == a) {
            index[static_cast<std::size_t>(i)] = order[next];
            ++taken[at];
        }
    }
    return index;
}

// Storage shared with the photometry's own list, or an equal list: stored
// as a mark and shared again on loading.
bool SameList(const Array& a, const Array& b)
{
    if (a.Size() != b.Size())
        return false;
    return a.Data() == b.Data() || std::equal(a.Data(), a.Data() + a.Size(), b.Data());
}

template <class List>
void StoreList(CArchive& ar, const List& read, const List& own)
{
    // One flag, then the list only when it differs from the photometry's.
    const bool same = SameList(read, own);
    ar << same;
    if (!same)
        ar << read;
}

template <class List>
void LoadList(CArchive& ar, List& read, const List& own)
{
    bool same = false;
    ar >> same;
    // The photometry's list must already be loaded when the mark is met, as the list is taken from
    // there.
    if (same)
        read = own;
    else
        ar >> read;
}

} // namespace

CReadFigures::CReadFigures()
    : multiplier(kNone), ballastFactor(kNone), ballastLampFactor(kNone), inputWatts(kNone),
      tilt(kNone), dff(kNone), lor(kNone), dc(kNone), dg(kNone), area76(kNone), shape(kNoInt),
      areaShape(kNoInt), length(kNoInt), width(kNoInt), height(kNoInt), areaLength(kNoInt),
      areaWidth(kNoInt), areaHeightC0(kNoInt), units(kNoInt)
{
    isym = kNoInt;
    // Every file figure starts as NaN, so HasFile is false until a reader keeps it.
    file.fill(kNone);
}

std::shared_ptr<const CReadFigures> CReadFigures::Of(const CFotometria& f)
{
    // Starts from a copy of the pending record to keep the file figures and fileAngles the reader
    // stored; every other figure is then overwritten with what the photometry holds now.
    auto r = std::make_shared<CReadFigures>(f.m_pRead ? *f.m_pRead : CReadFigures());
    r->complete = true;
    r->vC = f.m_vC;
    r->vGamma = f.m_vGamma;
    r->mI = f.m_mI;
    r->directRatios = f.m_aDirectRatios;
    r->tiltAngles = f.m_aTiltAngles;
    r->tiltFactors = f.m_aTiltFactors;
    r->lamps.clear();
    // A null lamp still takes an entry, with no count or figures, so entries stay aligned with the
    // photometry's lamp positions.
    for (const auto& lamp : f.m_aLamps)
        if (lamp)
            r->lamps.push_back({lamp->m_nCount, lamp->m_dLampFlux, lamp->m_dInputWatts});
        else
            r->lamps.push_back({kNoInt, kNone, kNone});
    r->multiplier = f.m_dMultiplier;
    r->ballastFactor = f.m_dBallastFactor;
    r->ballastLampFactor = f.m_dBallastLampFactor;
    r->inputWatts = f.m_dInputWatts;
    r->tilt = f.m_dTilt;
    r->dff = f.m_dDFF;
    r->lor = f.m_dLOR;
    r->dc = f.m_dDc;
    r->dg = f.m_dDg;
    r->area76 = f.m_dArea76;
    r->isym = f.m_nIsym;
    r->shape = f.m_nShape;
    r->areaShape = f.m_nAreaShape;
    r->length = f.m_nLength;
    r->width = f.m_nWidth;
    r->height = f.m_nHeight;
    r->areaLength = f.m_nAreaLength;
    r->areaWidth = f.m_nAreaWidth;
    r->areaHeightC0 = f.m_nAreaHeightC0;
    r->units = f.m_nUnits;
    return r;
}

std::shared_ptr<const CReadFigures> CReadFigures::None()
{
    auto r = std::make_shared<CReadFigures>();
    r->complete = true;
    return r;
}

const CReadFigures* FiguresRead(const CFotometria& f)
{
    // An incomplete record counts as none, so writers write every figure as held while a read is
    // under way or was left unfinished.
    return f.m_pRead && f.m_pRead->complete ? f.m_pRead.get() : nullptr;
}

CReadTable::CReadTable(const CFotometria& f) : m_pRead(FiguresRead(f))
{
    // Without a record the index lists stay empty; PlaneAsRead and AngleAsRead test the record
    // first and never index them.
    if (!m_pRead)
        return;
    m_rows = IndexIn(f.m_vC, m_pRead->vC);
    m_cols = IndexIn(f.m_vGamma, m_pRead->vGamma);
}

bool CReadTable::CellAsRead(int row, int col, double value) const
{
    if (!m_pRead)
        return true;
    const int r = m_rows[static_cast<std::size_t>(row)];
    const int c = m_cols[static_cast<std::size_t>(col)];
    // The record's matrix is checked for size on its own, and the cell must equal the read value
    // exactly.
    return r >= 0 && c >= 0 && r < m_pRead->mI.Rows() && c < m_pRead->mI.Cols() &&
           m_pRead->mI.Get(r, c) == value;
}

namespace {

// The record a reader keeps file figures in until the read succeeds.
CReadFigures& Pending(CFotometria& f)
{
    // Each call makes a new copy rather than editing the current record, so whoever shares the
    // previous one sees it unchanged; figures kept earlier carry over.
    auto r = std::make_shared<CReadFigures>(f.m_pRead ? *f.m_pRead : CReadFigures());
    r->complete = false;
    f.m_pRead = r;
    return *r;
}

} // namespace

void KeepFileFigure(CFotometria& f, CReadFigures::FileFigure which, double value)
{
    Pending(f).file[which] = value;
}

void KeepFileAngles(CFotometria& f, const std::vector<double>& angles)
{
    CReadFigures& r = Pending(f);
    r.fileAngles = ColumnVector(static_cast<int>(angles.size()));
    for (std::size_t i = 0; i < angles.size(); ++i)
        r.fileAngles.Element(static_cast<int>(i)) = angles[i];
}

void StoreReadFigures(CArchive& ar, const CFotometria& f)
{
    const CReadFigures* r = FiguresRead(f);
    ar << (r != nullptr);
    if (!r)
        return;
    StoreList(ar, r->vC, f.m_vC);
    StoreList(ar, r->vGamma, f.m_vGamma);
    StoreList(ar, static_cast<const Array2&>(r->mI), static_cast<const Array2&>(f.m_mI));
    ar << r->directRatios << r->tiltAngles << r->tiltFactors << r->fileAngles;
    // Each lamp then takes 4 + 8 + 8 = 20 bytes, the size LoadReadFigures checks its count
    // against.
    ar.WriteCount(r->lamps.size());
    for (const CReadFigures::Lamp& lamp : r->lamps)
        ar << static_cast<std::int32_t>(lamp.count) << lamp.flux << lamp.inputWatts;
    for (double v : {r->multiplier, r->ballastFactor, r->ballastLampFactor, r->inputWatts, r->tilt,
                     r->dff, r->lor, r->dc, r->dg, r->area76})
        ar << v;
    for (int v : {r->isym, r->shape, r->areaShape, r->length, r->width, r->height, r->areaLength,
                  r->areaWidth, r->areaHeightC0, r->units})
        ar << static_cast<std::int32_t>(v);
    // The file figures have no count: both sides use kFileFigures entries.
    for (double v : r->file)
        ar << v;
}

void LoadReadFigures(CArchive& ar, CFotometria& f)
{
    bool present = false;
    ar >> present;
    if (!present) {
        f.m_pRead.reset();
        return;
    }
    auto r = std::make_shared<CReadFigures>();
    r->complete = true;
    LoadList(ar, r->vC, f.m_vC);
    LoadList(ar, r->vGamma, f.m_vGamma);
    LoadList(ar, static_cast<Array2&>(r->mI), static_cast<const Array2&>(f.m_mI));
    ar >> r->directRatios >> r->tiltAngles >> r->tiltFactors >> r->fileAngles;
    // A lamp set takes 20 bytes.
    r->lamps.resize(ar.ReadCount(20));
    for (CReadFigures::Lamp& lamp : r->lamps) {
        std::int32_t count = 0;
        ar >> count >> lamp.flux >> lamp.inputWatts;
        lamp.count = count;
    }
    for (double* v : {&r->multiplier, &r->ballastFactor, &r->ballastLampFactor, &r->inputWatts,
                      &r->tilt, &r->dff, &r->lor, &r->dc, &r->dg, &r->area76})
        ar >> *v;
    for (int* v : {&r->isym, &r->shape, &r->areaShape, &r->length, &r->width, &r->height,
                   &r->areaLength, &r->areaWidth, &r->areaHeightC0, &r->units}) {
        std::int32_t i = 0;
        ar >> i;
        *v = i;
    }
    for (double& v : r->file)
        ar >> v;
    // The record replaces the photometry's only after everything was read, so a throw leaves the
    // old one in place.
    f.m_pRead = r;
}
