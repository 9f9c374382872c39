#pragma once

#include "app/project/ProjectOwner.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Project {
class CProject;
class CSync;
} // namespace Project

namespace Undo {

// One state of the history: the project as it was and which state of its owner it is.
struct SSnapshot {
    std::unique_ptr<Project::CProject> m_project;
    Project::StateId m_state = Project::kUnsavedState;
};

// A bounded stack of owned project snapshots, oldest first; at capacity a
// push drops the oldest.
class CStack {
public:
    explicit CStack(uint32_t capacity) : m_capacity(capacity) {}

    // The snapshot no longer claims a generated sample file, then goes on top. One that
    // claimed one is no longer the state that was saved with it.
    void Push(SSnapshot snapshot);
    // Both require a non-empty stack.
    const Project::CProject& Peek() const { return *m_snapshots.back().m_project; }
    SSnapshot Pop();
    uint32_t GetSize() const { return static_cast<uint32_t>(m_snapshots.size()); }
    void Clear() { m_snapshots.clear(); }

private:
    uint32_t m_capacity;
    std::deque<SSnapshot> m_snapshots;
};

} // namespace Undo

// Told whenever undo or redo availability may have changed.
class IUndoUI {
public:
    virtual ~IUndoUI() = default;
    virtual void Undo_UpdateUI() = 0;
};

// Undo and redo by whole-project snapshots. Every change set the views
// receive is offered to AddUndoPoint first; when the rules find it worth a
// point, a copy of the project goes on the undo stack. Undo and redo hand a
// stored copy to the owner of the current project, which replaces the project
// and tells the views the difference. Each snapshot keeps the owner's identity
// of its state, which comes back with it, and every modification time, so a
// restored state is the state it was, also on disk. Also remembers every project checksum
// seen, so sample files generated from earlier states are recognised.
// A singleton of the main thread.
class CUndoHandler {
public:
    enum EUndo : int32_t {
        kAddUndoPoint = 0,
        kNoUndoPoint = 2,
    };
    static constexpr uint32_t kCapacity = 30;

    static void S_Create();
    static CUndoHandler* S_Get() { return s_instance.get(); }
    static void S_Destroy();

    // Calls the interface at once when not null.
    void SetUI(IUndoUI* ui);
    // Forgets every snapshot and checksum; the interface is not told.
    void Clear();

    // The rule-based entry point for every change set reaching the views.
    void AddUndoPoint(const Project::CProject& project, const Project::CSync& sync);
    // Stores the current project as a point whatever it holds.
    void AddUndoPoint();
    // The next change set makes no point.
    void InhibitOneUndoPoint();
    EUndo IsAddUndoPoint(const Project::CProject& project, const Project::CSync& sync);

    void Undo();
    void Redo();
    // The top of the undo stack is the state the user sees, so undo needs two.
    bool HasUndoPoints() const { return m_undo.GetSize() >= 2; }
    bool HasRedoPoints() const { return m_redo.GetSize() >= 1; }
    bool DoesProjCRCExist(uint32_t crc) const;

    // For inspection: the number of snapshots on each stack.
    uint32_t GetUndoSize() const { return m_undo.GetSize(); }
    uint32_t GetRedoSize() const { return m_redo.GetSize(); }

private:
    CUndoHandler() = default;

    static bool IsRefused();
    void RecordCrc(const Project::CProject& project);
    bool DiffersFromTop(const Project::CProject& project) const;
    void StorePoint(const Project::CProject& project);
    void Restore(Undo::SSnapshot snapshot);
    void UpdateUI();

    static std::unique_ptr<CUndoHandler> s_instance;

    IUndoUI* m_ui = nullptr;
    Undo::CStack m_undo{kCapacity};
    Undo::CStack m_redo{kCapacity};
    int32_t m_inhibitCount = 0;
    bool m_restoring = false;
    std::vector<uint32_t> m_crcs;
};
