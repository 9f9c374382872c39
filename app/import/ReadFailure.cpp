/*
 * Explains a failed open by testing from the outside in: the path, whether it can be read, its
 * size, then its header. Why reads at most 12 bytes and passes them to WhyOfHead, which compares
 * them with the form the extension asks for and opens a WAV file again for its format code. The
 * first test that fails gives the text, so the order matters.
 */
#include "app/import/ReadFailure.h"

#include "lib/foundation/riff/ByteStore.h"
#include "lib/foundation/riff/WaveFile.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <string_view>

namespace ReadFailure {

namespace {

constexpr int kExtensibleFormatCode = 0xFFFE;

// The reason of a file whose first bytes were read: the form its extension asks for, then
// what the WAV reader found in its format record.
wxString WhyOfHead(const wxString& path, std::string_view head) {
    const wxString ext = wxFileName(path).GetExt().Lower();
    // Any extension other than wav is judged as AIFF.
    const bool wav = ext == "wav";
    const std::string_view id = head.substr(0, 4);
    if (id != (wav ? "RIFF" : "FORM"))
        return wav ? "The file is not a WAV file." : "The file is not an AIFF file.";
    // The form type lies at bytes 8 to 11, and substr throws when its start is past the end.
    if (head.size() < 12)
        return "The file's header is damaged.";
    const std::string_view type = head.substr(8, 4);
    if (!wav && type == "AIFC")
        return "The file is an AIFF-C file, which the editor does not read.";
    if (type != (wav ? "WAVE" : "AIFF"))
        return wav ? "The file is not a WAV file." : "The file is not an AIFF file.";
    if (wav) {
        const Quarn::RIFF::CWaveFile wave(path, "rb");
        const int code = wave.GetFormatCode();
        if (code == kExtensibleFormatCode)
            return "The file is a WAV file in the extensible layout (format code 0xFFFE), which the editor "
                   "does not read. Convert it to the plain layout with sox in.wav -t wavpcm out.wav";
        // Code 0 and the two readable codes fall through to the damaged header, the reason left
        // for them.
        if (code != 0 && code != Quarn::RIFF::FormatCode_kPCM && code != Quarn::RIFF::FormatCode_kIEEE_FLOAT)
            return wxString::Format(
                "The file holds WAV audio of format code %d; the editor reads PCM (1) and "
                "floating-point (3) samples only.",
                code);
    }
    return "The file's header is damaged.";
}

} // namespace

wxString Why(const wxString& path) {
    // The reasons are the text; the toolkit's own complaints would only repeat them.
    wxLogNull quiet;
    // Tested first, since FileExists is false for a folder and would report it as missing.
    if (wxFileName::DirExists(path))
        return "It is a folder, not a file.";
    if (!wxFileName::FileExists(path))
        return "The file does not exist.";
    Quarn::RIFF::CFileStore file(path, "rb");
    char head[12];
    const int64_t read = file.IsOpened() ? file.Read(head, sizeof head) : 0;
    if (!file.IsOpened() || file.HasError())
        return "The file cannot be read.";
    if (read == 0)
        return "The file is empty (0 bytes).";
    return WhyOfHead(path, std::string_view(head, static_cast<size_t>(read)));
}

} // namespace ReadFailure
