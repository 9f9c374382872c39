/*
 * Plain functions that turn typed times and spin steps into frames, keep the two ends of a
 * selection in order, and word the result of an import. They hold no state, so each result depends
 * on the arguments alone.
 */
#include "Src/Tab/Import/ImportSelection.h"

#include <algorithm>
#include <cmath>

namespace ImportSelection {

// At 44100 frames a second "1.5 s" gives 66150. The decimal sign is a point in any locale, and a
// negative time passes.
bool Text2Frames(const wxString& text, double sampleRate, int& frames) {
    wxString number(text);
    number.Replace(" ", "");
    number.Replace("s", "");
    double seconds = 0.0;
    // A time beyond the frames an int holds is no time of an audio file either.
    if (number.empty() || !number.ToCDouble(&seconds) || !(std::abs(seconds * sampleRate) < 2147483647.0)) {
        // Written as a negated "less than", the test also rejects NaN, which fails every
        // comparison.
        frames = -1;
        return false;
    }
    frames = static_cast<int>(std::trunc(seconds * sampleRate));
    return true;
}

std::optional<int> CheckedStart(int frame, int stop, int length) {
    // With stop 100, frame 150 gives 98. With stop 1, frame 5 gives -1, which is raised to 0.
    const int candidate = std::clamp(frame <= stop ? frame : stop - 2, 0, std::max(length, 0));
    if (candidate > stop)
        return std::nullopt;
    return candidate;
}

std::optional<int> CheckedStop(int frame, int start, int length) {
    // With start 100, frame 50 gives 102; if the length is only 80, that becomes 80, before the
    // start, and there is no result.
    const int candidate = std::clamp(frame >= start ? frame : start + 2, 0, std::max(length, 0));
    if (candidate < start)
        return std::nullopt;
    return candidate;
}

int StepFrom(int frame, double sampleRate, int steps) {
    // A step at 44100 is 2205 frames. Nothing is clamped: one step back from 1000 gives -1205.
    return static_cast<int>(std::trunc(frame + sampleRate * kStepSeconds * steps));
}

bool IsValid(bool hasData, int start, int stop, int length) {
    return hasData && start >= 0 && stop <= length && start < stop;
}

wxString Verb(EImportMethod method) {
    return method == EImportMethod::MediaOnly ? "Add" : "Assign";
}

wxString ResultLabel(EImportResult result, EImportMethod method) {
    const wxString verb = Verb(method);
    switch (result) {
    case kImportSuccess:
        return method == EImportMethod::MediaOnly
                   ? "Add completed successfully. Now assign the file(s) to the keyboard."
                   : "Assign completed successfully.";
    case kImportDuplicateZone:
        return wxString::Format("%s completed successfully. Duplicates were removed.", verb);
    case kImportInvalidZone:
        return wxString::Format("%s did not complete entirely due to invalid target zones.", verb);
    case kImportCancelled:
        return wxString::Format("%s cancelled.", verb);
    case kImportSampleTooLarge:
        return method == EImportMethod::WholeFile
                   ? wxString("File is too large to be a single sample. No stroke assigned.")
                   : wxString::Format("%s did not complete entirely due to invalid samples sizes.", verb);
    // Any result without a text of its own counts as a failure.
    default:
        return wxString::Format("%s failed.", verb);
    }
}

} // namespace ImportSelection
