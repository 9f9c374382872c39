#pragma once

namespace Quarn::Thread {

// The processors this process may run on: fewer than the machine has when the process is confined to some
// of them (a container's or the user's choice), since more workers than that only take turns. -1 when
// the system tells neither.
int GetUsableProcessorCount();

} // namespace Quarn::Thread
