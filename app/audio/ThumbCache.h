#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Project {
class CMediaFile;
class CProject;
class CSync;
} // namespace Project

namespace VAudio {

class CAThumbFile;

// One thumbnail per media file that has been shown: a reader of the whole file
// with its table of minima and maxima, built on the first request and dropped when
// the project loses the file. Thumbnails handed out stay valid for their holders.
// One instance; main thread only.
class CThumbCache {
public:
    CThumbCache();
    ~CThumbCache();
    CThumbCache(const CThumbCache&) = delete;
    CThumbCache& operator=(const CThumbCache&) = delete;

    // The cache, or null when none exists.
    static CThumbCache* S_Get() { return s_self; }

    // The file's thumbnail, built when missing. A file that could not be read gives
    // a thumbnail without audio (CAFile::IsReadable).
    std::shared_ptr<const CAThumbFile> Get(const Project::CMediaFile& file);
    // The file's thumbnail when it has been built, else null.
    std::shared_ptr<const CAThumbFile> Find(const Project::CMediaFile& file) const;
    std::shared_ptr<const CAThumbFile> Add(const Project::CMediaFile& file);
    // The file's thumbnail, built when missing in rounds with turn() asked between them (as the
    // reads of an import ask); null, and nothing kept, once turn() answered false.
    std::shared_ptr<const CAThumbFile> Prepare(const Project::CMediaFile& file, std::function<bool()> turn);
    void Clear() { m_thumbs.clear(); }
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync);
    // Drops the thumbnails of the media files that the change set removes.
    void SyncFiles(const Project::CSync& sync);
    size_t GetCount() const { return m_thumbs.size(); }

private:
    static CThumbCache* s_self;

    std::vector<std::shared_ptr<const CAThumbFile>> m_thumbs; // in the order of creation
};

} // namespace VAudio
