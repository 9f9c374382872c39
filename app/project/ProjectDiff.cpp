// The change set that turns one project into another, in the same items the
// editing operations request, so that views can follow a whole-project
// replacement (undo, redo) as they follow any edit.
#include "app/project/ProjectDiff.h"
#include "app/project/Project.h"

namespace Project {

namespace {

// The ids whose values differ between two objects of one class.
template <typename T> std::vector<int32_t> DiffIds(const T& a, const T& b) {
    std::vector<int32_t> ids;
    a.Diff(b, ids);
    return ids;
}

} // namespace

CSync CProject::GetDiff(const CProject& other) const {
    CSync sync;
    GetDiff_Focus(other, sync);
    GetDiff_Global(other, sync);
    GetDiff_Preset(other, sync);
    GetDiff_Note(other, sync);
    GetDiff_Media(other, sync);
    GetDiff_Zone(other, sync);
    return sync;
}

void CProject::GetDiff_Focus(const CProject& other, CSync& sync) const {
    Add<EParamFocus>(DiffIds(m_focus, other.m_focus), sync);
}

void CProject::GetDiff_Global(const CProject& other, CSync& sync) const {
    Add<EParamGlobal>(DiffIds(*m_instrument, *other.m_instrument), sync);
}

void CProject::GetDiff_Preset(const CProject& other, CSync& sync) const {
    Add<EParamPreset>(DiffIds(m_instrument->GetEmbeddedPreset(), other.m_instrument->GetEmbeddedPreset()),
                      sync);
}

void CProject::GetDiff_Note(const CProject& other, CSync& sync) const {
    // Both instruments hold one note per key in the same order; a list that
    // is shorter (a damaged file) simply ends the walk.
    auto oldNote = m_instrument->NoteBegin();
    auto newNote = other.m_instrument->NoteBegin();
    for (; oldNote != m_instrument->NoteEnd() && newNote != other.m_instrument->NoteEnd();
         ++oldNote, ++newNote)
        Add<EParamNote>((*oldNote)->GetNoteNumber(), DiffIds(**oldNote, **newNote), sync);
}

void CProject::GetDiff_Media(const CProject& other, CSync& sync) const {
    for (const auto& media : m_media) {
        if (const CMediaFile* counterpart = other.Media_Get(media->GetId()))
            GetDiff_Media_(*media, *counterpart, sync);
        else
            sync.Add(CSyncItem(EClass::kMedia, EAction::kRemove, media->GetId()));
    }
    for (const auto& media : other.m_media)
        if (!Media_Get(media->GetId()))
            sync.Add(CSyncItem(EClass::kMedia, EAction::kAdd, media->GetId()));
}

void CProject::GetDiff_Zone(const CProject& other, CSync& sync) const {
    const auto addStrokes = [&](const CZone& zone, EAction action) {
        for (auto stroke = zone.Stroke_CBegin(); stroke != zone.Stroke_CEnd(); ++stroke)
            sync.Add(CSyncItem(EClass::kStroke, action, (*stroke)->GetId()));
    };
    for (const auto& zone : m_zones) {
        if (const CZone* counterpart = other.Zone_GetFromId(zone->GetId())) {
            GetDiff_Zone_(*zone, *counterpart, sync);
        } else {
            sync.Add(CSyncItem(EClass::kZone, EAction::kRemove, zone->GetId()));
            addStrokes(*zone, EAction::kRemove);
        }
    }
    for (const auto& zone : other.m_zones) {
        if (!Zone_GetFromId(zone->GetId())) {
            sync.Add(CSyncItem(EClass::kZone, EAction::kAdd, zone->GetId()));
            addStrokes(*zone, EAction::kAdd);
        }
    }
}

void CProject::GetDiff_Media_(const CMediaFile& oldMedia, const CMediaFile& newMedia, CSync& sync) const {
    Add<EParamMedia>(oldMedia.GetId(), DiffIds(oldMedia, newMedia), sync);
}

void CProject::GetDiff_Zone_(const CZone& oldZone, const CZone& newZone, CSync& sync) const {
    Add<EParamZone>(oldZone.GetId(), DiffIds(oldZone, newZone), sync);
    // Strokes are matched within the zone of the same identifier only: one
    // that moved to another zone is removed here and added there.
    for (auto stroke = oldZone.Stroke_CBegin(); stroke != oldZone.Stroke_CEnd(); ++stroke) {
        if (const CStroke* counterpart = newZone.Stroke_GetFromId((*stroke)->GetId()))
            GetDiff_Stroke_(**stroke, *counterpart, sync);
        else
            sync.Add(CSyncItem(EClass::kStroke, EAction::kRemove, (*stroke)->GetId()));
    }
    for (auto stroke = newZone.Stroke_CBegin(); stroke != newZone.Stroke_CEnd(); ++stroke)
        if (!oldZone.Stroke_GetFromId((*stroke)->GetId()))
            sync.Add(CSyncItem(EClass::kStroke, EAction::kAdd, (*stroke)->GetId()));
}

void CProject::GetDiff_Stroke_(const CStroke& oldStroke, const CStroke& newStroke, CSync& sync) const {
    Add<EParamStroke>(oldStroke.GetId(), DiffIds(oldStroke, newStroke), sync);
}

} // namespace Project
