/*
 * Turns a result code into an English text by using the code as an index into a table, so the
 * order of the texts must follow the values of EResult.
 */
#include "lib/foundation/filestream/Result.h"

#include <iterator>

namespace Quarn::FileStream {

wxString GetErrorString(EResult result) {
    static const char* const kTexts[] = {
        "Success",
        "Error",
        "Header error",
        "Checksum error (File seems broken)",
        "Argument error",
        "File error",
        "Internal error",
        "Tag error",
        "Unsupported version",
        "Memory error",
        "Stream open error",
        "Stream read error",
        "Undefined error",
        "Stream seek error",
        "Stream EOF error",
        "Stream error",
        "Stream close error",
        "File is too small",
        "Stream type error",
    };
    // The cast turns a negative code into a huge index: -1 becomes 4294967295, so the one
    // comparison below covers both ends.
    const auto index = static_cast<unsigned int>(result);
    return index < std::size(kTexts) ? wxString(kTexts[index]) : wxString("Undefined error");
}

} // namespace Quarn::FileStream
