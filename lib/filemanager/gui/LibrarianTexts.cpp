/*
 * Produces the texts and derived numbers that a file list shows for its rows: names of banks and
 * categories, sizes on the medium, and notes on dependencies, references and selection. The
 * dependency and reference texts walk the dependencies through the command object and return a
 * count beside the text, so an empty text can still carry a number. The selection note relies on
 * the shared list of dependencies that selection handling maintains.
 */
#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/product/Product.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Quarn::FileManager::View {

namespace {

constexpr const char* s_kFileInfoError = "An error occured retrieving file info.";

} // namespace

// A partition that is not cached is looked up under an empty name, and GetPartitionByName has to
// answer an object for that as well, since the result is dereferenced at once.
SPartitionNames NamesOf(const ICommandEx& cmd, uint32_t partition) {
    const CPartition* cached = Util::GetCachedPartition(cmd, partition);
    const wxString name = cached ? cached->GetName() : wxString();
    return {name, Product::Get()->GetPartitionByName(name)->GetEntityName()};
}

wxString categoryNameFromSoundLibrary(const wxString& partitionName, SoundLibrary::CategoryID id) {
    std::vector<SoundLibrary::Category> categories;
    SoundLibrary::CSoundLibrary::S_Get().GetCategories(MapPartitionToSoundType(partitionName), categories);
    const auto found =
        std::find_if(categories.begin(), categories.end(),
                     [id](const SoundLibrary::Category& category) { return category.id == id; });
    // An identifier the library does not list gives an empty name rather than an error.
    return found == categories.end() ? wxString() : found->name;
}

// An address matches on partition, bank and location, a name on partition and text; any other kind
// matches no item.
bool CompareItemAndDependency(const CItem& item, const SSelectedDependency& dependency) {
    const SDepSpec& dep = dependency.m_dep;
    const SFileSpec& spec = item.GetSpec();
    if (dep.kind == SDepSpec::kByAddress)
        return spec.partition == dep.partition && spec.bank == dep.bank && spec.location == dep.location;
    if (dep.kind != SDepSpec::kByName)
        return false;
    // The converted text lives in the string's own buffer: the string must outlive it.
    const wxString text = item.GetMetaData().GetName();
    const wxScopedCharBuffer name = text.mb_str();
    const size_t length = name.length();
    return spec.partition == dep.partition &&
           std::strncmp(name.data(), dep.name, std::max(sizeof(dep.name), length)) == 0;
}

wxString CLibrarianCtrl::GetBankName(unsigned bank) const {
    return bank < Protocol::FileTransfer::CPartProps::kMaxBanks
               ? m_partInfo.props.banks[bank].GetBankName_UI()
               : wxString();
}

// "All" is the chooser's last entry: the bank count in a partition of several banks; in
// category mode the row after the categories, whose identifier stands for every category.
bool CLibrarianCtrl::IsAllBanks() const {
    // These two values mean all banks whatever the partition looks like, so they are tested before
    // any count.
    if (m_bank == kAllBanks || m_bank == 0xFFFFFFFF)
        return true;
    // With 4 banks the last entry is 4. With a single bank and 5 category identifiers it is 4 too,
    // the index of the last identifier.
    if (m_partInfo.props.bankCount >= 2 || m_categoryIds.empty())
        return m_bank == m_partInfo.props.bankCount;
    return m_bank == m_categoryIds.size() - 1;
}

// Adds the overhead and rounds up to whole blocks. With blocks of 512 and an overhead of 24, a
// size of 1000 gives 1024, while 1001 gives 1025 bytes and so three blocks, 1536. A block size of
// 0 means no rounding, and it would otherwise be a divisor.
unsigned CLibrarianCtrl::GetActualFileSize(unsigned size) const {
    const unsigned block = m_partInfo.props.blockSize;
    if (block == 0)
        return size;
    const unsigned bytes = size + m_partInfo.props.fileOverhead;
    return static_cast<unsigned>(std::ceil(static_cast<double>(bytes) / block)) * block;
}

// Direct gaps take precedence: programs with gaps of their own are looked at only when nothing is
// missing here and the configuration asks for it.
wxString CLibrarianCtrl::GetItemDepString(const CItem& item, unsigned* count) const {
    *count = 0;
    if (!IsEnabled() || !m_cmdEx || item.IsEmpty())
        return wxString();
    if (item.GetDepState() == CFile::kDepsFailed) {
        *count = 1;
        return "An error occured while retrieving dependencies.";
    }
    std::vector<SDepSpec> found, missing;
    // This error text comes with a count of 0, unlike the failed state above, which counts as 1.
    if (Util::CDepWalker(*m_cmdEx).DoesDepsExist(item, found, missing) >= 2)
        return s_kFileInfoError;
    *count = static_cast<unsigned>(missing.size());
    wxString text;
    for (const SDepSpec& dep : missing) {
        const SPartitionNames names = NamesOf(*m_cmdEx, dep.partition);
        if (!text.empty())
            text += ", ";
        text += wxString::Format("%s - %s", names.name,
                                 Util::CDepSpec(*m_cmdEx, dep, names.name, names.entity).GetName());
    }
    if (!text.empty())
        return "Not found: " + text;
    if (!m_config.m_subDeps)
        return text;
    // The text is empty and the count 0 at this point, so both now describe only found programs
    // that lack something themselves. Two such programs give two phrases joined by a comma and a
    // count of 2.
    for (const SDepSpec& dep : found) {
        const SPartitionNames names = NamesOf(*m_cmdEx, dep.partition);
        const Util::CDepSpec spec(*m_cmdEx, dep, names.name, names.entity);
        if (spec.HasSubDep() && !spec.IsSubDepsOk()) {
            if (!text.empty())
                text += ", ";
            text += "Program " + spec.GetName() + " is missing a piano/sample";
            ++*count;
        }
    }
    return text;
}

// A file in use gives an empty text, and the number of its users is passed through count alone;
// "Unused" goes with 0. A failed lookup also leaves 0 but gives the error text.
wxString CLibrarianCtrl::GetItemRefString(const CItem& item, unsigned* count) const {
    *count = 0;
    if (!IsEnabled() || !m_cmdEx || item.IsEmpty())
        return wxString();
    std::vector<SFileSpec> users;
    if (Util::CDepWalker(*m_cmdEx).GetReferences(item.GetSpec(), users) != Util::CDepWalker::kOk)
        return s_kFileInfoError;
    *count = static_cast<unsigned>(users.size());
    return users.empty() ? wxString("Unused") : wxString();
}

wxString CLibrarianCtrl::GetItemSelectedString(const CItem& item) const {
    // The list covers the selections of all partitions, so a sound is marked here when a program
    // selected in another pane needs it.
    const bool selected =
        std::any_of(s_selectedItemDeps.begin(), s_selectedItemDeps.end(),
                    [&item](const SSelectedDependency& dep) { return CompareItemAndDependency(item, dep); });
    return selected ? wxString("Included in current Program/Preset selection") : wxString();
}

} // namespace Quarn::FileManager::View
