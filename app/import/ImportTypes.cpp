/*
 * Supplies the import settings' one default that depends on an editor limit, and turns result
 * codes into display text.
 */
#include "app/import/ImportTypes.h"

#include "app/project/EditorLimits.h"

SImportSettings::SImportSettings() : m_multiStroke(Project::Limits::MaxStrokesPerZone() >= 2) {}

wxString S_GetErrorString(EImportResult result) {
    static const char* const kTexts[] = {
        "Success",
        "File not found",
        "Unable to access dir",
        "Unable to access file",
        "Dir is empty",
        "Format is unknown",
        "Parse error",
        "Duplicate zone",
        "Invalid zone",
        "Unknown error",
        "Cancelled",
        "Sample too large",
        "Unknown error",
    };
    const int index = static_cast<int>(result);
    // The code itself is the index, so the texts must keep the enum's order: 7 gives "Duplicate
    // zone".
    if (index < 0 || index >= static_cast<int>(std::size(kTexts)))
        return "Unknown error";
    return kTexts[index];
}
