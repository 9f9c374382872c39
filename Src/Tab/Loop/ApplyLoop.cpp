/*
 * Copies the loop or stop settings of one reference stroke onto the project's other strokes.
 * ReadReference takes the settings once, PlaceLoop works out with plain arithmetic where the loop
 * can lie in a target, and ApplyTo writes the result through project and proxy. ApplyLoopToAll
 * drives this: it gathers the stroke ids, draws a random length change for each target, and
 * collects the note names of targets that were moved or skipped. The fit is settled before a
 * target's first write, so a refused target is not left half changed.
 */
#include "Src/Tab/Loop/ApplyLoop.h"

#include "Src/Framework/Progress.h"
#include "app/analysis/StrokeProxy.h"
#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "app/project/Zone.h"

#include <random>
#include <vector>

namespace {

using Project::EParamStroke;
using Project::EStrokeSet;

// What the reference stroke hands on, read once before the first target changes.
struct SReference {
    int32_t id = -1;
    bool loop = false;
    bool shortLoop = false;
    int32_t loopBegin = 0;
    int32_t loopLength = 0;
    int32_t xfadeLong = 0;
    int32_t stop = 0;
    int32_t fadeOut = 0;
    // The frames a short loop needs: its cycles and two more of the root key.
    double shortNeed = 0.0;
    Project::SValue xfadeShort;
    Project::SValue xfModeLong;
    Project::SValue shortEnabled;
    Project::SValue loopEnabled;
};

SReference ReadReference(Project::CProject& project, const std::shared_ptr<VAudio::CAStroke>& rendering,
                         const Project::CStroke& stroke) {
    const Project::CProxy_ proxy(project, rendering);
    SReference r;
    r.id = stroke.GetId();
    r.loopEnabled = stroke.Get(EParamStroke::m_loopEnabled);
    r.shortEnabled = stroke.Get(EParamStroke::m_shortLoopEnabled);
    r.loop = r.loopEnabled.ToBool();
    r.shortLoop = r.shortEnabled.ToBool();
    r.loopBegin = rendering->GetLoopBegin();
    r.loopLength = rendering->GetLoopLength();
    r.xfadeLong = rendering->GetXFadeLength();
    r.stop = rendering->GetStop();
    r.fadeOut = proxy.GetLengthFadeOut();
    const double root = rendering->GetRootKeyFreq();
    const double cycles = stroke.Get(EParamStroke::m_loopCyclesShort).GetNumber() + 2.0;
    // Eight cycles give 10 periods: at 44100 frames per second and a root key of 440 Hz that is 10
    // * 44100 / 440, about 1002.3 frames. Without a root frequency the need is 0, and only a start
    // beyond the end is then moved.
    r.shortNeed = root > 0.0 ? cycles * rendering->GetSampleRate() / root : 0.0;
    r.xfadeShort = stroke.Get(EParamStroke::m_loopXFadeShort);
    r.xfModeLong = stroke.Get(EParamStroke::m_loopXFModeLong);
    return r;
}

// Where the copied loop goes in a target whose rendering ends at end.
struct SPlace {
    int32_t begin = 0;
    int32_t length = 0;
    bool moved = false;
    bool fits = true;
};

SPlace PlaceLoop(const SReference& r, int32_t length, int32_t end) {
    SPlace place{r.loopBegin, length};
    if (r.shortLoop) {
        // With an end of 10000, a need of 1002.3 and a start of 9500, the loop would reach 10502,
        // so the start moves back to 8997. A start that would fall below 0 means the target is too
        // short.
        if (r.loopBegin + r.shortNeed > end) {
            place.begin = static_cast<int32_t>(end - r.shortNeed);
            place.moved = true;
            place.fits = place.begin >= 0;
        }
        return place;
    }
    // A long loop keeps its length while it can. With an end of 1000, a start of 800 and a length
    // of 300, the start moves to 699 and the loop finishes at 999. A length of 1200 would need a
    // start of -201, so the loop is cut to start 1 and length 998. An end of 2 or less leaves no
    // length and does not fit.
    if (r.loopBegin + length > end) {
        place.begin = end - length - 1;
        if (place.begin < 0) {
            place.begin = 1;
            place.length = end - 2;
        }
        place.moved = true;
        place.fits = place.length > 0;
    }
    return place;
}

void Set(Project::CProject& project, const Project::CStroke& stroke, EParamStroke param,
         const Project::SValue& value) {
    project.Stroke_Set(stroke, param, value, EStrokeSet::kNormal);
}

// Copies onto one target; false when the target cannot hold the loop and stays as it was.
bool ApplyTo(Project::CProject& project, const SReference& r, const Project::CStroke& target, double variance,
             bool& moved) {
    std::shared_ptr<VAudio::CAStroke> rendering =
        VAudio::GetClonedStroke(project, target, "TabLoop-ApplyAll");
    if (!rendering) {
        return false;
    }
    VAudio::SRenderState state = rendering->GetState();
    // The rate mode is set before the end is read, so the placement below is worked out from the
    // end under that mode.
    state.m_rateMode = 0;
    rendering->SetRenderState(state);
    const int32_t end = rendering->GetEnd();
    // A variance of -0.25 turns a length of 1000 into 750; fractions of a frame are dropped.
    const auto length = static_cast<int32_t>(r.loopLength * variance + r.loopLength);
    const SPlace place = PlaceLoop(r, length, end);
    // This has to stay ahead of the first Set, or a refused target would already carry the copied
    // switches. Without a loop the placement does not matter.
    if (r.loop && !place.fits) {
        return false;
    }
    Set(project, target, EParamStroke::m_shortLoopEnabled, r.shortEnabled);
    Set(project, target, EParamStroke::m_loopEnabled, r.loopEnabled);
    // Made after the loop switches are copied, so that it reads the target as it now is.
    Project::CProxy_ proxy(project, rendering);
    // Without a loop only the stop and fade-out are handed on. A stop of 5000 in a target that
    // ends at 4000 becomes 4000 and counts as moved.
    if (!r.loop) {
        moved = r.stop > end;
        proxy.SetStop(moved ? end : r.stop);
        proxy.SetFadeOutLength(r.fadeOut);
        return true;
    }
    moved = place.moved;
    proxy.SetLoopBegin(place.begin);
    // A short loop takes no length from the reference, so the varied length is used by the long
    // branch alone.
    if (r.shortLoop) {
        Set(project, target, EParamStroke::m_loopXFadeShort, r.xfadeShort);
        proxy.ShortLoop_Setup(false);
    } else {
        proxy.SetLoopLengthLong(place.length);
        proxy.SetXFadeLengthLong(r.xfadeLong);
    }
    Set(project, target, EParamStroke::m_loopXFModeLong, r.xfModeLong);
    return true;
}

} // namespace

wxString ApplyLoopToAll(Project::CProject& project, const std::shared_ptr<VAudio::CAStroke>& reference,
                        int variation, uint32_t seed, Progress::CProgress& progress) {
    const Project::CStroke* source =
        reference ? project.Stroke_Get(static_cast<int32_t>(reference->GetId())) : nullptr;
    // Without a rendering, or when its id has no stroke in the project, the answer is empty and
    // the progress display is untouched.
    if (!source) {
        return {};
    }
    const SReference r = ReadReference(project, reference, *source);
    const int32_t count = project.Stroke_GetCnt();
    progress.SetLabel("Applying loop settings to all samples...");
    progress.SetProgress(0);
    // The same seed over the same strokes draws the same lengths again. One number is drawn per
    // target, even where no long loop uses it.
    std::minstd_rand random(seed);
    // A variation of 25 gives a rate of 0.5. With q from 0 to 99 the variance then runs from -0.25
    // to 0.245.
    const double rate = variation * 2.0 / 100.0;

    // The ids first: the targets are looked up again after every change.
    std::vector<int32_t> ids;
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone) {
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
            ids.push_back((*stroke)->GetId());
        }
    }
    wxString names;
    int32_t done = 0;
    for (int32_t id : ids) {
        const Project::CStroke* target = project.Stroke_Get(id);
        if (id != r.id && target) {
            const int32_t q = static_cast<int32_t>(random() % 100);
            const double variance = (q - 50) * rate / 100.0;
            bool moved = false;
            const bool applied = ApplyTo(project, r, *target, variance, moved);
            const Project::CZone* zone = project.Zone_GetFromStroke(id);
            // A note is named once per stroke, so two moved strokes of one zone give the same name
            // twice.
            if ((moved || !applied) && zone) {
                names += (names.empty() ? "" : ", ") +
                         Utilities::GetNoteName(zone->Get(Project::EParamZone::m_rootKey).ToInt());
            }
        }
        // The reference and vanished ids count as well, since the total from the project includes
        // the reference.
        ++done;
        progress.SetProgress(count > 0 ? done * 100 / count : 100);
    }
    progress.SetLabel("Apply all completed.");
    return names;
}
