// The end of an upload served from the local file cache: the copy's file takes the
// address it came from and the upload completes with the cached record, or ends with
// the reason it could not.
#include "lib/foundation/filestream/MetaData.h"
#include "tests/lib/filemanager/DownloadSim.h"
#include "tests/lib/filemanager/LocalFiles.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/support/ScratchDir.h"

using namespace FileManagerTest;
using Quarn::FileManager::CLocalFile;
using Quarn::FileManager::SFileSpec;

namespace {

// Puts the manager straight into the state of a running copy, so a test can deliver the copy's end
// by hand. The upload callbacks are recorded as text, in the form result, location, message.
class CCacheCopyPeer : public CDownloadPeer {
public:
    using CDownloadPeer::CDownloadPeer;

    // A copy in flight into the file at path for the upload entry.
    void StartCopy(const wxString& path, Queue::CUploadTempFile& entry, const SFileSpec& spec) {
        // The entry is kept by address, so it must outlive the completion call.
        m_cacheCopy.file = CLocalFile::S_GetPtr(path);
        m_cacheCopy.spec = spec;
        m_cacheCopy.entry = &entry;
        m_cacheCopy.record = Quarn::FileManager::CFile(spec);
        m_cacheCopy.record.GetMetaData().SetName("Cached");
        SetState(kOpCacheCopy);
    }

    int OnUploadProgress(double percent, double) override {
        progress.push_back(percent);
        // A progress value equal to cancelAt asks for cancellation. The default of -1 matches no
        // reported value.
        return cancelAt == percent ? 1 : 0;
    }
    void OnUploadCompleted(FTResult result, const SFileSpec& spec, double, const wxString& text) override {
        completions.push_back(std::to_string(result) + " " + std::to_string(spec.location) + " " +
                              text.ToStdString());
    }

    double cancelAt = -1;
    std::vector<double> progress;
    std::vector<std::string> completions;
};

class CacheCopy : public DownloadSimTest {
protected:
    // The base class has already installed its own peer, which is released before the new one is
    // made on the same port. Use m_copy here, since it points to the peer that replaced it.
    void SetUp() override {
        DownloadSimTest::SetUp();
        m_fm.reset();
        auto peer = std::make_unique<CCacheCopyPeer>(&m_sim.Port(), Quarn::FileManager::SConfig(), nullptr);
        m_copy = peer.get();
        m_fm = std::move(peer);
    }

    CCacheCopyPeer* m_copy = nullptr;
    TestSupport::CScratchDir m_scratch;
};

TEST_F(CacheCopy, CompletesWithTheCachedRecordOrTheReason) {
    CInstalledModel model(*m_fm);
    const SFileSpec spec(0, 1, 9);
    // Progress 50 is reported whatever became of the copy, and 100 only after the file's address
    // was updated. Cancelling still works at 100: the upload then ends with result 2, although the
    // file is complete.
    const struct {
        const char* what;
        bool copied;
        bool fileThere;
        double cancelAt;
        std::vector<double> progress;
        std::string completion;
    } cases[] = {
        {"copied", true, true, -1, {50, 100}, "0 9 File found in cache!"},
        {"copy failed", false, true, -1, {50}, "1 9 File cache copy error!"},
        {"cancelled at once", true, true, 50, {50}, "2 9 File cache copy cancelled!"},
        {"cancelled at the end", true, true, 100, {50, 100}, "2 9 File cache copy cancelled!"},
        {"file not there", true, false, -1, {50}, "1 9 File cache meta data update error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_scratch / ".entry_9.temp";
        // The path is the same for all cases, so a file left by the previous one would make "file
        // not there" find a copy.
        std::filesystem::remove(path);
        // Written with bank 0 and entry 0, so that bank 1 and entry 9 afterwards can only come
        // from the update.
        if (c.fileThere)
            WriteTBIN(path, 0, 0);
        // The entry starts with an empty record; the name "Cached" later proves that the record of
        // the copy replaced it.
        Queue::CUploadTempFile entry(spec, 1, std::make_unique<Quarn::FileManager::CFile>(),
                                     CLocalFile::S_GetPtr(path));
        m_copy->progress.clear();
        m_copy->completions.clear();
        m_copy->cancelAt = c.cancelAt;
        m_copy->StartCopy(path, entry, spec);
        m_fm->CacheCopy_OnCompleted(c.copied);
        EXPECT_EQ(m_copy->progress, c.progress);
        ASSERT_EQ(m_copy->completions, std::vector<std::string>{c.completion});
        if (c.completion.starts_with("0")) {
            EXPECT_EQ(entry.GetMeta()->GetMetaData().GetName(), "Cached");
            // The copy carries the address it came from.
            const Quarn::FileManager::CLocalFilePtr copy = CLocalFile::S_GetPtr(path);
            const auto& meta = copy->GetMetaData();
            EXPECT_EQ(meta.GetBank(), 1u);
            EXPECT_EQ(meta.GetEntry(), 9u);
        }
    }

    // A late answer, with no copy in flight, changes nothing.
    m_copy->completions.clear();
    // The last case has already ended its copy, so this answer belongs to none and must not
    // complete an upload twice.
    m_fm->CacheCopy_OnCompleted(true);
    EXPECT_TRUE(m_copy->completions.empty());
}

} // namespace
