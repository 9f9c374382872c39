#pragma once

#include "lib/foundation/filesystem/FileExtension.h"

#include <wx/string.h>

#include <memory>
#include <vector>

namespace Quarn::RIFF {
class CSampleFile;
}

// An audio file opened for reading: the WAV or the AIFF reader, picked by the
// file's extension, with every query and read forwarded to it. One thread at
// a time; there is no reopening: a caller that needs the file again makes a
// new object.
class CAudioFile {
public:
    enum EKind { kWav = 0, kAiff = 1, kNone = 2 };

    // The media pages address one or two channels only; files with more are refused.
    static constexpr int kMaxChannels = 2;

    explicit CAudioFile(const wxString& path);
    ~CAudioFile();
    CAudioFile(const CAudioFile&) = delete;
    CAudioFile& operator=(const CAudioFile&) = delete;

    EKind GetKind() const { return m_kind; }
    // The file opened, its format was understood and it has one or two channels.
    bool IsOk() const;

    int GetFrameCnt() const;
    // The frames the file's header gives: more than it holds when the file was cut short.
    int GetStatedFrameCnt() const;
    unsigned GetSampleRate() const;
    int GetChannelCnt() const;
    // The channel count the file's format names, also when IsOk refuses it
    // for having too many; 0 when the format was not understood.
    int GetStoredChannelCnt() const;
    int GetBitResolution() const;
    wxString GetFileName() const { return m_path; }

    bool SeekFrame(int frame);
    // Up to frames interleaved frames from the read position; the frames read.
    int ReadSamples(int* buffer, int frames);
    int ReadSamples(float* buffer, int frames);
    // Only the channels whose flag is set, interleaved over those channels.
    int ReadSamplesMask(float* buffer, int frames, const bool* mask);
    // The lowest value of each channel, then the highest of each (2 x channels
    // values); both start at 0.
    int ReadMinMax(float* minMax, int frames);

    // "wav", "aiff", "aif", in this order.
    static const std::vector<Quarn::FileSystem::CFileExtension>& S_GetSupportedExts();
    static bool S_IsExtSupported(const Quarn::FileSystem::CFileExtension& ext);
    // The filter of the audio file dialogs.
    static wxString S_GetExtWildcard();

private:
    // The reader when the file is usable, else null: every query then answers 0.
    Quarn::RIFF::CSampleFile* Reader() const;

    EKind m_kind = kNone;
    wxString m_path;
    std::unique_ptr<Quarn::RIFF::CSampleFile> m_reader;
};
