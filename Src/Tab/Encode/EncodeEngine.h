#pragma once

#include "Src/Tab/Encode/Downloader.h"
#include "Src/Tab/Encode/IEncode.h"
#include "lib/codec/Codec.h"
#include "lib/codec/util/CodecJob.h"
#include "lib/codec/util/JobResult.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxWindow;

namespace Codec {
class CEncodeName;
class CProject2Struct;
} // namespace Codec
namespace Project {
class CProject;
}
namespace Progress {
class CProgress;
}
namespace Quarn::Codec::Util {
class CEncodeBundle;
}

// The engine of the encode page, in both modes: converts the project into codec records, encodes
// them on the codec's workers with progress and cancel through the global progress, tells the
// encode receiver when the generation starts and ends, and hands the finished file to its
// downloader. The sample file is written whole or not at all, so a failed or cancelled generation
// leaves whatever file stood at the output path before. Main thread; the workers report through
// queued events.
class CEncodeEngine : public IDownloader,
                      public Quarn::Codec::Util::INotifyEncode,
                      public Quarn::Codec::Util::IProgress {
public:
    enum EPhase : int32_t { kIdle = 0, kBuffering = 1, kGenerating = 2, kTransferring = 3 };

    // The parent of its message boxes may be null.
    CEncodeEngine(Progress::CProgress& progress, wxWindow* parent);
    ~CEncodeEngine() override;
    CEncodeEngine(const CEncodeEngine&) = delete;
    CEncodeEngine& operator=(const CEncodeEngine&) = delete;

    // The project generated from; null while none is open.
    void SetProject(Project::CProject* project) { m_project = project; }
    EPhase GetPhase() const { return m_phase; }
    CDownloader& GetDownloader() { return m_downloader; }

    // True when an encode was started.
    bool EncodeAndDownloadAsync(const Quarn::Codec::SCodec& codec, const Codec::CEncodeName& name,
                                bool transfer, IEncode* receiver);
    Quarn::Codec::Util::EResult EncodeAsync(const Quarn::Codec::SCodec& codec,
                                            std::shared_ptr<const Quarn::Codec::CAttributes> attributes,
                                            std::shared_ptr<const Quarn::Codec::Util::CStrokeList> strokes);
    // True when a transfer was started.
    bool DownloadAsync();
    // The browse-and-delete dialog of the instrument's samples.
    CDownloader::EStart OpenManager() { return m_downloader.DeleteDlgAsync(); }

    // The size of the project's own sample file among those the namings give (one per format), as
    // the checksums the project stored name it; else 0.
    void UpdateSizeFromFile(const std::vector<Codec::CEncodeName>& names);
    bool LockUI();
    void UnLockUI();
    // The size of the generated file, as the project's editor-wide setting vsmpSize.
    void SetSizeLabel(uint64_t size);
    void NotifyEncodeCompleteDummy();

    // The instrument connection, as the protocol manager reports it.
    void OnPartitionRegistration(Quarn::ProtocolManager::CManager* manager);
    void OnReady(Quarn::ProtocolManager::EResult result) { m_downloader.OnReady(result); }
    void OnUSBClosed();

    // The codec's and the conversion's progress sink.
    void OnProgress(unsigned percent) override;
    void OnSetStatus(const wxString& status) override;
    void OnLog(const wxString& text) override;
    void OnEncodeCompleted(Quarn::Codec::Util::EResult result) override;
    void Downloader_OnDone(IDownloader::EResult result, const wxString& text) override;
    void Downloader_OnCancel() override;

private:
    void OnEncodeError(Quarn::Codec::Util::EResult result);
    // Back to idle with the user's input let through.
    void EndIdle();
    // The project stays as it was generated from, from the start of the generation until its
    // end is told to the receiver, which stores the new file's checksum in it.
    void LockProject();
    void UnlockProject();
    // The ends of a transfer, of the delete dialog and of the connection end no generation.
    bool IsGenerating() const { return m_phase == kBuffering || m_phase == kGenerating; }

    CDownloader m_downloader{*this};
    Progress::CProgress& m_progress;
    wxWindow* m_parent;
    Project::CProject* m_project = nullptr;
    Project::CProject* m_lockedProject = nullptr;
    IEncode* m_receiver = nullptr;
    EPhase m_phase = kIdle;
    bool m_transfer = false;
    // The conversion holds the codec by reference.
    Quarn::Codec::SCodec m_codec;
    std::unique_ptr<Codec::CProject2Struct> m_conversion;
    std::unique_ptr<Quarn::Codec::Util::CEncodeBundle> m_encoder;
    wxString m_path;
};
