/*
 * Rearranges strokes and zones on the keyboard through the project's own operations. Assigning
 * strokes takes two passes: the first only checks the targets, the second moves, so a mapping
 * refused by the checks changes nothing. The interval selection disables zones first and then
 * enables one per window, finding zones by their root key.
 */
#include "app/project/NoteAssign.h"

#include "app/project/EditorLimits.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "app/project/ZoneKeys.h"

#include <algorithm>
#include <vector>

namespace Algorithm {

using namespace Project;
using ZoneKeys::Root;

CNoteAssign::CNoteAssign(CProject& project, int32_t fileId, int32_t startNote, int32_t interval) {
    // Leaves before a transaction is opened, with no success and an empty message.
    if (interval == 0)
        return;
    CScopedAccess access(project);
    Run(project, fileId, startNote, interval);
}

void CNoteAssign::Run(CProject& project, int32_t fileId, int32_t startNote, int32_t interval) {
    std::vector<SSort> strokes;
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone)
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke)
            if ((*stroke)->Get(EParamStroke::m_fileID).ToInt() == fileId)
                strokes.push_back({*stroke, Root(**zone), (*stroke)->Get(EParamStroke::m_start).GetNumber()});
    // Stable, so strokes with equal start points keep the project's order.
    std::stable_sort(strokes.begin(), strokes.end(), StrokeStartEarlier);

    // Start note 60 and interval 3 give 60, 63, 66 and so on. Computed in 64 bits, so a large
    // product is compared with the keyboard's top before it is narrowed.
    const auto target = [&](size_t k) { return int64_t{startNote} + static_cast<int64_t>(k) * interval; };
    for (size_t k = 0; k < strokes.size(); ++k) {
        if (target(k) > Limits::KbdHiNote()) {
            m_message = "Mapping will not fit, decrease interval or start note.";
            return;
        }
        const CZone* zone = project.Zone_GetFromRoot(static_cast<int32_t>(target(k)));
        // A zone holding only strokes of this file does not block, since those strokes are being
        // reassigned as well.
        const bool blocked =
            zone && std::any_of(zone->Stroke_CBegin(), zone->Stroke_CEnd(), [&](const CStroke* s) {
                return s->Get(EParamStroke::m_fileID).ToInt() != fileId;
            });
        if (blocked) {
            m_message = wxString::Format("Zone %s blocks reassign for this file.",
                                         Utilities::GetNoteName(static_cast<int>(target(k))));
            return;
        }
    }
    // Ids, not pointers: every move re-sorts the project and may give the stroke a new id.
    std::vector<int32_t> ids;
    // The stroke pointers are used here for the last time, before the first move.
    for (const SSort& entry : strokes)
        ids.push_back(entry.stroke->GetId());
    for (size_t k = 0; k < ids.size(); ++k) {
        const int32_t key = static_cast<int32_t>(target(k));
        const CZone* zone = project.Zone_GetFromStroke(ids[k]);
        const int32_t from = zone ? Root(*zone) : -1;
        // A stroke already on its key counts as done.
        if (from == key)
            continue;
        if (!project.Stroke_Move(ids[k], key, CProject::kFocusUpdate)) {
            m_message = wxString::Format("Moving of sample %d from %s to %s failed", ids[k],
                                         Utilities::GetNoteName(from), Utilities::GetNoteName(key));
            return;
        }
    }
    m_success = true;
    m_message = "Success";
}

CZoneInterval::CZoneInterval(CProject& project, int32_t interval) {
    std::vector<int32_t> roots;
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone)
        roots.push_back(Root(**zone));
    std::sort(roots.begin(), roots.end(), Utilities::NoteNoLower);
    for (int32_t root : roots)
        if (const CZone* zone = project.Zone_GetFromRoot(root))
            project.Zone_Enable(*zone, false, false);
    // Tested only after the disabling, so an interval of 0 or less leaves the zones disabled.
    if (interval <= 0 || roots.empty())
        return;
    // With roots from 60 to 70 and interval 5 the base is 58; (70 - 58) / 5 = 2 makes windows 0 to
    // 2, the last covering 68 to 72.
    const int32_t base = roots.front() - interval / 2;
    for (int32_t window = 0; window <= (roots.back() - base) / interval; ++window) {
        const int32_t low = base + window * interval;
        // Going downwards makes the first hit the highest root of the window.
        for (int32_t key = low + interval - 1; key >= low; --key) {
            if (const CZone* zone = project.Zone_GetFromRoot(key)) {
                project.Zone_Enable(*zone, true, false);
                break;
            }
        }
    }
}

CZoneCenterNoteExtend::CZoneCenterNoteExtend(CProject& project) {
    project.Zone_MapExpand(-1);
}

int32_t GetNoteExtend(const CZone& zone, const CZone* next, int32_t largest) {
    const int32_t root = Root(zone);
    // Roots 60 and 65 give 5 / 2 = 2, so the top note is 62. Without a neighbour this starts from
    // the keyboard's top note, which the last limit cuts to the distance left above the root.
    int32_t extend = next ? (Root(*next) - root) / 2 : Limits::KbdHiNote();
    if (largest != -1)
        extend = std::min(extend, largest);
    extend = std::min(extend, Limits::KbdHiNote() - root);
    return root + extend;
}

} // namespace Algorithm
