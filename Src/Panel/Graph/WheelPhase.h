#pragma once

class wxMouseEvent;

namespace Plot {

// Whether a wheel event belongs to a phased scroll gesture (a trackpad, or the
// momentum after it). The toolkit's event does not carry this; it is read from the
// platform event being dispatched when there is one, else the answer is false.
bool S_IsWheelPhased(const wxMouseEvent& event);

} // namespace Plot
