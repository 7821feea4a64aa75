#include "workspace/FieldExchange.h"

#include <climits>
#include <cmath>

#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "res/ResourceHeaders.h"

namespace {

const char* SkipBlanks(const char* p, const char* end)
{
    while (p < end && IsBlank(*p))
        ++p;
    return p;
}

} // namespace

bool ScanIntField(const std::string& text, int& value)
{
    const char* p = text.data();
    return ParseInt(p, text.data() + text.size(), value);
}

bool ScanUnsignedField(const std::string& text, unsigned long long max, unsigned long long& value)
{
    const char* end = text.data() + text.size();
    const char* p = SkipBlanks(text.data(), end);
    if (p < end && *p == '+')
        ++p;
    if (p == end || *p < '0' || *p > '9')
        return false;
    unsigned long long v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + static_cast<unsigned long long>(*p - '0');
        if (v > max)
            return false;
    }
    value = v;
    return true;
}

bool ScanDoubleField(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const char* p = text.data();
    double v = 0;
    if (!ParseDouble(p, end, v))
        return false;
    if (SkipBlanks(p, end) != end)
        return false;
    value = v;
    return true;
}

std::string FormatDoubleField(double value)
{
    return FormatC("%.15g", value);
}

std::size_t CountCharacters(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string OneLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    bool inBreak = false;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            if (!inBreak)
                out += ' ';
            inBreak = true;
            continue;
        }
        inBreak = false;
        out += c;
    }
    return out;
}

CHeaderField::CHeaderField(int control_, FieldKind kind_, int box_)
    : control(control_), kind(kind_), box(box_)
{
}

void CHeaderField::ShowText(const std::string& value)
{
    text = m_strShown = value;
}

void CHeaderField::ShowInt(long long value)
{
    ShowText(FormatC("%lld", value));
}

void CHeaderField::ShowDouble(double value)
{
    ShowText(FormatDoubleField(value));
}

void CHeaderField::ShowIndex(int value)
{
    index = m_nShownIndex = value;
}

void CHeaderField::Differs(int indexShown)
{
    ShowText(std::string());
    ShowIndex(indexShown);
    apply = false;
    m_bAgreed = false;
}

void CHeaderField::Edit()
{
    if (tickedByEdit)
        apply = true;
    if (kind == FieldKind::List)
        edited = true;
}

bool CHeaderField::Changed() const
{
    switch (kind) {
    case FieldKind::Radio:
    case FieldKind::Choice:
        return index != m_nShownIndex;
    case FieldKind::List:
        return edited;
    default:
        return text != m_strShown;
    }
}

bool CHeaderField::WillWrite() const
{
    if ((kind == FieldKind::Radio || kind == FieldKind::Choice) && index < 0)
        return false;
    return apply && (!m_bAgreed || Changed());
}

bool CHeaderField::Validate(FieldError& error) const
{
    auto fail = [&](unsigned prompt, std::string arg = std::string()) {
        error.control = control;
        error.prompt = prompt;
        error.arg = std::move(arg);
        return false;
    };
    auto tooLarge = [&](double magnitude) {
        return maxMagnitude > 0 && !(std::fabs(magnitude) <= maxMagnitude);
    };
    switch (kind) {
    case FieldKind::Text:
        if (maxLength > 0 && CountCharacters(TextValue()) > maxLength)
            return fail(res::headers::IDP_PARSE_STRING_SIZE, std::to_string(maxLength));
        return true;
    case FieldKind::Int: {
        int value = 0;
        if (!ScanIntField(text, value))
            return fail(res::headers::IDP_PARSE_INT);
        return tooLarge(value) ? fail(res::headers::IDS_OUT_OF_RANGE) : true;
    }
    case FieldKind::Unsigned: {
        unsigned long long value = 0;
        if (!ScanUnsignedField(text, UINT_MAX, value))
            return fail(res::headers::IDP_PARSE_UINT);
        return tooLarge(static_cast<double>(value)) ? fail(res::headers::IDS_OUT_OF_RANGE) : true;
    }
    case FieldKind::Double: {
        double value = 0;
        if (!ScanDoubleField(text, value))
            return fail(res::headers::IDP_PARSE_REAL);
        return tooLarge(value) ? fail(res::headers::IDS_OUT_OF_RANGE) : true;
    }
    default:
        return true;
    }
}

int CHeaderField::IntValue() const
{
    int value = 0;
    return ScanIntField(text, value) ? value : 0;
}

unsigned long long CHeaderField::UnsignedValue() const
{
    unsigned long long value = 0;
    return ScanUnsignedField(text, UINT_MAX, value) ? value : 0;
}

double CHeaderField::DoubleValue() const
{
    double value = 0;
    return ScanDoubleField(text, value) ? value : 0.0;
}

std::string CHeaderField::TextValue() const
{
    return multiLine ? text : OneLine(text);
}
