#include "model/AngleLists.h"

#include <cmath>
#include <string>

#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "res/ResourceMessages.h"

namespace {

[[noreturn]] void Fail(const AngleListRule& rule, std::size_t n, std::size_t i,
                       const std::string& why)
{
    const int line = rule.line ? rule.line(i) : 0;
    const std::string angle =
        ResMessage(res::IDS_MSG_NTH_OF, rule.what, std::to_string(i + 1), std::to_string(n));
    throw CFileFormatException(ResMessage(res::IDS_MSG_ITEM, angle, why),
                               line > 0 ? line : CFileFormatException::kNoLine);
}

// An angle as the messages give it.
std::string G(double angle)
{
    return FormatC("%g", angle);
}

// The first step down in the file's list after angle i: the wrap that moved
// the angles up to it by a turn. The list's size when there is none.
std::size_t StepDownAfter(const std::vector<double>& read, std::size_t i)
{
    for (std::size_t k = i + 1; k < read.size(); ++k)
        if (read[k] < read[k - 1])
            return k;
    return read.size();
}

} // namespace

void CheckAngleList(const std::vector<double>& read, const std::vector<double>& angles,
                    const AngleListRule& rule, std::size_t first, std::size_t count)
{
    const std::size_t n = read.size();
    const std::size_t end = count > n - first ? n : first + count;
    for (std::size_t i = first; i < end; ++i) {
        if (!std::isfinite(read[i]))
            Fail(rule, n, i, ResMessage(res::IDS_ANGLE_NOT_FINITE));
        if (i == first || angles[i] > angles[i - 1])
            continue;
        if (read[i] == read[i - 1])
            Fail(rule, n, i, ResMessage(res::IDS_ANGLE_REPEATED, G(read[i])));
        if (read[i] < read[i - 1] - 360.0)
            Fail(rule, n, i, ResMessage(res::IDS_ANGLE_FALLS_BY_TURN, G(read[i]), G(read[i - 1])));
        if (angles[i] == angles[i - 1])
            Fail(rule, n, i, ResMessage(res::IDS_ANGLE_SAME_DIRECTION, G(read[i]), G(read[i - 1])));
        Fail(rule, n, i, ResMessage(res::IDS_ANGLE_BELOW, G(read[i]), G(read[i - 1])));
    }
    for (std::size_t i = first; i < end; ++i) {
        if (std::fabs(angles[i]) <= rule.limit)
            continue;
        const std::size_t k = StepDownAfter(read, i);
        if (angles[i] == read[i] || !(std::fabs(read[i]) <= rule.limit) || k == n)
            Fail(rule, n, i, ResMessage(res::IDS_ANGLE_OUT_OF_RANGE, G(read[i]), G(rule.limit)));
        // In range as the file gives it: a step down later on was taken as
        // a wrap past 360, and no wrap makes the list a range of directions.
        Fail(rule, n, k, ResMessage(res::IDS_ANGLE_BELOW, G(read[k]), G(read[k - 1])));
    }
    if (end - first > 1 && angles[end - 1] - angles[first] > 360.0) {
        const std::size_t k = StepDownAfter(read, first);
        if (k == n)
            Fail(rule, n, end - 1,
                 ResMessage(res::IDS_ANGLE_BEYOND_TURN, G(read[end - 1]), G(read[first])));
        Fail(rule, n, k, ResMessage(res::IDS_ANGLE_WRAPS_BEYOND_TURN, G(read[k]), G(read[k - 1])));
    }
}
