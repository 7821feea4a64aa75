#pragma once
// Undo and redo by whole snapshots: after every change the complete
// workspace is serialised into memory, and undoing means reading an earlier
// snapshot back. Nothing of it is ever written to disk.
//
// The history is bounded twice: by levels (at most ten states before the
// current one) and by memory (the snapshots of the states before the
// current one, undo and redo alike, take at most the memory limit). When a
// bound is reached the oldest states go first, so a large workspace simply
// undoes fewer steps. The current state, the one before it (the last change
// can always be undone) and the states Redo restores are never dropped.
//
// A snapshot keeps the large tables of numbers (intensities, angles) by
// sharing their storage with the workspace and with the other snapshots:
// copy on write keeps each as it was recorded, so a state costs only what
// changed since the one before it, and reading it back gives the very
// numbers recorded without copying them.

#include <cstddef>
#include <deque>
#include <vector>

#include "model/Array.h"

class CArchive;

class CUndo
{
public:
    // One state: the archive's bytes and the tables they refer to.
    struct Snapshot
    {
        std::vector<unsigned char> bytes;
        std::vector<Array> tables;

        // The same bytes and tables of the same numbers.
        bool operator==(const Snapshot& other) const;
        bool operator!=(const Snapshot& other) const { return !(*this == other); }
    };

    // The memory the earlier states may take unless a setting says
    // otherwise: ten states of the workspaces users keep open, two of
    // twenty of the largest photometries there are.
    static constexpr std::size_t kDefaultMemoryLimitMB = 32;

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
    void ClearRedoList();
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

    // The memory the snapshots of the earlier states (and of those Redo
    // restores) may take, in bytes; the oldest go first once it is
    // exceeded, down to the state before the current one. 0 keeps that one
    // alone.
    void SetMemoryLimit(std::size_t bytes);
    std::size_t MemoryLimit() const { return m_nMemoryLimit; }
    // What the snapshots of every state but the current one take now: their
    // bytes, and each table once that the current state does not hold.
    std::size_t HistoryBytes() const;
    // Whether snapshots worth giving back to the system were let go since
    // the last call (states dropped, or a workspace that shrank); the
    // program then returns the memory freed once it is idle.
    bool TakeMemoryReleased();

    // How many earlier states the memory limit has dropped since the
    // history began (not those beyond the levels).
    std::size_t StatesDroppedForMemory() const { return m_nDroppedForMemory; }

    std::size_t UndoCount() const { return m_undo.size(); }
    // How many checkpoints were recorded in all.
    long CheckPointCount() const { return m_nCheckPoints; }
    std::size_t RedoCount() const { return m_redo.size(); }

private:
    // Drops the oldest states beyond the levels and the memory limit.
    void Trim();
    // A snapshot no list holds any more: kept as the spare buffer, or freed.
    void LetGo(Snapshot&& snapshot);
    // The largest spare buffer worth keeping for the current workspace.
    std::size_t SpareRoom() const;
    void Released(std::size_t bytes);

    std::deque<Snapshot> m_undo;   // front: the current state; back: the oldest
    std::deque<Snapshot> m_redo;   // front: what the next Redo restores
    // A buffer let go, about the size of the current state, that the next
    // checkpoint writes into.
    std::vector<unsigned char> m_spare;
    std::size_t m_nGrowSize = 32768;
    int m_nLevels = 10;            // the undo list never holds more than levels + 1
    std::size_t m_nMemoryLimit = kDefaultMemoryLimitMB << 20;
    std::size_t m_nReleased = 0;   // bytes let go since TakeMemoryReleased
    std::size_t m_nDroppedForMemory = 0;
    long m_nCheckPoints = 0;
};

// The memory limit of the undo history from the settings ("UndoMemoryMB"
// under the program's "Settings" key, in megabytes); the default when it
// is not set or not a whole number of megabytes.
std::size_t ReadUndoMemoryLimit();
