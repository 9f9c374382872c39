#pragma once

// A toolkit assertion in the program is a fault of the program, not something a user can
// answer: it goes to the standard error with where it happened, never to a box, and the
// program goes on as the toolkit does after a failed check.

namespace Quarn {

// Takes every toolkit assertion from now on; call before the toolkit starts.
void SendToolkitAssertionsToTheLog();

} // namespace Quarn
