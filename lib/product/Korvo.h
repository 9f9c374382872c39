#pragma once

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/foundation/filesystem/FileType.h"
#include "lib/product/Product.h"
#include "lib/product/ProductBase.h"

namespace Quarn::Product {

// The first-generation Vesk Korvo and Korvo EX: every OS generation shares the native,
// piano, program and synth partitions and differs in the versions of the piano files it takes.
class CKorvoBase : public CProductBase, public FileStream::IConvert {
public:
    static constexpr uint32_t kIdKorvo = 3;
    static constexpr uint32_t kIdKorvoEX = 8;

    // 0 with the newest variant the unit's OS version reaches, 1 for an id not of this
    // family, 2 when the OS is older than every variant.
    static EResult New(const SCaps& caps, std::unique_ptr<CProductBase>& model);
    static bool GetVersionMinAndRecommended(uint32_t id, uint32_t* versionMin, uint32_t* versionRecommended);

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override;

    void DisableClavHack();

protected:
    CKorvoBase(const wxString& name, const SCaps& caps);

    // Piano files of the versions in the window, labelled.
    void LimitPianoVersions(uint32_t versionMin, uint32_t versionMax, const wxString& label);
    // The piano workaround stays on for units older than the given OS version, and for
    // units whose version is unknown.
    void DisableClavHackFrom(uint32_t osVersion);

    FileSystem::CFileType m_pianoType;
    FileSystem::CFileType m_secondType;
};

class CKorvo : public CKorvoBase {
public:
    explicit CKorvo(const SCaps& caps);
};

class CKorvo_PreVPNOv5 : public CKorvoBase {
public:
    explicit CKorvo_PreVPNOv5(const SCaps& caps);
};

class CKorvoPreV400 : public CKorvoBase {
public:
    explicit CKorvoPreV400(const SCaps& caps);
};

class CKorvoEX : public CKorvoBase {
public:
    explicit CKorvoEX(const SCaps& caps);
};

class CKorvoEX_PreVPNOv5 : public CKorvoBase {
public:
    explicit CKorvoEX_PreVPNOv5(const SCaps& caps);
};

} // namespace Quarn::Product
