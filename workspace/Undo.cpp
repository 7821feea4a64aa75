#include "workspace/Undo.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Settings.h"
#include "platform/Strings.h"

namespace {

// Memory let go in smaller amounts is not worth a walk over the allocator's
// free lists.
constexpr std::size_t kReleaseWorthReturning = 1u << 20;

// The largest limit taken from the settings: more than any machine has.
constexpr std::size_t kLargestLimitMB = std::min<std::size_t>(std::size_t(1) << 20, SIZE_MAX >> 20);

} // namespace

void CUndo::Store(Snapshot& snapshot)
{
    snapshot.clear();
    // The workspace seldom changes much between two snapshots: room for as
    // much as the last one saves growing a large snapshot step by step.
    std::size_t expected = m_nGrowSize;
    if (!m_undo.empty())
        expected = std::max(expected, m_undo.front().size() + m_nGrowSize);
    snapshot.reserve(expected);
    CArchive ar(snapshot, CArchive::store);
    Serialize(ar);
}

void CUndo::Load(const Snapshot& snapshot)
{
    CArchive ar(snapshot.data(), snapshot.size());
    Serialize(ar);
}

void CUndo::CheckPoint()
{
    // Written into the buffer of a state let go before: its pages, already
    // mapped, cost nothing, where fresh pages of a large workspace cost more
    // than writing it.
    Snapshot snapshot;
    snapshot.swap(m_spare);
    Store(snapshot);
    ClearRedoList();

    // Room kept for a larger workspace than this one (closed photometries,
    // a reused buffer) would count against the limit.
    const std::size_t spare = snapshot.capacity() - snapshot.size();
    if (spare > snapshot.size() / 8 + m_nGrowSize) {
        snapshot.shrink_to_fit();
        Released(spare);
    }
    // A smaller workspace than before: photometries were closed.
    if (!m_undo.empty() && m_undo.front().size() > snapshot.size())
        Released(m_undo.front().size() - snapshot.size());
    m_undo.push_front(std::move(snapshot));
    Trim();
    ++m_nCheckPoints;
}

void CUndo::ClearRedoList()
{
    while (!m_redo.empty()) {
        LetGo(std::move(m_redo.back()));
        m_redo.pop_back();
    }
}

void CUndo::ResetHistory()
{
    ClearRedoList();
    while (!m_undo.empty()) {
        LetGo(std::move(m_undo.back()));
        m_undo.pop_back();
    }
    CheckPoint();
}

bool CUndo::MatchesCheckPoint()
{
    if (m_undo.empty())
        return false;
    Snapshot now;
    Store(now);
    return now == m_undo.front();
}

bool CUndo::RevertToCheckPoint()
{
    if (m_undo.empty())
        return false;
    try {
        Load(m_undo.front());
    } catch (const CException&) {
        return false;
    }
    return true;
}

bool CUndo::Undo()
{
    if (!CanUndo())
        return false;
    try {
        Load(m_undo[1]);
    } catch (const CException&) {
        return false;
    }
    m_redo.push_front(std::move(m_undo.front()));
    m_undo.pop_front();
    Trim();
    return true;
}

bool CUndo::Redo()
{
    if (!CanRedo())
        return false;
    try {
        Load(m_redo.front());
    } catch (const CException&) {
        return false;
    }
    m_undo.push_front(std::move(m_redo.front()));
    m_redo.pop_front();
    Trim();
    return true;
}

void CUndo::SetMemoryLimit(std::size_t bytes)
{
    m_nMemoryLimit = bytes;
    Trim();
}

std::size_t CUndo::HistoryBytes() const
{
    std::size_t bytes = 0;
    for (std::size_t i = 1; i < m_undo.size(); ++i)
        bytes += m_undo[i].capacity();
    for (const Snapshot& snapshot : m_redo)
        bytes += snapshot.capacity();
    return bytes;
}

void CUndo::Trim()
{
    auto full = [this] {
        return m_undo.size() > static_cast<std::size_t>(m_nLevels) + 1 ||
               HistoryBytes() > m_nMemoryLimit;
    };
    // Never the current state or the one before it, and never what Redo
    // restores.
    while (m_undo.size() > 2 && full()) {
        LetGo(std::move(m_undo.back()));
        m_undo.pop_back();
    }
    // A buffer kept for a larger workspace than the current one goes too.
    if (m_spare.capacity() > SpareRoom()) {
        Released(m_spare.capacity());
        Snapshot().swap(m_spare);
    }
}

std::size_t CUndo::SpareRoom() const
{
    const std::size_t current = m_undo.empty() ? 0 : m_undo.front().size();
    return 2 * current + m_nGrowSize;
}

void CUndo::LetGo(Snapshot&& snapshot)
{
    // The largest buffer that suits the current workspace is kept for the
    // next checkpoint; any other is freed.
    Snapshot freed(std::move(snapshot));
    if (freed.capacity() <= SpareRoom() && freed.capacity() > m_spare.capacity())
        freed.swap(m_spare);
    Released(freed.capacity());
}

void CUndo::Released(std::size_t bytes)
{
    m_nReleased += bytes;
}

bool CUndo::TakeMemoryReleased()
{
    if (m_nReleased < kReleaseWorthReturning)
        return false;
    m_nReleased = 0;
    return true;
}

std::size_t ReadUndoMemoryLimit()
{
    std::string text;
    std::size_t mb = CUndo::kDefaultMemoryLimitMB;
    if (CRegSettings(GetAppRegistryKey()).ReadString("Settings", "UndoMemoryMB", text)) {
        const std::string trimmed = Trim(text);
        std::size_t value = 0;
        const char* end = trimmed.data() + trimmed.size();
        const std::from_chars_result r = std::from_chars(trimmed.data(), end, value);
        if (r.ec == std::errc() && r.ptr == end && !trimmed.empty())
            mb = std::min(value, kLargestLimitMB);
    }
    return mb << 20;
}
