#pragma once

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/Product.h"

namespace Quarn::Product {

// The Vesk Jastro 4 synthesizer: performances and programs, each with its bundle. Its
// OS generations number performances differently; the converter moves them between the two.
class CJastro4Base : public CProductBase, public FileStream::IConvert {
public:
    static constexpr uint32_t kId = 36;

    // The variant of the unit's file-transfer protocol version; always 0.
    static EResult New(const SCaps& caps, std::unique_ptr<CProductBase>& model);
    static bool GetVersionMinAndRecommended(uint32_t id, uint32_t* versionMin, uint32_t* versionRecommended);

    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override;

protected:
    explicit CJastro4Base(const SCaps& caps);
    int OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder,
                           uint32_t contentVersion) override;

private:
    FileSystem::CFileType m_performanceType;
};

// Units speaking file-transfer protocol 7 or lower: one bank of performances.
class CJastro4_FTv7 : public CJastro4Base {
public:
    explicit CJastro4_FTv7(const SCaps& caps);
    bool ContentVersion_IsSupported(uint32_t contentVersion) const override { return contentVersion == 0; }
};

class CJastro4_FTv8 : public CJastro4Base {
public:
    explicit CJastro4_FTv8(const SCaps& caps);
    bool ContentVersion_IsSupported(uint32_t contentVersion) const override { return contentVersion <= 1; }
};

// The Vesk Jastro A1.
class CPelmo : public CProductBase {
public:
    static constexpr uint32_t kId = 37;

    explicit CPelmo(const SCaps& caps);
    bool ContentVersion_IsSupported(uint32_t contentVersion) const override { return contentVersion <= 1; }
};

} // namespace Quarn::Product
