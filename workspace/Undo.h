#pragma once
// Undo and redo by whole snapshots: after every change the complete
// workspace is serialised into memory, and undoing means reading an earlier
// snapshot back. Nothing of it is ever written to disk.

#include <cstddef>
#include <deque>
#include <vector>

class CArchive;

class CUndo
{
public:
    using Snapshot = std::vector<unsigned char>;

    CUndo() = default;
    CUndo(const CUndo&) = delete;
    CUndo& operator=(const CUndo&) = delete;
    virtual ~CUndo() = default;

    // Writes or reads the whole workspace. Reading must read everything
    // before it replaces anything: when it throws, the workspace is as it
    // was.
    virtual void Serialize(CArchive& ar) = 0;
    virtual void DeleteContents() = 0;

    // Records the current state; empties the redo list.
    void CheckPoint();
    bool CanUndo() const { return m_undo.size() > 1; }
    bool CanRedo() const { return !m_redo.empty(); }
    // Move one state back or forward. False when there is nothing to do or
    // the snapshot could not be read back; then both lists and the
    // workspace are as they were.
    bool Undo();
    bool Redo();
    void ClearRedoList() { m_redo.clear(); }
    // Whether the workspace still is what the last checkpoint recorded.
    bool MatchesCheckPoint();
    // Reads the last checkpoint back over a workspace that a failed command
    // left half-changed; both lists stay as they are. False when there is
    // no checkpoint or it cannot be read.
    bool RevertToCheckPoint();
    // Forgets every earlier state and the redo list: the current state
    // becomes the only one, as in a workspace just started.
    void ResetHistory();

    void Store(Snapshot& snapshot);
    void Load(const Snapshot& snapshot);

    std::size_t UndoCount() const { return m_undo.size(); }
    // How many checkpoints were recorded in all.
    long CheckPointCount() const { return m_nCheckPoints; }
    std::size_t RedoCount() const { return m_redo.size(); }

private:
    std::deque<Snapshot> m_undo;   // front: the current state; back: the oldest
    std::deque<Snapshot> m_redo;   // front: what the next Redo restores
    std::size_t m_nGrowSize = 32768;
    int m_nLevels = 10;            // the undo list never holds more than levels + 1
    long m_nCheckPoints = 0;
};
