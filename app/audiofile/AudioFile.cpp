/*
 * Picks a WAV or AIFF reader by the file name's extension and forwards queries and reads to it.
 * Reader() is the common gate: it yields the reader only when the file opened with one or two
 * channels, so the forwarding methods answer 0 or false for an unusable file.
 */
#include "app/audiofile/AudioFile.h"

#include "lib/foundation/riff/AIFFFile.h"
#include "lib/foundation/riff/WaveFile.h"

#include <wx/filename.h>

using Quarn::FileSystem::CFileExtension;

namespace {

const CFileExtension kWavExt("wav");
const CFileExtension kAiffExt("aiff");
const CFileExtension kAifExt("aif");

} // namespace

CAudioFile::CAudioFile(const wxString& path) : m_path(path) {
    // Only the extension selects the reader, not the content. Any other extension leaves m_reader
    // null and the kind at kNone.
    const CFileExtension ext(wxFileName(path).GetExt());
    if (ext == kAiffExt || ext == kAifExt) {
        // Set before the file is opened, so GetKind names the format even when IsOk is false.
        m_kind = kAiff;
        m_reader = std::make_unique<Quarn::RIFF::CAIFFFile>(path, "rb");
    } else if (ext == kWavExt) {
        m_kind = kWav;
        m_reader = std::make_unique<Quarn::RIFF::CWaveFile>(path, "rb");
    }
}

CAudioFile::~CAudioFile() = default;

bool CAudioFile::IsOk() const {
    return Reader() != nullptr;
}

Quarn::RIFF::CSampleFile* CAudioFile::Reader() const {
    if (!m_reader || !m_reader->IsOk())
        return nullptr;
    const int channels = m_reader->GetChannelCnt();
    // A six-channel file gives null here, so GetChannelCnt answers 0 while GetStoredChannelCnt
    // still answers 6.
    return channels >= 1 && channels <= kMaxChannels ? m_reader.get() : nullptr;
}

int CAudioFile::GetFrameCnt() const {
    return Reader() ? Reader()->GetFrameCnt() : 0;
}

int CAudioFile::GetStatedFrameCnt() const {
    return Reader() ? Reader()->GetStatedFrameCnt() : 0;
}

unsigned CAudioFile::GetSampleRate() const {
    return Reader() ? Reader()->GetSampleRate() : 0;
}

int CAudioFile::GetChannelCnt() const {
    return Reader() ? Reader()->GetChannelCnt() : 0;
}

int CAudioFile::GetStoredChannelCnt() const {
    // Goes around Reader() on purpose, since that would hide the count of a file refused for its
    // channels.
    return m_reader && m_reader->IsOk() ? m_reader->GetChannelCnt() : 0;
}

int CAudioFile::GetBitResolution() const {
    return Reader() ? Reader()->GetBitResolution() : 0;
}

bool CAudioFile::SeekFrame(int frame) {
    return Reader() && Reader()->SeekFrame(frame);
}

int CAudioFile::ReadSamples(int* buffer, int frames) {
    return Reader() ? Reader()->ReadSamples(buffer, frames) : 0;
}

int CAudioFile::ReadSamples(float* buffer, int frames) {
    return Reader() ? Reader()->ReadSamples(buffer, frames) : 0;
}

int CAudioFile::ReadSamplesMask(float* buffer, int frames, const bool* mask) {
    return Reader() ? Reader()->ReadSamplesMask(buffer, frames, mask) : 0;
}

int CAudioFile::ReadMinMax(float* minMax, int frames) {
    return Reader() ? Reader()->ReadMinMax(minMax, frames) : 0;
}

const std::vector<CFileExtension>& CAudioFile::S_GetSupportedExts() {
    // Built on the first call and kept, so the returned reference stays valid for callers.
    static const std::vector<CFileExtension> s_exts{kWavExt, kAiffExt, kAifExt};
    return s_exts;
}

bool CAudioFile::S_IsExtSupported(const CFileExtension& ext) {
    for (const CFileExtension& supported : S_GetSupportedExts())
        if (supported == ext)
            return true;
    return false;
}

wxString CAudioFile::S_GetExtWildcard() {
    // Written by hand, not built from the list above: a new format needs this string, that list
    // and a branch in the constructor.
    return "Audio Files (*.wav;*.aiff;*.aif)|*.wav;*.aiff;*.aif";
}
