/*
 * Keeps two parallel arrays indexed by slot, one of feature objects and one of working flags, and
 * converts between slots and feature bits. Creation fills the slots from a table of makers;
 * requests look up a slot and cast its object to the interface they need. Reports run the other
 * way: the object is traced back to its bit and the owner is told. An enabled feature may still
 * have an empty slot, when the table has no maker for it, so lookups allow for null.
 */
#include "lib/protocolmanager/FeatureHandler.h"

#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/base/PartitionFlags.h"
#include "lib/product/Product.h"

#include <bit>

namespace Quarn::ProtocolManager {

using FileManager::Feature::FeatureMakers;
using FileManager::Feature::SBackupConfig;
using FileManager::Feature::SFeatureArgs;

// Zero is handled apart because its bit width is 0 and subtracting 1 would wrap around. 64 has bit
// width 7 and gives slot 6. Values with several bits round down, 5 to 2 for example, so callers
// check IsFeatureBit first.
uint32_t log2(uint32_t bit) {
    return bit == 0 ? 0 : static_cast<uint32_t>(std::bit_width(bit)) - 1;
}

// Makes no objects yet; the slots stay empty until Create. The owner is held by reference and must
// outlive the handler.
CFeatureHandler::CFeatureHandler(CFeatureSpec features, IFeatureHandler& owner)
    : m_owner(owner), m_enabled(features) {}

// Releases the objects without telling a working feature; OnClose does that.
CFeatureHandler::~CFeatureHandler() {
    Destroy();
}

// Accepts the single bits from 2 to 64. The value 1, kFeatureNone, is below the range, and 6 or
// kNotHeld (7) have more than one bit, so none of them reaches an array index.
bool CFeatureHandler::IsFeatureBit(uint32_t value) {
    return value >= kFeatureBackup && value <= kFeatureBank && std::has_single_bit(value);
}

// Goes through the slots in ascending order. Slot 0 stands for kFeatureNone, which the other
// overload turns away.
void CFeatureHandler::Create(FileManager::ICommandEx& manager) {
    for (uint32_t slot = 0; slot < kSlotCnt; ++slot)
        if (IsEnabled(static_cast<EFeatureSpec>(Index2Feature(slot))))
            Create(static_cast<EFeatureSpec>(Index2Feature(slot)), manager);
}

// Does not test whether the feature is enabled; the overload above does that before it calls.
void CFeatureHandler::Create(EFeatureSpec feature, FileManager::ICommandEx& manager) {
    if (!IsFeatureBit(feature))
        return;
    const uint32_t slot = log2(feature);
    const auto& make = FeatureMakers()[slot];
    // Without a maker the slot is left as it is, and later requests find no object there.
    if (!make)
        return;
    // May be null; then no backup configuration is passed and samples count as unsupported.
    const Product::CProductBase* model = Product::Get();
    SFeatureArgs args{manager, *this};
    // Declared outside the condition because args only points to it: it has to live until the
    // maker returns, and the pointer is not valid after that.
    SBackupConfig backup;
    if (feature == kFeatureBackup && model) {
        backup = MakeBackupConfig(manager, *model, wxDateTime::Now());
        args.backup = &backup;
    }
    args.samplesSupported = model && model->IsSamplesSupported();
    // The manager destroys every feature before it makes them again; an object left in the
    // slot is released rather than leaked.
    m_features[slot] = make(args);
}

void CFeatureHandler::Destroy() {
    for (uint32_t slot = 0; slot < kSlotCnt; ++slot)
        if (IsEnabled(static_cast<EFeatureSpec>(Index2Feature(slot))) && m_features[slot]) {
            // The flag is cleared before the object goes, so a lookup made during the destruction
            // finds no working feature in this slot.
            m_working[slot] = false;
            m_features[slot].reset();
        }
}

// Unlike the overload above, this does not ask whether the feature is enabled. An empty slot is
// harmless, as resetting it does nothing.
void CFeatureHandler::Destroy(EFeatureSpec feature) {
    if (!IsFeatureBit(feature))
        return;
    m_working[log2(feature)] = false;
    m_features[log2(feature)].reset();
}

void CFeatureHandler::OnClose() {
    // Must come before Destroy, since the feature has to exist to be told. Only the one GetWorking
    // finds is notified.
    if (CFeatureBase* working = GetWorking())
        working->OnClose();
    Destroy();
}

// With several flags set, the lowest slot wins: if backup (2) and replace (8) both work, backup is
// returned. The result is null if the flagged slot holds no object.
CFeatureHandler::CFeatureBase* CFeatureHandler::GetWorking() const {
    for (uint32_t slot = 0; slot < kSlotCnt; ++slot)
        if (IsEnabled(static_cast<EFeatureSpec>(Index2Feature(slot))) && m_working[slot])
            return m_features[slot].get();
    return nullptr;
}

bool CFeatureHandler::IsWorking(EFeatureSpec feature) const {
    // The check comes first to protect the index: kNotHeld (7) would otherwise be read as slot 2,
    // the bundle feature.
    return IsFeatureBit(feature) && m_working[log2(feature)];
}

void CFeatureHandler::SetWorking(EFeatureSpec feature, bool working) {
    if (IsFeatureBit(feature))
        m_working[log2(feature)] = working;
}

// True when the slot is as configured, which includes a feature that is not enabled. With backup
// and replace enabled (2 + 8 = 10), bundle (4) passes without an object, replace (8) needs one,
// and 1 or 6 fail.
bool CFeatureHandler::Verify(uint32_t feature) const {
    if (!IsFeatureBit(feature))
        return false;
    return !IsEnabled(static_cast<EFeatureSpec>(feature)) || m_features[log2(feature)] != nullptr;
}

CFeatureHandler::CFeatureBase* CFeatureHandler::Get(EFeatureSpec feature) const {
    // The slot keeps ownership; the pointer is valid until the object is destroyed or made again.
    return IsFeatureBit(feature) ? m_features[log2(feature)].get() : nullptr;
}

uint32_t CFeatureHandler::Get(const CFeatureBase* feature) const {
    // The null test matters because empty slots hold null too: a null argument would otherwise
    // match the first of them.
    for (uint32_t slot = 0; slot < kSlotCnt; ++slot)
        if (feature && m_features[slot].get() == feature)
            return Index2Feature(slot);
    return kNotHeld;
}

// Reaches each working feature, where GetWorking stops at the first. The flag is read when the
// loop comes to the slot, so earlier calls can still change it.
void CFeatureHandler::OnError(const wxString& message) {
    for (uint32_t slot = 0; slot < kSlotCnt; ++slot)
        if (IsEnabled(static_cast<EFeatureSpec>(Index2Feature(slot))) && m_working[slot] && m_features[slot])
            m_features[slot]->OnError(message);
}

// Requests.

template <typename TRequests> TRequests* CFeatureHandler::Requests(EFeatureSpec feature) const {
    // Casts across from the feature base to a request interface. An empty slot and an object that
    // lacks the interface both give null, so callers need only one check.
    return dynamic_cast<TRequests*>(Get(feature));
}

int CFeatureHandler::Backup() {
    auto* backup = Requests<FileManager::Feature::IBackup>(kFeatureBackup);
    // The feature's own answer is passed through; -1 stands for a missing object.
    return backup ? backup->Backup() : -1;
}

int CFeatureHandler::Restore() {
    auto* backup = Requests<FileManager::Feature::IBackup>(kFeatureBackup);
    return backup ? backup->Restore() : -1;
}

int CFeatureHandler::Restore(const wxString& path) {
    auto* backup = Requests<FileManager::Feature::IBackup>(kFeatureBackup);
    return backup ? backup->Restore(path) : -1;
}

void CFeatureHandler::Bundle_Upload(const std::vector<FileManager::SFileSpec>& files,
                                    const FileManager::CLocalFilePtr& file, uint32_t bank) {
    if (auto* bundle = Requests<FileManager::Feature::IBundle>(kFeatureBundle))
        bundle->Upload(files, file, bank);
}

// The collection is passed on as a changeable reference; without a bundle object it comes back as
// it was.
void CFeatureHandler::Bundle_Download(const FileManager::CLocalFilePtr& file,
                                      const FileManager::SFileSpec& target,
                                      FileManager::CLocalFileCollection& files) {
    if (auto* bundle = Requests<FileManager::Feature::IBundle>(kFeatureBundle))
        bundle->Download(file, target, files);
}

void CFeatureHandler::Replace(const FileManager::SFileSpec& file) {
    if (auto* replace = Requests<FileManager::Feature::IReplace>(kFeatureReplace))
        replace->Replace(file);
}

void CFeatureHandler::Replace(const FileManager::SFileSpec& file, const FileManager::CLocalFilePtr& local) {
    if (auto* replace = Requests<FileManager::Feature::IReplace>(kFeatureReplace))
        replace->Replace(file, local);
}

// Relinking is served by the replace feature, so it needs kFeatureReplace and has no bit of its
// own.
void CFeatureHandler::Relink(const FileManager::SFileSpec& file) {
    if (auto* replace = Requests<FileManager::Feature::IReplace>(kFeatureReplace))
        replace->Relink(file);
}

void CFeatureHandler::RelinkDep(const std::vector<FileManager::SFileSpec>& files, uint32_t mode) {
    if (auto* replace = Requests<FileManager::Feature::IReplace>(kFeatureReplace))
        replace->RelinkDep(files, mode);
}

void CFeatureHandler::Export() {
    if (auto* exporter = Requests<FileManager::Feature::IExport>(kFeatureExport))
        exporter->Export();
}

int CFeatureHandler::Hack_ProgramConvert(const std::vector<uint32_t>& programs) {
    auto* convert = Requests<FileManager::Feature::IProgramConvert>(kFeatureProgramConvert);
    return convert ? convert->Convert(programs) : -1;
}

bool CFeatureHandler::Bank_Download(const FileManager::CLocalFileCollection& files,
                                    const FileManager::SFileSpec& target) {
    auto* bank = Requests<FileManager::Feature::IBank>(kFeatureBank);
    // Only the answer 1 means add mode; any other answer, like a missing object, gives false and
    // the caller downloads nothing itself.
    return bank && bank->Download(files, target) == 1;
}

uint32_t CFeatureHandler::Bank_GetDestination() const {
    auto* bank = Requests<FileManager::Feature::IBank>(kFeatureBank);
    // All bits set means that there is no bank object, which keeps it apart from a destination of
    // 0.
    return bank ? bank->GetDestination() : 0xFFFFFFFF;
}

FileManager::CLocalFileCollection CFeatureHandler::Bank_GetFileList() const {
    auto* bank = Requests<FileManager::Feature::IBank>(kFeatureBank);
    return bank ? bank->GetFileList() : FileManager::CLocalFileCollection();
}

// Reports of the features.

void CFeatureHandler::Feature_OnStarted(CFeatureBase* feature) {
    // An object no slot holds gives kNotHeld: the owner is still told, with that value, but
    // SetWorking ignores it.
    const uint32_t bit = Get(feature);
    m_owner.FeatureHandler_OnStarted(static_cast<EFeatureSpec>(bit));
    // Set only now, so that the owner's "starting" state still reaches the notifier.
    SetWorking(static_cast<EFeatureSpec>(bit), true);
}

void CFeatureHandler::Feature_OnCompleted(CFeatureBase* feature) {
    const uint32_t bit = Get(feature);
    // Cleared before the owner is told, so that the owner already sees the feature as finished
    // during the call.
    SetWorking(static_cast<EFeatureSpec>(bit), false);
    m_owner.FeatureHandler_OnCompleted(static_cast<EFeatureSpec>(bit));
}

// Like the relays below, this drops the sender; the owner does not learn which feature reports.
void CFeatureHandler::Feature_SetStatusLabel(CFeatureBase*, const wxString& text) {
    m_owner.FeatureHandler_SetStatusLabel(text);
}

void CFeatureHandler::Feature_ShowErrorDialog(CFeatureBase*, const wxString& message,
                                              const wxString& caption) {
    m_owner.FeatureHandler_ShowErrorDialog(message, caption);
}

bool CFeatureHandler::Feature_SetProgress(CFeatureBase*, const FileManager::ICallback::SInfo& info) {
    // The owner's answer goes back to the feature, which learns this way that the user wants to
    // cancel.
    return m_owner.FeatureHandler_SetProgress(info);
}

void CFeatureHandler::Feature_CancelEnable(CFeatureBase*, bool enable) {
    m_owner.FeatureHandler_CancelEnable(enable);
}

void CFeatureHandler::Feature_SetFocus(CFeatureBase*, const std::vector<FileManager::SFileSpec>& files) {
    m_owner.FeatureHandler_SetFocus(files);
}

// The backup configuration.

wxString CFeatureHandler::MakeBackupFileName(const wxDateTime& date, const FileSystem::CFileExtension& ext) {
    // The dot is added here, so an extension text of xyz ends the name in .xyz. The name holds the
    // day but no time, so two backups on one day get the same default name.
    return "Backup " + date.FormatISODate() + "." + ext.GetString();
}

SBackupConfig CFeatureHandler::MakeBackupConfig(const FileManager::ICommandEx& manager,
                                                const Product::CProductBase& model, const wxDateTime& today) {
    SBackupConfig config;
    config.folder = manager.GetWorkingDir();
    config.ext = model.GetExt_Backup();
    config.desc = model.GetDesc_Backup();
    config.defaultFileName = MakeBackupFileName(today, config.ext);
    // The count comes from the connected manager and the description from the model; a partition
    // the model does not describe or does not mark for backup is left out.
    for (uint32_t i = 0; i < manager.GetPartitionCnt(); ++i) {
        const Product::SPartition* description = model.GetPartition(i);
        if (!description || !description->isBackedUp)
            continue;
        // Null when the manager has no record of the partition; it is then backed up whole.
        const FileManager::CPartition* cached = manager.GetPartitionConst(i);
        // Files are matched by name only where names are unique and the partition list
        // marks the partition as one of separate files.
        const bool whole =
            !cached || !cached->IsNamesUnique() || !FileManager::IsDatesReported(cached->GetProps());
        // The index is stored because entries can be skipped: with partitions 0 and 2 backed up,
        // the list has two entries, and the second one refers to partition 2.
        config.partitions.push_back(
            {i, whole ? SBackupConfig::kModeWholePartition : SBackupConfig::kModeByFile});
    }
    return config;
}

} // namespace Quarn::ProtocolManager
