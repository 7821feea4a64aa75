// What every header editor shares: its fields, their apply boxes, the
// comparison of further photometries, validation, and the choice of editor
// by format.

#include <cmath>
#include <stdexcept>

#include "model/Fotometria.h"
#include "platform/Numbers.h"
#include "res/ResourceHeaders.h"
#include "workspace/HeaderEditors.h"

namespace hdr = res::headers;

CHeaderEditor::CHeaderEditor(int format, bool many) : m_nFormat(format), m_bMany(many)
{
}

CHeaderEditor::~CHeaderEditor() = default;

int CHeaderEditor::TemplateId() const
{
    // Every format other than TM14, EULUMDAT and PHILLUM gets the IES layouts.
    switch (m_nFormat) {
    case FORMAT_TM14: return m_bMany ? hdr::IDD_HEADER_MULTI_TM14 : hdr::IDD_HEADER_TM14;
    case FORMAT_EULUMDAT: return m_bMany ? hdr::IDD_HEADER_MULTI_LDT : hdr::IDD_HEADER_LDT;
    case FORMAT_PHILLUM: return m_bMany ? hdr::IDD_HEADER_MULTI_PHL : hdr::IDD_HEADER_PHL;
    default: return m_bMany ? hdr::IDD_HEADER_MULTI_IES : hdr::IDD_HEADER_IES;
    }
}

int CHeaderEditor::HelpContext() const
{
    switch (m_nFormat) {
    case FORMAT_TM14: return hdr::HELP_HEADER_TM14;
    case FORMAT_EULUMDAT: return hdr::HELP_HEADER_LDT;
    case FORMAT_PHILLUM: return hdr::HELP_HEADER_PHL;
    default: return hdr::HELP_HEADER_IES;
    }
}

CHeaderField* CHeaderEditor::Find(int control)
{
    // The first field whose control matches wins.
    for (CHeaderField& field : m_aFields)
        if (field.control == control)
            return &field;
    return nullptr;
}

const CHeaderField* CHeaderEditor::Find(int control) const
{
    // Reuses the non-const search, which changes nothing.
    return const_cast<CHeaderEditor*>(this)->Find(control);
}

CHeaderField* CHeaderEditor::FindBox(int box)
{
    // Box 0 means "no box", and every field of a single-photometry editor holds it, so it must
    // never match.
    if (box == 0)
        return nullptr;
    for (CHeaderField& field : m_aFields)
        if (field.box == box)
            return &field;
    return nullptr;
}

CHeaderField& CHeaderEditor::Add(int control, FieldKind kind, int box)
{
    // A single-photometry editor stores box 0 for every field, so FindBox never finds one of its
    // fields.
    m_aFields.emplace_back(control, kind, m_bMany ? box : 0);
    return m_aFields.back();
}

CHeaderField& CHeaderEditor::AddMetres(int control, int box)
{
    // Limit returns the field, so the range and its message chain onto the new field.
    return Add(control, FieldKind::Double, box)
        .Limit(0.0, kMaxMetres, hdr::IDS_DIMENSION_RANGE, FormatC("%g m", kMaxMetres));
}

CHeaderField& CHeaderEditor::AddMillimetres(int control, int box)
{
    // An Unsigned field, so a millimetre value must be a whole number.
    return Add(control, FieldKind::Unsigned, box)
        .Limit(0.0, kMaxLuminaireDimension, hdr::IDS_DIMENSION_RANGE, FormatC("%d mm", kMaxLuminaireDimension));
}

CHeaderField& CHeaderEditor::F(int control)
{
    if (CHeaderField* field = Find(control))
        return *field;
    // Unlike Find, a missing control is a programming error and throws.
    throw std::logic_error("header editor without control " + std::to_string(control));
}

const CHeaderField& CHeaderEditor::F(int control) const
{
    return const_cast<CHeaderEditor*>(this)->F(control);
}

void CHeaderEditor::Compare(int control, bool same, int indexShown)
{
    CHeaderField& field = F(control);
    // Only a field still ticked is compared; once Differs unticks it, later photometries leave it,
    // so the first disagreement's indexShown stays.
    if (field.apply && !same)
        field.Differs(indexShown);
}

void CHeaderEditor::WriteText(int control, std::string& member) const
{
    // W checks WillWrite, so a field OK does not write leaves the member as the photometry had it.
    if (W(control))
        member = F(control).TextValue();
}

void CHeaderEditor::WriteDouble(int control, double& member) const
{
    if (W(control))
        member = F(control).DoubleValue();
}

void CHeaderEditor::WriteMillimetres(int control, int& member) const
{
    // For example, 1.2346 m gives 1234.6 + 0.5 = 1235.1, truncated to 1235 mm.
    if (W(control))
        member = MetresToMillimetres(F(control).DoubleValue());
}

void CHeaderEditor::Load(const std::vector<const CFotometria*>& photometries)
{
    // Kept so that Validate can call CheckFor on each one; the editor does not own them.
    m_aLoaded = photometries;
    LoadFields(photometries);
}

bool CHeaderEditor::Validate(FieldError& error)
{
    // Only fields OK writes are read, so bad text in an unticked or untouched field does not block
    // OK; field checks come first, then ValidateMore, then each photometry.
    for (CHeaderField& field : m_aFields)
        if (field.WillWrite() && !field.Validate(error))
            return false;
    if (!ValidateMore(error))
        return false;
    for (const CFotometria* p : m_aLoaded)
        if (p && !CheckFor(*p, error))
            return false;
    return true;
}

namespace {

// The identification fields as reading the edited header would give them.
// The IES keywords fill only what they find (and a description only an
// empty luminaire name), so their fields start empty: a field whose line
// is gone is empty, as it would be in the file read again.
void TakeHeaderFieldsAnew(CFotometria& p)
{
    // ExtractHeaderFields fills only what it finds, so these are cleared first; otherwise a value
    // whose line was removed would survive.
    if (IsIesFormat(p.m_nFormat)) {
        p.m_strReference.clear();
        p.m_strManufacturer.clear();
        p.m_strLuminaire.clear();
        if (!p.m_aLamps.empty() && p.m_aLamps[0])
            p.m_aLamps[0]->m_strType.clear();
    }
    p.ExtractHeaderFields();
}

} // namespace

bool CHeaderEditor::WriteTo(CFotometria& photometry) const
{
    // The format's fields go in first, so the re-extraction reads the header as edited.
    const bool relabelled = WriteFields(photometry);
    TakeHeaderFieldsAnew(photometry);
    return relabelled;
}

bool CHeaderEditor::ValidateMore(FieldError&)
{
    return true;
}

bool CHeaderEditor::CheckFor(const CFotometria&, FieldError&) const
{
    return true;
}

bool HasHeaderEditor(int format)
{
    return format == FORMAT_TM14 || format == FORMAT_EULUMDAT || IsIesFormat(format) ||
           format == FORMAT_PHILLUM;
}

bool CanEditHeader(const CFotometria& p)
{
    const bool lampSet = !p.m_aLamps.empty() && p.m_aLamps[0] != nullptr;
    switch (p.m_nFormat) {
    // TM14 needs at least six header lines and a first lamp set, EULUMDAT only the six lines.
    case FORMAT_TM14: return p.m_saHeader.size() >= 6 && lampSet;
    case FORMAT_EULUMDAT: return p.m_saHeader.size() >= 6;
    case FORMAT_PHILLUM: return lampSet;
    // Formats outside these families also land here and give false.
    default: return IsIesFormat(p.m_nFormat) && lampSet;
    }
}

std::unique_ptr<CHeaderEditor> MakeHeaderEditor(int format, bool many)
{
    switch (format) {
    case FORMAT_TM14: return std::make_unique<CTM14HeaderEditor>(many);
    case FORMAT_EULUMDAT: return std::make_unique<CLdtHeaderEditor>(many);
    case FORMAT_PHILLUM: return std::make_unique<CPhlHeaderEditor>(many);
    default:
        if (IsIesFormat(format))
            return std::make_unique<CIesHeaderEditor>(many);
        // Null for any format without an editor, matching HasHeaderEditor.
        return nullptr;
    }
}

int MetresToMillimetres(double metres)
{
    // The cast truncates toward zero, so this rounds half up only for lengths of zero and above:
    // -0.0016 m gives -1.1, truncated to -1.
    return static_cast<int>(metres * 1000.0 + 0.5);
}
