/*
 * Checks how one dependency record of a program is turned into a display name and a cached file,
 * and how a walker judges all the records of a program. The fixture fills an in-memory cache with
 * three sounds and four programs, and nothing is sent to an instrument. Small builders make the
 * records; a test either wraps one in CDepSpec or hands a stored program to CDepWalker. The walker
 * is also run the other way, from a sound back to the programs that use it. Every expectation
 * depends on the fixture's addresses and names, so a change there reaches all the tests.
 */
#include "lib/filemanager/DepWalker.h"

#include "lib/foundation/Hash.h"
#include "lib/protocol/filetransfer/WireName.h"
#include "tests/lib/product/ConnectionStub.h"

#include <gtest/gtest.h>

using namespace Quarn::FileManager;
using Util::CDepSpec;
using Util::CDepWalker;

namespace {

constexpr uint32_t kProgram = 0, kPiano = 1, kSamples = 2;

// The hash matters when the name is empty: the display name is then looked up from it, as with
// "Glass Bells" below.
SDepSpec ByName(uint32_t status, uint32_t partition, const wxString& name, uint32_t hash = 0) {
    SDepSpec dep;
    dep.kind = SDepSpec::kByName;
    dep.status = status;
    dep.partition = partition;
    dep.soundId = hash;
    Quarn::Protocol::FileTransfer::ToWireName(name, dep.name);
    return dep;
}

SDepSpec ByAddress(uint32_t status, uint32_t partition, uint32_t bank, uint32_t location) {
    SDepSpec dep(SFileSpec(partition, bank, location));
    dep.kind = SDepSpec::kByAddress;
    dep.status = status;
    return dep;
}

// Status 3 marks a slot without a sound. It is shown as "(No Sound)", and the walker still counts
// it among the existing records.
SDepSpec Unused() {
    SDepSpec dep = ByName(3, kSamples, "");
    return dep;
}

// Programs that use piano and sample-library sounds.
class DepWalker : public ::testing::Test {
protected:
    DepWalker() {
        // Set on the program partition alone; the tests expect sub-dependencies there and none for
        // a file in the sample partition.
        m_cache.GetPartition(kProgram)->GetProps().depsSupported = true;
        AddFile(kPiano, 0, 0, "Concert Grand lrg 2.1");
        AddFile(kSamples, 0, 3, "Warm Pad");
        AddFile(kSamples, 1, 0, "Organ");
        // "Warm Pad" is listed twice on purpose: sorting keeps both records, while the search for
        // users must report the program once.
        AddProgram(
            0, "Uses all", CFile::kDepsValid,
            {ByName(0, kSamples, "Warm Pad"), ByAddress(0, kPiano, 0, 0), ByName(0, kSamples, "Warm Pad")});
        AddProgram(1, "Misses one", CFile::kDepsValid,
                   {ByName(1, kSamples, "", Dufa::Hash::Get("Glass Bells")), Unused(),
                    ByName(0, kSamples, "Organ")});
        // Its record names a sound that exists, so only the unread state can explain why the
        // walker reports nothing for it.
        AddProgram(2, "Not read", CFile::kDepsUnread, {ByName(0, kSamples, "Warm Pad")});
        // The last record would count as missing if the walk got past partition 40.
        AddProgram(3, "Far away", CFile::kDepsValid,
                   {Unused(), ByName(0, 40, "Warm Pad"), ByName(1, kSamples, "")});
    }

    void AddFile(uint32_t partition, uint32_t bank, uint32_t location, const wxString& name) {
        CFile file(SFileSpec(partition, bank, location));
        file.GetMetaData().SetName(name);
        m_cache.GetPartition(partition)->AddFile(file);
    }

    void AddProgram(uint32_t location, const wxString& name, CFile::EDepState state,
                    const std::vector<SDepSpec>& deps) {
        CFile file(SFileSpec(kProgram, 0, location));
        file.GetMetaData().SetName(name);
        file.SetDepState(state);
        file.SetDeps(deps);
        m_cache.GetPartition(kProgram)->AddFile(file);
    }

    // The lookup's result is dereferenced directly, so location must be one the constructor
    // filled, 0 to 3.
    const CFile& Program(uint32_t location) {
        CFile* file = nullptr;
        m_cache.GetPartitionConst(kProgram)->GetFile(SFileSpec(kProgram, 0, location), &file);
        return *file;
    }

    // The order of the names gives the partition indexes, so it must match kProgram, kPiano and
    // kSamples.
    ProductTest::CConnection m_cache{{"Program", "Zezud", "Samp Lib"}};
};

TEST_F(DepWalker, DisplayNames) {
    // Addresses are shown counting from one: bank 0, location 4 reads "1:5". A hash is resolved
    // within the named partition, so "Glass Bells" is found for "Samp Lib" and unknown for
    // "Program". Status 7 gives an error text even where the file exists.
    const struct {
        SDepSpec dep;
        const char* partitionName;
        const char* shown;
    } cases[] = {
        {ByAddress(1, kSamples, 0, 4), "Samp Lib", "(1:5 is empty)"},
        {ByAddress(0, kPiano, 0, 0), "Zezud", "Concert Grand lrg 2.1"},
        {ByAddress(0, kPiano, 0, 7), "Zezud", "(1:8 is empty)"},
        {ByAddress(0, 40, 2, 0), "Zezud", "(3:1 is empty)"},
        {ByAddress(0, 0xFFFFFFFF, 0, 0), "Zezud", "(1:1 is empty)"},
        {ByName(0, kSamples, "Warm Pad"), "Samp Lib", "Warm Pad"},
        {ByName(1, kSamples, "", Dufa::Hash::Get("Glass Bells")), "Samp Lib", "Glass Bells"},
        {ByName(1, kSamples, "", Dufa::Hash::Get("No such sound")), "Samp Lib", "(Unknown)"},
        {ByName(1, kSamples, "", Dufa::Hash::Get("Glass Bells")), "Program", "(Unknown)"},
        {Unused(), "Samp Lib", "(No Sound)"},
        {ByName(7, kSamples, "Warm Pad"), "Samp Lib", "ERROR: Status 7"},
        {ByAddress(7, kPiano, 0, 0), "Zezud", "ERROR: Status 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(CDepSpec(m_cache, c.dep, c.partitionName, "Sound").GetName(), c.shown);
    }
    SDepSpec odd = ByName(0, kSamples, "Warm Pad");
    odd.kind = 5;
    EXPECT_EQ(CDepSpec(m_cache, odd, "Samp Lib", "Sound").GetName(), "ERROR: Unknown dep type: 5");
}

TEST_F(DepWalker, ExistenceOfTheUsedFile) {
    // A marker that is compared and never dereferenced. It separates an output that was not
    // written from one that was set to null.
    CFile* const untouched = reinterpret_cast<CFile*>(0x1);
    const struct {
        const char* what;
        SDepSpec dep;
        bool exists;
        bool fileUntouched;
    } cases[] = {
        {"by name", ByName(0, kSamples, "Warm Pad"), true, false},
        {"by name, other case", ByName(0, kSamples, "warm pad"), false, false},
        {"by address", ByAddress(0, kPiano, 0, 0), true, false},
        {"empty slot", ByAddress(0, kPiano, 0, 1), false, false},
        {"missing", ByName(1, kSamples, "Warm Pad"), false, true},
        {"not in use", Unused(), false, true},
        {"partition 40", ByName(0, 40, "Warm Pad"), false, false},
        {"partition 40 by address", ByAddress(0, 40, 0, 0), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFile* file = untouched;
        EXPECT_EQ(CDepSpec(m_cache, c.dep, "Samp Lib", "").DoesExist(&file), c.exists);
        // Status 1 and status 3 are answered without a lookup, so the output keeps its old value.
        // After a failed lookup it is null, even for a partition that does not exist.
        if (c.fileUntouched)
            EXPECT_EQ(file, untouched);
        else
            EXPECT_EQ(file != nullptr, c.exists);
    }
    SDepSpec odd = ByName(0, kSamples, "Warm Pad");
    odd.kind = 9;
    CFile* file = untouched;
    EXPECT_FALSE(CDepSpec(m_cache, odd, "Samp Lib", "").DoesExist(&file));
    EXPECT_EQ(file, nullptr);
}

TEST_F(DepWalker, DependenciesOfTheUsedFile) {
    const SDepSpec usesAll = ByAddress(0, kProgram, 0, 0);
    const SDepSpec missesOne = ByAddress(0, kProgram, 0, 1);
    EXPECT_TRUE(CDepSpec(m_cache, usesAll, "Program", "").HasSubDep());
    EXPECT_TRUE(CDepSpec(m_cache, usesAll, "Program", "").IsSubDepsOk());
    EXPECT_FALSE(CDepSpec(m_cache, missesOne, "Program", "").IsSubDepsOk());
    // No program is stored at location 9, so its dependencies cannot be in order. "Warm Pad" below
    // has none to check and therefore passes.
    EXPECT_FALSE(CDepSpec(m_cache, ByAddress(0, kProgram, 0, 9), "Program", "").IsSubDepsOk());
    EXPECT_FALSE(CDepSpec(m_cache, ByName(0, kSamples, "Warm Pad"), "Samp Lib", "").HasSubDep());
    EXPECT_TRUE(CDepSpec(m_cache, ByName(0, kSamples, "Warm Pad"), "Samp Lib", "").IsSubDepsOk());
    for (const SDepSpec& dep : {Unused(), ByName(0, 40, "x"), ByName(0, 0xFFFFFFFF, "x")})
        EXPECT_FALSE(CDepSpec(m_cache, dep, "Program", "").HasSubDep());
}

TEST_F(DepWalker, SortsExistingAndMissingDependencies) {
    const CDepWalker walker(m_cache);
    std::vector<SDepSpec> existing, missing;
    EXPECT_EQ(walker.DoesDepsExist(Program(0), existing, missing), CDepWalker::kOk);
    EXPECT_EQ(existing.size(), 3u);
    EXPECT_TRUE(missing.empty());

    existing.clear();
    // Results are appended, so existing is cleared first; missing was just found empty. The unused
    // record keeps its place ahead of "Organ", hence status 3 at index 0.
    EXPECT_EQ(walker.DoesDepsExist(Program(1), existing, missing), CDepWalker::kOk);
    ASSERT_EQ(existing.size(), 2u);
    EXPECT_EQ(existing[0].status, 3u);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].status, 1u);

    existing.clear();
    missing.clear();
    EXPECT_EQ(walker.DoesDepsExist(Program(2), existing, missing), CDepWalker::kDepsUnknown);
    EXPECT_TRUE(existing.empty() && missing.empty());

    // The record of partition 40 stops the walk; what was sorted before it stays.
    EXPECT_EQ(walker.DoesDepsExist(Program(3), existing, missing), CDepWalker::kNotFound);
    EXPECT_EQ(existing.size(), 1u);
    EXPECT_TRUE(missing.empty());
}

TEST_F(DepWalker, FindsEachUserOnce) {
    const CDepWalker walker(m_cache);
    // The made-up first entry shows that users are appended to the list. Program 2 also names
    // "Warm Pad" but is left out because its records are unread.
    std::vector<SFileSpec> users{SFileSpec(9, 9, 9)};
    EXPECT_EQ(walker.GetReferences(SFileSpec(kSamples, 0, 3), users), CDepWalker::kOk);
    const std::vector<SFileSpec> expected{SFileSpec(9, 9, 9), SFileSpec(kProgram, 0, 0)};
    EXPECT_EQ(users, expected);

    users.clear();
    EXPECT_EQ(walker.GetReferences(SFileSpec(kPiano, 0, 0), users), CDepWalker::kOk);
    EXPECT_EQ(users, std::vector<SFileSpec>{SFileSpec(kProgram, 0, 0)});

    // An empty slot, a partition that does not exist and a default address all count as not found,
    // which differs from a sound without users.
    for (const SFileSpec& absent : {SFileSpec(kSamples, 0, 4), SFileSpec(40, 0, 0), SFileSpec()}) {
        users.clear();
        EXPECT_EQ(walker.GetReferences(absent, users), CDepWalker::kNotFound);
        EXPECT_TRUE(users.empty());
    }
}

} // namespace
