/*
 * Sets up the state that the suggestion and size tests share: a live catalogue service and a
 * cached instrument whose partitions hold files described by plain structs. SetUp gives both
 * partitions their block size and free space, Add then fills them, and the code under test reads
 * m_cache and m_library. Sound and Names turn the outcome back into pointers and names that a test
 * can compare. Add does not clear earlier files, so a test that runs several cases empties both
 * partitions between them.
 */
#pragma once

// A cached sample library (partition 0, blocks of 1 MiB unless told) and program partition
// (partition 1) whose programs use the sounds by name, with the sound library's catalogue
// read from a local copy; for the deletion suggestions and the restore object's sizes.

#include "lib/filemanager/repair/SuggestedFileList.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/protocol/filetransfer/WireName.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "tests/lib/product/ConnectionStub.h"
#include "tests/lib/soundlibrary/CatalogueFixtures.h"
#include "tests/support/EventLoop.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <memory>

#include <string>
#include <vector>

namespace RepairTest {

using Quarn::FileManager::CFile;
using Quarn::FileManager::CPartition;
using Quarn::FileManager::SFileSpec;

// Indexes into the partition names that m_cache is built with, so the two must keep the same
// order.
inline constexpr uint32_t kSounds = 0, kPrograms = 1;
// Products with an int literal are computed in 32 bits: 8 * kMiB is 8388608, but 4096 * kMiB would
// wrap to 0.
inline constexpr uint32_t kMiB = 1048576;

// The size is in bytes; bank and location count from 0 and become the file's address.
struct SSound {
    std::string name;
    uint32_t bank, location, size;
};
// Names in uses are not checked against the sounds added, so a program can refer to a sound that
// is absent.
struct SProgram {
    std::string name;
    uint32_t bank, location;
    std::vector<std::string> uses;
};

// The sound library service over the test's folder, working from a local copy of the
// catalogue dated an hour ahead (its host is a port where nothing listens).
class CLibrary {
public:
    // Host and CA file are set before the service exists, because it may use them as soon as it is
    // constructed. An EXPECT here records a failure but does not stop the constructor, so the test
    // body still runs.
    explicit CLibrary(const std::string& catalogue) {
        Quarn::SoundLibrary::SetCatalogueHost("127.0.0.1:1");
        Quarn::SoundLibrary::SetCaFile(TestSupport::CHttpsServer::CaFile());
        const wxString copy = wxString::FromUTF8(m_dir / "tolvane.xml");
        TestSupport::WriteFileBytes(copy.ToStdString(), catalogue);
        const wxDateTime ahead = wxDateTime::Now() + wxTimeSpan::Hours(1);
        EXPECT_TRUE(Quarn::FileSystem::Fix_SetFileTimes(copy, &ahead, &ahead, nullptr));
        m_library = std::make_unique<Quarn::SoundLibrary::CSoundLibrary>(
            Quarn::FileSystem::CFolder(wxString::FromUTF8(m_dir.Path().string())));
        // The catalogue counts as read once its date is known; without this wait a test could look
        // up sounds too early.
        EXPECT_TRUE(TestSupport::WaitWithoutEvents([&] { return !m_library->XmlDateString().empty(); }));
    }
    ~CLibrary() {
        // The service goes first, so that it never runs with the restored default host.
        m_library.reset();
        Quarn::SoundLibrary::SetCatalogueHost(Quarn::SoundLibrary::kDefaultCatalogueHost);
        Quarn::SoundLibrary::SetCaFile(wxString());
    }
    Quarn::SoundLibrary::CSoundLibrary* get() const { return m_library.get(); }
    Quarn::SoundLibrary::CSoundLibrary* operator->() const { return m_library.get(); }

private:
    TestSupport::CScratchDir m_dir;
    std::unique_ptr<Quarn::SoundLibrary::CSoundLibrary> m_library;
};

class SuggestionTest : public testing::Test {
protected:
    // A derived fixture calls this first and then overrides what it needs, as a later SetPartition
    // replaces the values given here.
    void SetUp() override {
        SetPartition(kSounds, kMiB, 0);
        SetPartition(kPrograms, 1024, 100);
        m_cache.GetPartition(kPrograms)->GetProps().depsSupported = true;
    }

    // Changes only these fields of the current info and keeps the rest. Free space is the product
    // of both arguments: 1024 and 6 give 6144 bytes.
    void SetPartition(uint32_t index, uint32_t blockSize, uint32_t freeBlocks) {
        Quarn::Protocol::FileTransfer::CPartInfo info = m_cache.GetPartition(index)->GetInfo();
        info.index = int(index);
        info.props.blockSize = blockSize;
        info.freeBlocks = freeBlocks;
        m_cache.GetPartition(index)->SetInfo(info);
    }
    void Add(const std::vector<SSound>& sounds, const std::vector<SProgram>& programs) {
        for (const SSound& sound : sounds) {
            CFile file(SFileSpec(kSounds, sound.bank, sound.location));
            file.SetPartition(kSounds);
            file.GetMetaData().SetName(sound.name);
            file.GetMetaData().SetSize(sound.size);
            m_cache.GetPartition(kSounds)->AddFile(file);
        }
        for (const SProgram& program : programs) {
            CFile file(SFileSpec(kPrograms, program.bank, program.location));
            file.SetPartition(kPrograms);
            file.GetMetaData().SetName(program.name);
            file.SetDepState(CFile::kDepsValid);
            std::vector<Quarn::FileManager::SDepSpec> deps;
            for (const std::string& name : program.uses) {
                Quarn::FileManager::SDepSpec dep;
                dep.kind = Quarn::FileManager::SDepSpec::kByName;
                dep.status = 0;
                dep.partition = kSounds;
                Quarn::Protocol::FileTransfer::ToWireName(name, dep.name);
                deps.push_back(dep);
            }
            file.SetDeps(deps);
            m_cache.GetPartition(kPrograms)->AddFile(file);
        }
    }
    const CPartition& Sounds() { return *m_cache.GetPartition(kSounds); }
    // Looks the name up with exact case and yields the partition's own entry, so tests can compare
    // pointers.
    const CFile* Sound(const std::string& name) {
        CFile* file = nullptr;
        Sounds().GetFile(wxString(name), &file, CPartition::kCaseExact);
        return file;
    }
    // Keeps the list's order, which the tests on picking order compare.
    static std::vector<std::string> Names(const Quarn::FileManager::Util::CSuggestedFileList& list) {
        std::vector<std::string> names;
        for (const auto& entry : list)
            names.push_back(entry.m_file->GetMetaData().GetName().ToStdString());
        return names;
    }

    CLibrary m_library{SoundLibraryTest::kCatalogue};
    ProductTest::CConnection m_cache{{"Samp Lib", "Program"}};
};

} // namespace RepairTest
