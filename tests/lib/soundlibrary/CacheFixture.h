#pragma once

// The sound library service handed a protocol manager, so that its downloads go into a real
// file cache in the test's folder. No instrument is connected: the manager's bus is a
// virtual one without devices.

#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/foundation/filesystem/FileType.h"
#include "lib/protocolmanager/Manager.h"
#include "lib/usb/virtual/VirtualBus.h"
#include "tests/lib/protocolmanager/RecordingProgress.h"
#include "tests/lib/soundlibrary/ServiceFixture.h"

#include <wx/mstream.h>

namespace SoundLibraryTest {

// The application side of the protocol manager, which hears nothing in these tests.
class CQuietApp : public Quarn::ProtocolManager::ICallback {
public:
    void OnPartitionRegistration() override {}
    void OnUSBOpened(Quarn::ProtocolManager::EResult) override {}
    void OnUSBClosed() override {}
    void OnProtocolNotSupported(const wxString&) override {}
    void OnReady(Quarn::ProtocolManager::EResult) override {}
    void OnBusy() override {}
    void OnShutdown() override {}
    void SetStatusLabel(const wxString&, int) override {}
    void OnProtocolEvent(wxEvent&) override {}
    void OnErrorDialog(const wxString&, const wxString&) override {}
    void OnPartitionCheck(unsigned, ECheckResult, const wxString&) override {}
};

// The bytes of a whole instrument sound file, or of one whose content no longer fits its
// checksum.
inline std::string SoundFileBytes(bool corrupt = false) {
    TestSupport::CScratchDir dir;
    const std::string path = dir / "sound.vsmp";
    {
        Quarn::FileStream::CMetaData meta(0, 1, "Sound", 0xFFFFFFFF, 0xFFFFFFFF,
                                          Quarn::FileSystem::CFileType::s_kVSMP,
                                          wxDateTime(1, wxDateTime::Jun, 2021), 400, 0);
        Quarn::FileStream::DODIFileOutputStream out(wxString::FromUTF8(path), meta,
                                                    Quarn::FileStream::DODIFileOutputStream::EVersion_1);
        const std::string payload(5000, 's');
        out.Write(payload.data(), payload.size());
        out.Close();
    }
    std::string bytes = TestSupport::ReadFileBytes(path);
    if (corrupt)
        bytes[bytes.size() - 3] ^= 0x5A;
    return bytes;
}

class CacheServiceTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        WriteCopy(kCatalogue, 3600);
        Start();
        ASSERT_TRUE(m_listener.WaitFor("updated"));
        m_status.Clear();
    }
    void TearDown() override {
        m_library.reset();
        m_manager.reset();
        ServiceTest::TearDown();
    }

    // The protocol manager with its file cache in the test's folder, handed to the service.
    void HandOverManager() {
        Quarn::FileManager::SConfig config;
        config.fileCacheEnabled = true;
        config.cacheFolder = wxString::FromUTF8(m_dir / "cache");
        m_manager = std::make_unique<Quarn::ProtocolManager::CManager>(
            Quarn::USB::CDeviceSpec(std::vector<Dufa::EInstrumentId>{}, Dufa::USB::kInterfaceMain), 0, 0,
            m_app, m_progress, config, nullptr, m_bus->MakeBackend());
        m_library->SetProtocolManager(m_manager.get());
    }
    std::string CachedFile(const std::string& name) const { return m_dir / ("cache/Data/" + name); }

    std::shared_ptr<Quarn::USB::CVirtualBus> m_bus = Quarn::USB::CVirtualBus::Create();
    CQuietApp m_app;
    ProtocolManagerTest::CRecordingProgress m_progress;
    std::unique_ptr<Quarn::ProtocolManager::CManager> m_manager;
};

} // namespace SoundLibraryTest
