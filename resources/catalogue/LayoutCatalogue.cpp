/*
 * Stores the files of a layout set in the toolkit's memory file system, loads the set's layout
 * from there and records its memory name. The names from LayoutMemoryName tie these steps
 * together. The list of names lives in a function-local static, so it exists as soon as the first
 * caller needs it.
 */
#include "resources/catalogue/LayoutCatalogue.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/xrc/xmlres.h>

#include <memory>

namespace {

std::vector<wxString>& Registered() {
    static std::vector<wxString> s_layouts;
    return s_layouts;
}

// The first registration finds no memory file system and installs one; the others find it.
void EnsureMemoryFileSystem() {
    const wxString probe = "XRC_resource/dummy_file";
    wxMemoryFSHandler::AddFile(probe, "dummy one");
    wxFileSystem fileSystem;
    // OpenFile gives null when no handler serves "memory:" names, even though the probe file is
    // already stored.
    std::unique_ptr<wxFSFile> opened(fileSystem.OpenFile("memory:" + probe));
    wxMemoryFSHandler::RemoveFile(probe);
    if (!opened) {
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
    }
}

wxString MimeType(const wxString& path) {
    if (path.EndsWith(".xrc")) {
        return "text/xml";
    }
    if (path.EndsWith(".png")) {
        return "image/png";
    }
    return wxString();
}

} // namespace

wxString LayoutMemoryName(const wxString& set, const wxString& path) {
    return "XRC_resource/" + set + ".cpp$" + path;
}

void RegisterLayoutSet(const char* set, std::span<const SLayoutFile> files) {
    EnsureMemoryFileSystem();
    for (const SLayoutFile& file : files) {
        wxMemoryFSHandler::AddFileWithMimeType(LayoutMemoryName(set, file.m_path), file.m_data, file.m_size,
                                               MimeType(file.m_path));
    }
    if (files.empty()) {
        return;
    }
    const wxString layout = LayoutMemoryName(set, files.back().m_path);
    // Loaded after the loop, so that the icons the layout refers to are already in memory.
    wxXmlResource::Get()->Load("memory:" + layout);
    Registered().push_back(layout);
}

const std::vector<wxString>& RegisteredLayouts() {
    return Registered();
}
