#pragma once

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/Fenwy4.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"

namespace Quarn::Product {

// Programs shown as bank and side, two programs to a bank ("1A", "1B", "2A").
struct CPartitionProgramF3 : SPartitionUserE2P {
    CPartitionProgramF3();
    wxString FormatEntry(uint32_t entry) const override;
};

// Programs shown as bank and program, four to a bank.
struct CPartitionProgramF3HP : SPartitionUserE2P {
    CPartitionProgramF3HP();
    wxString FormatEntry(uint32_t entry) const override { return CPartitionProgramF4::S_FormatEntry(entry); }
};

// The Vesk Fenwy 3; its OS generations differ in the piano files they take.
class CFenwy3Base : public CProductBase, public FileStream::IConvert {
public:
    static constexpr uint32_t kId = 7;

    // 0 with the newest variant the unit's OS version reaches, 1 for another id, 2 when
    // the OS is older than every variant.
    static EResult New(const SCaps& caps, std::unique_ptr<CProductBase>& model);
    static bool GetVersionMinAndRecommended(uint32_t id, uint32_t* versionMin, uint32_t* versionRecommended);

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override;
    bool IsSampleEditor3Supported() const override { return true; }
    int SetModel(uint16_t model) override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override {
        return CFenwy4::S_ConvertPianoLocation(type, streamType, bank, entry, newBank, newEntry);
    }

protected:
    explicit CFenwy3Base(const SCaps& caps);
};

class CFenwy3 : public CFenwy3Base {
public:
    explicit CFenwy3(const SCaps& caps);
};

class CFenwy3_PreVPNOv5 : public CFenwy3Base {
public:
    explicit CFenwy3_PreVPNOv5(const SCaps& caps);
};

// The Vesk Fenwy 3 HP: the Fenwy 3 layout with four programs to a bank.
class CFenwy3HP : public CProductBase, public FileStream::IConvert {
public:
    static constexpr uint32_t kId = 11;

    explicit CFenwy3HP(const SCaps& caps);

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override {
        return CFenwy4::S_BankToCategories(type, bank, categories);
    }
    bool IsSampleEditor3Supported() const override { return true; }
    int SetModel(uint16_t model) override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override {
        return CFenwy4::S_ConvertPianoLocation(type, streamType, bank, entry, newBank, newEntry);
    }
};

} // namespace Quarn::Product
