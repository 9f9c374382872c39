#pragma once

// The sound-manager features a protocol manager carries: one object per enabled feature
// bit, made when a connection's start-up is done and destroyed when the port closes. The
// handler tracks which feature is working, passes the manager's requests to the feature
// they are meant for and relays the features' reports to the manager. Main thread only.

#include "lib/filemanager/feature/FeatureMakers.h"
#include "lib/filemanager/feature/FeatureRequests.h"

#include <wx/datetime.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Quarn::Product {
class CProductBase;
}

namespace Quarn::ProtocolManager {

enum EFeatureSpec : uint32_t {
    kFeatureNone = 1,
    kFeatureBackup = 2,
    kFeatureBundle = 4,
    kFeatureReplace = 8,
    kFeatureExport = 16,
    kFeatureProgramConvert = 32,
    kFeatureBank = 64,
};
// A bit set of EFeatureSpec values.
using CFeatureSpec = uint32_t;

// The bit of a slot is 2 to the power of its index; the slot of a bit its base-2 logarithm.
uint32_t log2(uint32_t bit);

// What the handler reports to its owner, the protocol manager.
class IFeatureHandler {
public:
    virtual void FeatureHandler_OnStarted(EFeatureSpec feature) = 0;
    virtual void FeatureHandler_OnCompleted(EFeatureSpec feature) = 0;
    virtual void FeatureHandler_SetStatusLabel(const wxString& text) = 0;
    virtual void FeatureHandler_ShowErrorDialog(const wxString& text, const wxString& title) = 0;
    virtual void FeatureHandler_CancelEnable(bool enable) = 0;
    virtual void FeatureHandler_SetFocus(const std::vector<FileManager::SFileSpec>& files) = 0;
    // True when the user asks to cancel.
    virtual bool FeatureHandler_SetProgress(const FileManager::ICallback::SInfo& info) = 0;
    virtual ~IFeatureHandler() = default;
};

class CFeatureHandler : public FileManager::Feature::IFeature {
public:
    using CFeatureBase = FileManager::Feature::CFeatureBase;
    static constexpr uint32_t kSlotCnt = FileManager::Feature::kFeatureSlotCnt;
    // What Get (feature) answers for an object no slot holds.
    static constexpr uint32_t kNotHeld = 7;

    CFeatureHandler(CFeatureSpec features, IFeatureHandler& owner);
    ~CFeatureHandler();
    CFeatureHandler(const CFeatureHandler&) = delete;
    CFeatureHandler& operator=(const CFeatureHandler&) = delete;

    // Makes the object of every enabled feature over the manager's command interface.
    void Create(FileManager::ICommandEx& manager);
    void Create(EFeatureSpec feature, FileManager::ICommandEx& manager);
    void Destroy();
    void Destroy(EFeatureSpec feature);
    // The working feature hears of the closing; then every object goes.
    void OnClose();

    bool IsEnabled(EFeatureSpec features) const { return (m_enabled & features) == features; }
    bool IsWorking() const { return GetWorking() != nullptr; }
    CFeatureBase* GetWorking() const;
    // Values that are no feature bit have no slot: never working, no object.
    bool IsWorking(EFeatureSpec feature) const;
    void SetWorking(EFeatureSpec feature, bool working);
    bool Verify(uint32_t feature) const;
    CFeatureBase* Get(EFeatureSpec feature) const;
    uint32_t Get(const CFeatureBase* feature) const;
    static uint32_t Index2Feature(uint32_t index) { return 1u << index; }
    static uint32_t Feature2Index(EFeatureSpec feature) { return log2(feature); }

    // The working features hear of a failed request.
    void OnError(const wxString& message);

    // Requests for one feature; a feature without an object answers -1 or does nothing.
    int Backup();
    int Restore();
    int Restore(const wxString& path);
    void Bundle_Upload(const std::vector<FileManager::SFileSpec>& files,
                       const FileManager::CLocalFilePtr& file, uint32_t bank);
    void Bundle_Download(const FileManager::CLocalFilePtr& file, const FileManager::SFileSpec& target,
                         FileManager::CLocalFileCollection& files);
    void Replace(const FileManager::SFileSpec& file);
    void Replace(const FileManager::SFileSpec& file, const FileManager::CLocalFilePtr& local);
    void Relink(const FileManager::SFileSpec& file);
    void RelinkDep(const std::vector<FileManager::SFileSpec>& files, uint32_t mode);
    void Export();
    int Hack_ProgramConvert(const std::vector<uint32_t>& programs);
    // True in add mode: the caller then downloads Bank_GetFileList into Bank_GetDestination.
    bool Bank_Download(const FileManager::CLocalFileCollection& files, const FileManager::SFileSpec& target);
    uint32_t Bank_GetDestination() const;
    FileManager::CLocalFileCollection Bank_GetFileList() const;

    // The features' reports.
    void Feature_OnStarted(CFeatureBase* feature) override;
    void Feature_OnCompleted(CFeatureBase* feature) override;
    void Feature_SetStatusLabel(CFeatureBase* feature, const wxString& text) override;
    void Feature_ShowErrorDialog(CFeatureBase* feature, const wxString& message,
                                 const wxString& caption) override;
    bool Feature_SetProgress(CFeatureBase* feature, const FileManager::ICallback::SInfo& info) override;
    void Feature_CancelEnable(CFeatureBase* feature, bool enable) override;
    void Feature_SetFocus(CFeatureBase* feature, const std::vector<FileManager::SFileSpec>& files) override;

    // The backup feature's configuration for the connection and the current model.
    static FileManager::Feature::SBackupConfig MakeBackupConfig(const FileManager::ICommandEx& manager,
                                                                const Product::CProductBase& model,
                                                                const wxDateTime& today);
    // "Backup " followed by the date as year-month-day, "." and the extension's text.
    static wxString MakeBackupFileName(const wxDateTime& date, const FileSystem::CFileExtension& ext);

private:
    // The slot's object as the interface of its requests; null without one.
    template <typename TRequests> TRequests* Requests(EFeatureSpec feature) const;
    static bool IsFeatureBit(uint32_t value);

    IFeatureHandler& m_owner;
    CFeatureSpec m_enabled;
    std::array<bool, kSlotCnt> m_working{};
    std::array<std::unique_ptr<CFeatureBase>, kSlotCnt> m_features;
};

} // namespace Quarn::ProtocolManager
