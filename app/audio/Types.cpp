/*
 * Fixes outline drawing at the media's rate, without DC remover, loop tuning, equalizer or
 * interpolation.
 */
#include "app/audio/Types.h"

namespace VAudio {

const SRenderState& GetOutlineState() {
    static SRenderState state;
    state = SRenderState{1, 1, 0, 0, 0, 0, 1, 1, 1, 0};
    return state;
}

} // namespace VAudio
