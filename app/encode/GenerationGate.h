#pragma once

namespace Codec {

// For the end-to-end tests of the real program only: while the file that the test-only
// environment variable VESK_TEST_GENERATION_GATE names exists, a generation's strokes wait
// before they are coded, so that a test can act while a generation surely runs. Without the
// variable, which users never set, it returns at once.
void WaitAtGenerationGate();

} // namespace Codec
