#include "workspace/Undo.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

void CUndo::Store(Snapshot& snapshot)
{
    snapshot.clear();
    snapshot.reserve(m_nGrowSize);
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
    Store(snapshot);
    if (m_undo.size() > static_cast<std::size_t>(m_nLevels))
        m_undo.pop_back();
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
