/*
 * Formats file sizes and download progress for display, using integer arithmetic that rounds down.
 */
#include "lib/filemanager/gui/SoundLibraryFormat.h"

namespace Quarn::FileManager::View {

wxString fileSizeString(const SoundLibrary::FileData& file) {
    // Whole units only: 1023 bytes show as "0 kB", and 2621440 bytes become 2560 kB, then "2 MB".
    long amount = static_cast<long>(file.size / 1024);
    const char* unit = "kB";
    if (amount >= 1025) {
        amount /= 1024;
        unit = "MB";
    }
    return wxString::Format("%ld %s", amount, unit);
}

wxString downloadingText(int64_t received, int64_t size) {
    if (size > 0)
        return wxString::Format("Downloading... (%d%%)", static_cast<int>(received * 100 / size));
    long amount = static_cast<long>(received / 1024);
    wxString fraction;
    const char* unit = "kB";
    // Decimal thousands of kB, as the amount has always been shown.
    if (received >= 1024000) {
        // Taken before amount is divided: 1536000 bytes are 1500 kB, so ".5" comes from 500 / 100
        // and the 1 from 1500 / 1000.
        fraction = wxString::Format(".%ld", (amount % 1000) / 100);
        amount /= 1000;
        unit = "MB";
    }
    return wxString::Format("Downloading... %s", wxString::Format("%ld%s %s", amount, fraction, unit));
}

} // namespace Quarn::FileManager::View
