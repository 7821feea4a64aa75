#include "workspace/Undo.h"

#include <algorithm>

#include "platform/Archive.h"
#include "platform/Exceptions.h"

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
    Snapshot snapshot;
    // The oldest state goes when the list is full: its memory, already
    // mapped, takes the new one (fresh pages of a large workspace cost more
    // than writing it). Should writing fail, that state is gone as it would
    // have been after a success.
    if (m_undo.size() > static_cast<std::size_t>(m_nLevels)) {
        snapshot.swap(m_undo.back());
        m_undo.pop_back();
    }
    Store(snapshot);
    m_undo.push_front(std::move(snapshot));
    ClearRedoList();
    ++m_nCheckPoints;
}

void CUndo::ResetHistory()
{
    m_undo.clear();
    m_redo.clear();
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
    if (m_undo.size() > static_cast<std::size_t>(m_nLevels))
        m_undo.pop_back();
    m_undo.push_front(std::move(m_redo.front()));
    m_redo.pop_front();
    return true;
}
