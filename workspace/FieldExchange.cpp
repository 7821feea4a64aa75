/*
 * Reads what the user typed back into numbers and texts, and gives each header field a memory of
 * what it showed when the editor opened. The scanners take the point or the interface language's
 * single-character decimal separator and refuse a text that goes on into more of a number.
 * CHeaderField runs the same scanners in Validate and in its value getters, so a text that passes
 * validation reads to the same value when it is written. The Show methods set the control's value
 * and the remembered one together, so they belong to loading, before any edit. Changed compares
 * against that memory, and WillWrite joins it with the apply box and with whether the photometries
 * agreed.
 */
#include "workspace/FieldExchange.h"

#include <climits>

#include "platform/Encoding.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"
#include "res/Resource.h"
#include "res/ResourceHeaders.h"

namespace {

const char* SkipBlanks(const char* p, const char* end)
{
    while (p < end && IsBlank(*p))
        ++p;
    return p;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a whole number read up to `p` goes on with more of a number: a
// decimal separator or a comma, then a digit. "2,5" is no whole number, and
// "1.000" or "1,000" no count of 1, whichever the language groups digits
// with; "12 lamps" is 12.
bool FollowedByMoreDigits(const char* p, const char* end)
{
    const char separator = TypedDecimalSeparator();
    const bool mark = p < end && (*p == '.' || *p == ',' || (separator != 0 && *p == separator));
    // A digit must follow at once: "12." and "12, 3" still read as 12, while "2,5" and "1.000" are
    // refused.
    return mark && p + 1 < end && IsDigit(p[1]);
}

} // namespace

char TypedDecimalSeparator()
{
    const std::string separator = LoadResString(res::IDS_DECIMAL_SEPARATOR);
    // An empty or multi-character pack string, the point itself or a blank gives 0, so only the
    // point is taken.
    return separator.size() == 1 && separator[0] != '.' && !IsBlank(separator[0]) ? separator[0] : 0;
}

bool ScanIntField(const std::string& text, int& value)
{
    const char* p = text.data();
    const char* end = p + text.size();
    int v = 0;
    // The check looks at `p` as ParseInt leaves it, so "12 lamps" gives 12 and "2,5" is refused.
    if (!ParseInt(p, end, v) || FollowedByMoreDigits(p, end))
        return false;
    value = v;
    return true;
}

bool ScanUnsignedField(const std::string& text, unsigned long long max, unsigned long long& value)
{
    const char* end = text.data() + text.size();
    const char* p = SkipBlanks(text.data(), end);
    // Only '+' is skipped; a '-' then fails the digit test below, so "-1" is refused rather than
    // wrapping round.
    if (p < end && *p == '+')
        ++p;
    if (p == end || !IsDigit(*p))
        return false;
    unsigned long long v = 0;
    for (; p < end && IsDigit(*p); ++p) {
        v = v * 10 + static_cast<unsigned long long>(*p - '0');
        // Checked after every digit: with `max` at UINT_MAX, as the callers pass it, `v` never
        // exceeds max*10+9, so the multiplication cannot overflow an unsigned long long.
        if (v > max)
            return false;
    }
    if (FollowedByMoreDigits(p, end))
        return false;
    value = v;
    return true;
}

bool ScanDoubleField(const std::string& text, double& value)
{
    std::string t = text;
    // The language's separator stands for the point; a text with both
    // (digit grouping) or with two of them is not one number.
    if (const char separator = TypedDecimalSeparator(); separator != 0) {
        // With ',' as the separator, "1,5" becomes "1.5", while "1.000,5" and "1,2,3" are refused;
        // with the separator 0, a comma is left for ParseDouble to stop at.
        const std::size_t at = t.find(separator);
        if (at != std::string::npos) {
            if (t.find('.') != std::string::npos || t.find(separator, at + 1) != std::string::npos)
                return false;
            t[at] = '.';
        }
    }
    const char* end = t.data() + t.size();
    const char* p = t.data();
    double v = 0;
    if (!ParseDouble(p, end, v))
        return false;
    // Only trailing blanks may follow the number: "1.5 m" is refused.
    if (SkipBlanks(p, end) != end)
        return false;
    value = v;
    return true;
}

std::string FormatDoubleField(double value)
{
    return FormatC("%.15g", value);
}


std::string OneLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    bool inBreak = false;
    // A mixed run counts as one break: "a\r\n\r\nb" gives "a b".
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

std::string LineFeedsOnly(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else {
            out += '\n';
            // A CR LF pair is one break: "a\r\nb" gives "a\nb", while "a\r\rb" gives "a\n\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        }
    }
    return out;
}

CHeaderField::CHeaderField(int control_, FieldKind kind_, int box_)
    : control(control_), kind(kind_), box(box_)
{
}

CHeaderField& CHeaderField::Limit(double lo, double hi, unsigned prompt, std::string arg)
{
    limited = true;
    minValue = lo;
    maxValue = hi;
    rangePrompt = prompt;
    rangeArg = std::move(arg);
    return *this;
}

void CHeaderField::ShowText(const std::string& value)
{
    // The text and its remembered copy are set together, so Changed stays false until the user
    // types.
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

// The empty text also becomes what was shown, and the cleared m_bAgreed makes WillWrite true for
// this field as soon as its box is ticked again, even with the text unchanged.
void CHeaderField::Differs(int indexShown)
{
    ShowText(std::string());
    ShowIndex(indexShown);
    apply = false;
    m_bAgreed = false;
}

void CHeaderField::Edit()
{
    // A List field has no text to compare, so this flag alone is what Changed reports for it.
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
        // The texts are compared, not the values: typing "1.50" where "1.5" was shown counts as a
        // change and is written.
        return text != m_strShown;
    }
}

bool CHeaderField::WillWrite() const
{
    // A group or combo box left at -1 is never written, even when ticked.
    if ((kind == FieldKind::Radio || kind == FieldKind::Choice) && index < 0)
        return false;
    return apply && (!m_bAgreed || Changed());
}

bool CHeaderField::Validate(FieldError& error) const
{
    // Fills `error` and returns false, so `return fail(...)` both reports and refuses.
    auto fail = [&](unsigned prompt, std::string arg = std::string()) {
        error.control = control;
        error.prompt = prompt;
        error.arg = std::move(arg);
        return false;
    };
    auto outside = [&](double value) {
        // Negated, so a value that compares false both ways counts as outside.
        return limited && !(value >= minValue && value <= maxValue);
    };
    auto inRange = [&](double value) {
        return outside(value) ? fail(rangePrompt, rangeArg) : true;
    };
    switch (kind) {
    case FieldKind::Text:
        // The length is taken on the text as it will be written, after OneLine or LineFeedsOnly.
        if (maxLength > 0 && CountCharacters(TextValue()) > maxLength)
            return fail(res::headers::IDP_PARSE_STRING_SIZE, std::to_string(maxLength));
        return true;
    case FieldKind::Int: {
        int value = 0;
        if (!ScanIntField(text, value))
            return fail(res::headers::IDP_PARSE_INT);
        return inRange(value);
    }
    case FieldKind::Unsigned: {
        unsigned long long value = 0;
        if (!ScanUnsignedField(text, UINT_MAX, value))
            return fail(res::headers::IDP_PARSE_UINT);
        // Converted to double so that the same limits and message apply as for the other number
        // kinds.
        return inRange(static_cast<double>(value));
    }
    case FieldKind::Double: {
        double value = 0;
        if (!ScanDoubleField(text, value))
            return fail(res::headers::IDP_PARSE_REAL);
        return inRange(value);
    }
    default:
        return true;
    }
}

int CHeaderField::IntValue() const
{
    int value = 0;
    // 0 also stands for an unreadable text; only Validate tells the two apart.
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
    return multiLine ? LineFeedsOnly(text) : OneLine(text);
}
