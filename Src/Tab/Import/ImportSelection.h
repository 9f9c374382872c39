#pragma once

#include "app/import/ImportTypes.h"

#include <wx/string.h>

#include <optional>

// The arithmetic of the import page's mouse selection and the texts of its import
// results, without a window.
namespace ImportSelection {

// One step of a selection spin button: 50 ms of the shown data.
inline constexpr double kStepSeconds = 0.05;

// A typed time in seconds ("1.5 s", "1.5s", "1.5") as frames at the rate, truncated
// toward zero; -1 and false when the text, without blanks and the letter s, is no number.
bool Text2Frames(const wxString& text, double sampleRate, int& frames);

// The start a checked setter keeps: the frame, or two frames before the stop when the
// frame lies beyond it, clamped to 0..length; none when that still crosses the stop.
std::optional<int> CheckedStart(int frame, int stop, int length);
// The mirror image for the stop: two frames after the start when the frame lies before it.
std::optional<int> CheckedStop(int frame, int start, int length);

// The frame one end moves to after the steps, truncated toward zero.
int StepFrom(int frame, double sampleRate, int steps);

// A selection of shown data: start from 0, stop within the length, start before stop.
bool IsValid(bool hasData, int start, int stop, int length);

// The status line after an import that ended with the result: "Add" is the verb of
// method MediaOnly, "Assign" that of every other method.
wxString ResultLabel(EImportResult result, EImportMethod method);
// "Add" or "Assign".
wxString Verb(EImportMethod method);

} // namespace ImportSelection
