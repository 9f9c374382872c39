// What the catalogue answers: categories, sounds, URLs, names, sizes and partitions.
#include "lib/filemanager/base/Command.h"
#include "lib/foundation/filesystem/File.h"
#include "lib/foundation/filesystem/FileCollection.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/product/Product.h"
#include "lib/soundlibrary/FileNameFromUrl.h"
#include "lib/soundlibrary/SoundLibrary.h"

namespace Quarn::SoundLibrary {

bool CSoundLibrary::ItemFits(const wxString& type, const SoundItem& item, int64_t device) const {
    const int64_t major = static_cast<int64_t>(item.version[0].GetValue()) - '0';
    for (const SoundSupportedDevices& entry : m_catalogue.supportedDevices)
        if (entry.type == type && entry.version == major)
            for (int64_t id : entry.deviceIds)
                if (id == device)
                    return true;
    return false;
}

bool CSoundLibrary::ForEachFile(
    const std::function<bool(const Library&, const Bank&, const SoundItem&, const FileData&)>& visit) const {
    for (const Library& library : m_catalogue.libraries)
        for (const Bank& bank : library.banks)
            for (const Instrument& instrument : bank.instruments)
                for (const SoundItem& item : instrument.items)
                    for (const FileData& file : item.files)
                        if (visit(library, bank, item, file))
                            return true;
    return false;
}

void CSoundLibrary::GetCategories(const wxString& type, std::vector<Category>& categories) const {
    std::lock_guard lock(m_mutex);
    for (const Library& library : m_catalogue.libraries)
        if (library.type == type)
            for (const Bank& bank : library.banks)
                categories.push_back({bank.name, bank.category});
}

void CSoundLibrary::GetSounds(int64_t device, const wxString& type, CategoryID filter,
                              std::vector<SoundItem>& sounds) const {
    std::lock_guard lock(m_mutex);
    sounds.clear();
    for (const Library& library : m_catalogue.libraries) {
        if (library.type != type)
            continue;
        for (const Bank& bank : library.banks) {
            if (CategoryFirst(filter) != -1 && filter != bank.category)
                continue;
            for (const Instrument& instrument : bank.instruments) {
                if (device == -2) {
                    sounds.insert(sounds.end(), instrument.items.begin(), instrument.items.end());
                    continue;
                }
                const SoundItem* newest = nullptr;
                for (const SoundItem& item : instrument.items)
                    if (ItemFits(type, item, device))
                        newest = &item;
                if (newest)
                    sounds.push_back(*newest);
            }
        }
    }
}

wxString CSoundLibrary::GetFileUrlFromNameLibrary(const wxString& name) const {
    std::lock_guard lock(m_mutex);
    wxString url;
    const auto find = [&](bool withoutExtension) {
        return ForEachFile([&](const Library&, const Bank&, const SoundItem&, const FileData& file) {
            wxString fileName = fileNameFromUrl(file.url);
            if (withoutExtension)
                fileName = fileName.BeforeLast('.');
            if (fileName != name)
                return false;
            url = file.url;
            return true;
        });
    };
    if (!find(false))
        find(true);
    return url;
}

wxString CSoundLibrary::GetFileUrlFromNameCache(const wxString& name) const {
    wxString folder;
    {
        std::lock_guard lock(m_mutex);
        folder = m_cacheFolder;
    }
    if (folder.empty())
        return wxString();
    FileSystem::CFileCollection files;
    files.AddFolder(FileSystem::CFolder(folder), FileSystem::CFileCollection::ESubFolderSearch_None);
    for (const FileSystem::CFile& file : files)
        if (file.GetFullName() == name)
            return "file://" + file.GetFullName();
    for (const FileSystem::CFile& file : files)
        if (file.GetName() == name)
            return "file://" + file.GetFullName();
    return wxString();
}

wxString CSoundLibrary::GetFileUrlFromName(const wxString& name) const {
    const wxString url = GetFileUrlFromNameLibrary(name);
    return url.empty() ? GetFileUrlFromNameCache(name) : url;
}

wxString CSoundLibrary::GetFileRealNameFromLibrary(const wxString& url, wxString* type,
                                                   wxString* bank) const {
    std::lock_guard lock(m_mutex);
    const wxString name = fileNameFromUrl(url);
    wxString realName = name;
    ForEachFile(
        [&](const Library& library, const Bank& fileBank, const SoundItem& item, const FileData& file) {
            if (fileNameFromUrl(file.url) != name)
                return false;
            if (type)
                *type = library.type;
            if (bank)
                *bank = fileBank.name;
            realName = item.name;
            if (!file.sizeDescription.empty())
                realName += " " + file.sizeDescription;
            return true;
        });
    return realName;
}

uint32_t CSoundLibrary::GetPartitionFromFileName(FileManager::ICommandEx* command, wxString name) {
    const wxString extension = name.AfterLast('.');
    Product::EPartitionType wanted;
    if (extension == "vpno")
        wanted = Product::kPartitionPiano;
    else if (extension == "vsmp" || extension == "vsmp3" || extension == "vsmp4")
        wanted = Product::kPartitionSampLib;
    else {
        const auto dropped = s_extensionPartitionCache.find(extension);
        return dropped == s_extensionPartitionCache.end() ? kNoPartition : dropped->second;
    }
    const Product::CProductBase* model = Product::Get();
    for (uint32_t index = 0; index < command->GetPartitionCnt(); ++index)
        if (model->GetPartition(index)->GetType() == wanted)
            return index;
    return kNoPartition;
}

int64_t CSoundLibrary::GetFileSizeFromLibrary(const wxString& url) const {
    std::lock_guard lock(m_mutex);
    int64_t size = -1;
    if (ForEachFile([&](const Library&, const Bank&, const SoundItem&, const FileData& file) {
            if (file.url != url)
                return false;
            size = file.size;
            return true;
        }))
        return size;
    wxString cached;
    if (!m_cacheFolder.empty() && LocalPathFromUrl(m_cacheFolder, url, cached) &&
        FileSystem::Fix_DoesFileExist(cached))
        return static_cast<int64_t>(FileSystem::CFile(cached).GetSizeBytes());
    return -1;
}

wxString CSoundLibrary::XmlDateString() const {
    std::lock_guard lock(m_mutex);
    return m_catalogue.date;
}

ApplicationInfo CSoundLibrary::LatestSoundManagerInfo() const {
    std::lock_guard lock(m_mutex);
    return m_catalogue.latestApplication;
}

ApplicationInfo CSoundLibrary::InstrumentInstallerInfo(int64_t id) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_catalogue.installers.find(id);
    return found == m_catalogue.installers.end() ? ApplicationInfo() : found->second;
}

} // namespace Quarn::SoundLibrary
