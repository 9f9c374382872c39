#pragma once

// Where the program's drags begin. The toolkit's drag source (wxDropSource::DoDragDrop) runs the
// display's events in a loop of its own, which is no event loop of the toolkit's and no yield; the
// platform tells each drag as it begins, before that loop runs. The drags the platform runs itself
// (of a text field's selection, inside a file chooser) run no loop and are not told.
namespace Quarn::LoopRule {

// Calls started() as each drag of the toolkit's drag source begins; may be called before the
// toolkit starts. Main thread only.
void WatchDragStarts(void (*started)());

} // namespace Quarn::LoopRule
