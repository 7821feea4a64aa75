/*
 * Writer-side number text, reader messages and small table and angle helpers, plus CNumberLines,
 * which builds one line in a buffer and writes it to the file only when the line fills or End is
 * called. Numbers are refused, with the field named, when they are not finite.
 */
#include "model/FormatText.h"

#include <algorithm>
#include <cmath>

#include "model/Array.h"
#include "model/Fotometria.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"

void AppendWrittenNumber(std::string& out, double value, ResText<0> what)
{
    if (!std::isfinite(value))
        throw CFileFormatException(ResMessage(res::IDS_SAVE_NOT_FINITE, ResMessage(what)),
                                   CFileFormatException::kNoLine);
    AppendNumber(out, value);
}

std::string WrittenNumber(double value, ResText<0> what)
{
    std::string out;
    AppendWrittenNumber(out, value, what);
    return out;
}

std::string BelowZeroText(double value, const char* unit)
{
    return ResMessage(res::IDS_READ_BELOW_ZERO, FormatNumber(value), unit);
}

double TablePeak(const Matrix& table)
{
    double peak = 0.0;
    for (int i = 0; i < table.Size(); ++i)
        peak = std::max(peak, std::fabs(table[i]));
    return peak;
}

double IntensityAllowance(int format, double peak)
{
    // For a peak of 1000, PHILLUM allows 0.1 and other formats 0.01. The added 1e-300 keeps the
    // allowance above 0 for a dark table.
    return (format == FORMAT_PHILLUM ? 1e-4 : 1e-5) * peak + 1e-300;
}

std::string SingleLine(std::string_view text, std::size_t maxChars)
{
    std::string line = LeftChars(text, maxChars);
    for (char& c : line)
        if (c == '\n')
            c = ' ';
    return line;
}

void UnwrapAngles(std::vector<double>& angles)
{
    // From the end, counting the steps down passed so far: linear however
    // often the list falls.
    double shift = 0.0;
    // Example: 345, 0, 15. At 15 nothing shifts. At 0 the step down from 345 adds 360 to the
    // shift. Then 345 becomes -15, giving -15, 0, 15.
    for (std::size_t i = angles.size(); i-- > 0;) {
        const bool down = i > 0 && angles[i] < angles[i - 1];
        angles[i] -= shift;
        if (down)
            shift += 360.0;
    }
}

CNumberLines::CNumberLines(CTextWriter& file, std::size_t maxChars, std::string_view start)
    : m_file(file), m_nMaxChars(maxChars), m_line(start)
{
}

void CNumberLines::Add(double value, ResText<0> what)
{
    // The length is checked before a value is appended, so a line may run past the limit by one
    // number and its blank.
    if (m_line.size() > m_nMaxChars) {
        m_line += '\n';
        Flush();
    }
    AppendWrittenNumber(m_line, value, what);
    m_line += ' ';
}

void CNumberLines::AddText(std::string_view text)
{
    if (m_line.size() > m_nMaxChars) {
        m_line += '\n';
        Flush();
    }
    m_line += text;
}

void CNumberLines::End()
{
    // The line end is written even when nothing was added since the last flush.
    m_line += '\n';
    Flush();
}

void CNumberLines::Flush()
{
    m_file.Write(m_line);
    m_line.clear();
}
