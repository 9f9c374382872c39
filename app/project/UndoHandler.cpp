#include "app/project/UndoHandler.h"

#include "app/project/Instrument.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <algorithm>

namespace {

uint32_t ProjCrc(const Project::CProject& project) {
    return static_cast<uint32_t>(project.Inst_Get().Get(Project::EParamGlobal::m_crcProj).GetNumber());
}

// The owner's identity of the state the project holds; a project the owner does not hold is
// none of its states.
Project::StateId StateOf(const Project::CProject& project) {
    Project::IProjectOwner* owner = Project::IProjectOwner::S_Get();
    return owner && owner->GetProject() == &project ? owner->GetStateId() : Project::kUnsavedState;
}

} // namespace

namespace Undo {

void CStack::Push(SSnapshot snapshot) {
    // A restored state never claims to match a generated sample file. That is no edit of the
    // user's, so it leaves the modification time as it was.
    Project::CParamMap& params = snapshot.m_project->Inst_Get().GetParams();
    if (params.Set(static_cast<int32_t>(Project::EParamGlobal::m_crc), Project::SValue(Project::kNoCrc)) ==
        Project::CParamMap::kChanged)
        snapshot.m_state = Project::kUnsavedState;
    if (m_snapshots.size() >= m_capacity)
        m_snapshots.pop_front();
    m_snapshots.push_back(std::move(snapshot));
}

SSnapshot CStack::Pop() {
    SSnapshot top = std::move(m_snapshots.back());
    m_snapshots.pop_back();
    return top;
}

} // namespace Undo

std::unique_ptr<CUndoHandler> CUndoHandler::s_instance;

void CUndoHandler::S_Create() {
    s_instance.reset(new CUndoHandler());
}

void CUndoHandler::S_Destroy() {
    if (s_instance)
        s_instance->Clear();
    s_instance.reset();
}

void CUndoHandler::SetUI(IUndoUI* ui) {
    m_ui = ui;
    UpdateUI();
}

void CUndoHandler::Clear() {
    m_undo.Clear();
    m_redo.Clear();
    m_crcs.clear();
}

CUndoHandler::EUndo CUndoHandler::IsAddUndoPoint(const Project::CProject& project,
                                                 const Project::CSync& sync) {
    using namespace Project;
    if (m_inhibitCount > 0) {
        --m_inhibitCount;
        return kNoUndoPoint;
    }
    if (!project.Focus_IsValid())
        return kNoUndoPoint;
    // Moving the note focus, a new sample-file size and the checksums written
    // after generating are no edits of the instrument.
    const size_t count = sync.GetItems().size();
    if (count == 1 && (sync[EParamFocus::m_noteID] || sync[EParamSystem::vsmpSize] ||
                       sync[EParamGlobal::m_crc] || sync[EParamGlobal::m_crcProj]))
        return kNoUndoPoint;
    if (count == 2 && sync[EParamGlobal::m_crc] && sync[EParamGlobal::m_crcProj])
        return kNoUndoPoint;
    if (sync.IsEmpty())
        return kNoUndoPoint;
    if (sync.IsGraph()) {
        // Display-only changes count only when they edited a zone or a stroke.
        CSync any(sync);
        any.Flt_Any(EClass::kStroke);
        any.Flt_Any(EClass::kZone);
        return any.IsEdit(EClass::kStroke) || any.IsEdit(EClass::kZone) ? kAddUndoPoint : kNoUndoPoint;
    }
    return kAddUndoPoint;
}

void CUndoHandler::AddUndoPoint(const Project::CProject& project, const Project::CSync& sync) {
    RecordCrc(project);
    if (IsAddUndoPoint(project, sync) == kAddUndoPoint)
        StorePoint(project);
    m_restoring = false;
}

void CUndoHandler::AddUndoPoint() {
    m_inhibitCount = 0;
    if (const Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        RecordCrc(*project);
        StorePoint(*project);
    }
    m_restoring = false;
}

void CUndoHandler::InhibitOneUndoPoint() {
    if (m_inhibitCount == 0)
        m_inhibitCount = 1;
}

// Whether the project differs from the top snapshot in more than the
// checksum every snapshot gives up when it is pushed; otherwise a project with
// a generated sample file would make a point of every change set, and undo
// steps that change nothing.
bool CUndoHandler::DiffersFromTop(const Project::CProject& project) const {
    if (m_undo.GetSize() == 0)
        return true;
    const Project::CSync diff = m_undo.Peek().GetDiff(project);
    return std::any_of(diff.GetItems().begin(), diff.GetItems().end(), [](const Project::CSyncItem& item) {
        return item.GetClass() != Project::EClass::kGlobal ||
               item.GetParam() != static_cast<int32_t>(Project::EParamGlobal::m_crc);
    });
}

void CUndoHandler::StorePoint(const Project::CProject& project) {
    // Equal states in a row would make undo steps that change nothing.
    if (DiffersFromTop(project))
        m_undo.Push({project.CloneState(), StateOf(project)});
    // A new edit ends the redo history; the state a restore brings back does not.
    if (!m_restoring)
        m_redo.Clear();
    UpdateUI();
}

// Undo and redo replace the whole project, which a generation may be reading.
bool CUndoHandler::IsRefused() {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    return project && project->Edit_Refused();
}

void CUndoHandler::Undo() {
    if (m_undo.GetSize() >= 2 && !IsRefused()) {
        m_redo.Push(m_undo.Pop());
        Restore(m_undo.Pop());
    }
    UpdateUI();
}

void CUndoHandler::Redo() {
    if (m_redo.GetSize() > 0 && !IsRefused())
        Restore(m_redo.Pop());
    UpdateUI();
}

// The restored state comes back through the views' change set, which
// AddUndoPoint then pushes as the new top while the restoring mark keeps the
// redo stack alive.
void CUndoHandler::Restore(Undo::SSnapshot snapshot) {
    Project::IProjectOwner* owner = Project::IProjectOwner::S_Get();
    if (!owner)
        return;
    // The project's file is where it lives now, not part of its history: a state recorded before
    // the first save, named "Untitled" or after the quick save's temporary file, would otherwise
    // be saved as another project over the project's own file.
    snapshot.m_project->SetName(owner->GetProject()->GetName());
    m_restoring = true;
    owner->RestoreProject(*snapshot.m_project, snapshot.m_state);
}

bool CUndoHandler::DoesProjCRCExist(uint32_t crc) const {
    return std::find(m_crcs.begin(), m_crcs.end(), crc) != m_crcs.end();
}

void CUndoHandler::RecordCrc(const Project::CProject& project) {
    const uint32_t crc = ProjCrc(project);
    if (crc != Project::kNoCrc && (m_crcs.empty() || m_crcs.back() != crc))
        m_crcs.push_back(crc);
}

void CUndoHandler::UpdateUI() {
    if (m_ui)
        m_ui->Undo_UpdateUI();
}
