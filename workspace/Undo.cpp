#include "workspace/Undo.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <unordered_set>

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

std::size_t TableBytes(const Array& table)
{
    return sizeof(ArrayRep) + sizeof(double) * static_cast<std::size_t>(table.Size());
}

bool SameNumbers(const Array& a, const Array& b)
{
    return a.Rep() == b.Rep() ||
           (a.Size() == b.Size() && std::equal(a.Data(), a.Data() + a.Size(), b.Data()));
}

} // namespace

bool CUndo::Snapshot::operator==(const Snapshot& other) const
{
    return bytes == other.bytes && tables.size() == other.tables.size() &&
           std::equal(tables.begin(), tables.end(), other.tables.begin(), SameNumbers);
}

void CUndo::Store(Snapshot& snapshot)
{
    snapshot.bytes.clear();
    snapshot.tables.clear();
    // The workspace seldom changes much between two snapshots: room for as
    // much as the last one saves growing a snapshot step by step.
    if (!m_undo.empty()) {
        snapshot.bytes.reserve(m_undo.front().bytes.size());
        snapshot.tables.reserve(m_undo.front().tables.size());
    }
    CArchive ar(snapshot.bytes, CArchive::store);
    ar.ShareTables(&snapshot.tables);
    Serialize(ar);
}

void CUndo::Load(const Snapshot& snapshot)
{
    CArchive ar(snapshot.bytes.data(), snapshot.bytes.size());
    ar.ShareTables(&snapshot.tables);
    Serialize(ar);
}

void CUndo::CheckPoint()
{
    // Written into the buffer of a state let go before: its pages, already
    // mapped, cost nothing, where fresh pages of a large workspace cost more
    // than writing it.
    Snapshot snapshot;
    snapshot.bytes.swap(m_spare);
    Store(snapshot);
    ClearRedoList();

    // Room kept for a larger workspace than this one (closed photometries,
    // a reused buffer) would count against the limit.
    std::vector<unsigned char>& bytes = snapshot.bytes;
    const std::size_t spare = bytes.capacity() - bytes.size();
    if (spare > bytes.size() / 8 + m_nGrowSize) {
        bytes.shrink_to_fit();
        Released(spare);
    }
    // A smaller workspace than before: photometries were closed.
    if (!m_undo.empty() && m_undo.front().bytes.size() > bytes.size())
        Released(m_undo.front().bytes.size() - bytes.size());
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
    m_nDroppedForMemory = 0;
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
    // A table shared by several states is held once; one that the current
    // state holds too would be held without the history.
    std::unordered_set<const ArrayRep*> counted;
    if (!m_undo.empty())
        for (const Array& table : m_undo.front().tables)
            counted.insert(table.Rep());
    std::size_t bytes = 0;
    auto add = [&](const Snapshot& snapshot) {
        bytes += snapshot.bytes.capacity();
        for (const Array& table : snapshot.tables)
            if (counted.insert(table.Rep()).second)
                bytes += TableBytes(table);
    };
    for (std::size_t i = 1; i < m_undo.size(); ++i)
        add(m_undo[i]);
    for (const Snapshot& snapshot : m_redo)
        add(snapshot);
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
        if (m_undo.size() <= static_cast<std::size_t>(m_nLevels) + 1)
            ++m_nDroppedForMemory;
        LetGo(std::move(m_undo.back()));
        m_undo.pop_back();
    }
    // A buffer kept for a larger workspace than the current one goes too.
    if (m_spare.capacity() > SpareRoom()) {
        Released(m_spare.capacity());
        std::vector<unsigned char>().swap(m_spare);
    }
}

std::size_t CUndo::SpareRoom() const
{
    const std::size_t current = m_undo.empty() ? 0 : m_undo.front().bytes.size();
    return 2 * current + m_nGrowSize;
}

void CUndo::LetGo(Snapshot&& snapshot)
{
    // The largest buffer that suits the current workspace is kept for the
    // next checkpoint; any other is freed, and so is every table that no
    // other state and no photometry holds.
    Snapshot freed(std::move(snapshot));
    for (const Array& table : freed.tables)
        if (table.Rep()->m_nRefs == 1)
            Released(TableBytes(table));
    std::vector<unsigned char>& bytes = freed.bytes;
    if (bytes.capacity() <= SpareRoom() && bytes.capacity() > m_spare.capacity())
        bytes.swap(m_spare);
    Released(bytes.capacity());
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
