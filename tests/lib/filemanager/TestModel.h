#pragma once

// An instrument model for the rule and comparison tests, installed as the current model
// while it lives: a sample library that takes sounds of version 1.00 to 4.00 and compares
// dates, a program partition whose files are fixed to their bank, and whatever partition
// the connection lists besides.

#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/product/Product.h"
#include "tests/lib/product/ConnectionStub.h"

#include <gtest/gtest.h>

#include <string>

namespace FileManagerTest {

using namespace Quarn::Product;
using Quarn::FileSystem::CFileExtension;
using Quarn::FileSystem::CFileType;

inline const CFileType kProgramType(wxString("vprg"));

class CTestModel : public CProductBase {
public:
    CTestModel() : CProductBase("Korvo 3", SCaps{}) {
        auto samples = std::make_unique<SPartition>(kPartitionSampLib, "Samp Lib", "sound");
        samples->fileSpecs.Add(CFileSpec(CFileExtension("vsmp"), CFileType::s_kVSMP, 100, 400, "4.00"));
        samples->isDateComparable = true;
        auto programs = std::make_unique<SPartition>(kPartitionProgram, "Program", "program");
        programs->fileSpecs.Add(CFileSpec(CFileExtension("vprg"), kProgramType));
        programs->hasDedicatedBanks = true;
        programs->bundle = CBundleInfo("Program bundle", CFileExtension("vbnd"));
        partitions["Samp Lib"] = std::move(samples);
        partitions["Program"] = std::move(programs);
    }
};

// The model above as the current one, looked up over the connection's partitions.
class CInstalledModel {
public:
    explicit CInstalledModel(const Quarn::FileManager::ICommandEx& connection) {
        g_product.RegisterFamily(kId, {[](const SCaps&, std::unique_ptr<CProductBase>& model) {
                                           model = std::make_unique<CTestModel>();
                                           return kResultOk;
                                       },
                                       {}});
        SCaps caps;
        caps.id = kId;
        EXPECT_EQ(Set(caps), kResultOk);
        Get()->OnConnect(connection);
    }
    ~CInstalledModel() {
        SetAllFileVersionsAllowed(false);
        g_product.Dispose();
    }

private:
    static constexpr uint32_t kId = 9001;
};

// An instrument file in a TBIN container with the given header.
inline void WriteInstrumentFile(const std::string& path, const wxString& name, const CFileType& type,
                                uint32_t version, uint32_t bank = 0xFFFFFFFF) {
    Quarn::FileStream::CMetaData meta(bank, 0xFFFFFFFF, name, 0xFFFFFFFF, 0xFFFFFFFF, type,
                                      wxDateTime(1, wxDateTime::Jun, 2021), version, 0);
    Quarn::FileStream::DODIFileOutputStream out(wxString::FromUTF8(path), meta,
                                                Quarn::FileStream::DODIFileOutputStream::EVersion_1);
    ASSERT_TRUE(out.IsOk());
    const std::string payload = "payload of " + name.ToStdString();
    ASSERT_EQ(out.Write(payload.data(), payload.size()), payload.size());
    ASSERT_TRUE(out.Close());
}

} // namespace FileManagerTest
