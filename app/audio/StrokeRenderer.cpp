/*
 * Reads stroke renderings ahead of use, a slice per timer tick, so that their frames are computed
 * before they are needed. OnAdd and OnChange create states and arm the timer, Tick advances the
 * focused state and reports a finished one, and Iterate moves the focus to the next state with
 * work. Notify arms the one-shot timer again while the focused state has work, so the timer falls
 * silent once Iterate finds none.
 */
#include "app/audio/StrokeRenderer.h"

#include "app/audio/AStroke.h"

#include <algorithm>

namespace VAudio {

CStrokeRenderer::SState CStrokeRenderer::SState::Make(const std::shared_ptr<CAStroke>& rendering) {
    SState state;
    state.rendering = rendering;
    state.id = static_cast<int32_t>(rendering->GetId());
    state.rendered = 0;
    state.position = 0;
    // A non-looping rendering with 5000 active frames gets the target 6024, if kChunk allows that
    // many; a looping one stays at 5000.
    state.target = std::min(rendering->GetLengthActive(), CAStroke::kChunk);
    if (!rendering->GetLoopEnable())
        state.target = std::min(state.target + kTail, CAStroke::kChunk);
    return state;
}

CStrokeRenderer::CStrokeRenderer(IStrokeRenderer& receiver)
    : m_receiver(receiver), m_scratch(2 * static_cast<size_t>(kFramesPerTick)) {
    Start_();
}

CStrokeRenderer::~CStrokeRenderer() {
    Stop();
}

void CStrokeRenderer::Enable(bool enable) {
    if (enable)
        Start_();
    else
        Stop_();
}

void CStrokeRenderer::Start_() {
    m_enabled = true;
    if (!IsRunning())
        Start(kTickMs, wxTIMER_ONE_SHOT);
}

void CStrokeRenderer::Stop_() {
    m_enabled = false;
    if (IsRunning())
        Stop();
}

void CStrokeRenderer::Restart_() {
    if (m_enabled)
        Start_();
}

void CStrokeRenderer::Notify() {
    Tick();
    if (GetRenderFocus().HasWork())
        Start_();
}

const CStrokeRenderer::SState& CStrokeRenderer::GetRenderFocus() const {
    // In the empty state target and rendered are both -1, so HasWork is false and callers need no
    // check for a missing focus.
    static const SState s_empty;
    return m_focus >= 0 && m_focus < static_cast<int32_t>(m_states.size())
               ? m_states[static_cast<size_t>(m_focus)]
               : s_empty;
}

void CStrokeRenderer::Tick() {
    const SState& focused = GetRenderFocus();
    if (focused.rendering && focused.HasWork()) {
        SState& state = m_states[static_cast<size_t>(m_focus)];
        // A target of 40000 frames takes three ticks: 16384, 16384 and 7232. Until the last one,
        // Tick returns early and the focus stays.
        const int32_t n = std::min(state.target - state.rendered, kFramesPerTick);
        CAStroke& rendering = *state.rendering;
        rendering.InitBufferRead(rendering.GetChannelCount() == 1 ? kReadCh0 : kReadAll, state.position);
        rendering.GetNextBuffer(n, m_scratch.data());
        rendering.EndBufferRead();
        state.position += n;
        state.rendered += n;
        if (state.rendered != state.target)
            return;
        // The receiver may drop renderings, and with them states: hold this one until told.
        const std::shared_ptr<CAStroke> held = state.rendering;
        m_receiver.OnStrokeRendered(*held);
    }
    Iterate();
}

// Searches circularly from the current focus: with three states and focus 2 it looks at 2, 0 and
// 1. The clamp first repairs a focus of -1 or one past the end after a removal. When no state has
// work, the focus ends where it began.
void CStrokeRenderer::Iterate() {
    if (m_states.empty())
        return;
    const auto count = static_cast<int32_t>(m_states.size());
    const int32_t home = std::clamp(m_focus, int32_t{0}, count - 1);
    m_focus = home;
    while (!m_states[static_cast<size_t>(m_focus)].HasWork()) {
        m_focus = (m_focus + 1) % count;
        if (m_focus == home)
            return;
    }
}

void CStrokeRenderer::SetRenderFocus(const CAStroke& rendering) {
    const auto id = static_cast<int32_t>(rendering.GetId());
    const auto it =
        std::find_if(m_states.begin(), m_states.end(), [&](const SState& s) { return s.id == id; });
    if (it != m_states.end())
        m_focus = static_cast<int32_t>(it - m_states.begin());
}

void CStrokeRenderer::OnAdd(const std::shared_ptr<CAStroke>& rendering) {
    m_states.push_back(SState::Make(rendering));
    if (m_enabled)
        Start_();
}

void CStrokeRenderer::OnRemove(const CAStroke& rendering) {
    const auto id = static_cast<int32_t>(rendering.GetId());
    // m_focus is left as it is and may now name a neighbour or lie past the end; GetRenderFocus
    // checks the range and Iterate corrects it.
    std::erase_if(m_states, [&](const SState& s) { return s.id == id; });
}

void CStrokeRenderer::OnChange(const std::vector<std::shared_ptr<CAStroke>>& renderings) {
    bool restarted = false;
    for (const std::shared_ptr<CAStroke>& rendering : renderings) {
        const auto id = static_cast<int32_t>(rendering->GetId());
        // SetRenderFocus leaves the focus alone for an unknown id, which is why the id is compared
        // again afterwards.
        if (GetRenderFocus().id != id)
            SetRenderFocus(*rendering);
        // A rendering the renderer does not know never replaces another one's state.
        if (GetRenderFocus().id != id)
            continue;
        m_states[static_cast<size_t>(m_focus)] = SState::Make(rendering);
        restarted = true;
    }
    if (restarted && m_enabled) {
        Start_();
        // This tick can finish a short rendering, so the receiver may be called before OnChange
        // returns.
        Tick();
    }
}

} // namespace VAudio
