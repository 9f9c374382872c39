/*
 * Keeps the built thumbnails in a list that is searched by media file id. Get builds a missing one
 * in a single call, Prepare in rounds that can be abandoned, and SyncFiles removes the entries of
 * deleted files. The cache shares ownership with its callers, so removing an entry only gives up
 * its own reference.
 */
#include "app/audio/ThumbCache.h"

#include "app/audio/AThumb.h"
#include "app/project/MediaFile.h"
#include "app/project/Sync.h"

namespace VAudio {

CThumbCache* CThumbCache::s_self = nullptr;

CThumbCache::CThumbCache() {
    s_self = this;
}

CThumbCache::~CThumbCache() {
    Clear();
    // A cache constructed later has taken over s_self, and must stay registered when an earlier
    // one goes.
    if (s_self == this)
        s_self = nullptr;
}

std::shared_ptr<const CAThumbFile> CThumbCache::Get(const Project::CMediaFile& file) {
    if (auto thumb = Find(file))
        return thumb;
    return Add(file);
}

std::shared_ptr<const CAThumbFile> CThumbCache::Find(const Project::CMediaFile& file) const {
    const auto id = static_cast<uint32_t>(file.GetId());
    for (const auto& thumb : m_thumbs) {
        if (thumb->GetID() == id)
            return thumb;
    }
    return nullptr;
}

// Does not look for an existing entry; Get calls it only after Find came back empty.
std::shared_ptr<const CAThumbFile> CThumbCache::Add(const Project::CMediaFile& file) {
    auto thumb = std::make_shared<CAThumbFile>(file);
    thumb->Create();
    m_thumbs.push_back(thumb);
    return thumb;
}

std::shared_ptr<const CAThumbFile> CThumbCache::Prepare(const Project::CMediaFile& file,
                                                        std::function<bool()> turn) {
    if (auto thumb = Find(file))
        return thumb;
    auto thumb = std::make_shared<CAThumbFile>(file);
    if (!thumb->CreateInTurns(std::move(turn)))
        return nullptr;
    // Stored only when complete, so Find cannot return a thumbnail that is still being built.
    m_thumbs.push_back(thumb);
    return thumb;
}

void CThumbCache::OnSynchronize(const Project::CProject&, const Project::CSync& sync) {
    SyncFiles(sync);
}

void CThumbCache::SyncFiles(const Project::CSync& sync) {
    // The change set is const, so a copy is focused on one media id after another.
    Project::CSync narrowed = sync;
    for (auto it = m_thumbs.begin(); it != m_thumbs.end();) {
        narrowed.Flt_Focus(Project::EClass::kMedia, static_cast<int32_t>((*it)->GetID()));
        if (narrowed.IsRemove(Project::EClass::kMedia))
            it = m_thumbs.erase(it);
        else
            ++it;
    }
}

} // namespace VAudio
