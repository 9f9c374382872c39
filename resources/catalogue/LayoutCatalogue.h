#pragma once

#include <wx/string.h>

#include <cstddef>
#include <span>
#include <vector>

// One file of a layout set as compiled into the program, under its source path
// ("icons_stop.xpm", "resources_GUI_resVZTopPanel.xrc").
struct SLayoutFile {
    const char* m_path;
    const unsigned char* m_data;
    size_t m_size;
};

// The name of a file of a set in the toolkit's memory file system:
// "XRC_resource/<set>.cpp$<path>".
wxString LayoutMemoryName(const wxString& set, const wxString& path);

// Registers a set: puts its icons and then its layout (the last file) into the
// memory file system, installing the memory file system first when there is none,
// and loads the layout into the application's layout resource from there. The
// layout's bitmap references name its icons relative to it ("<set>.cpp$<path>").
void RegisterLayoutSet(const char* set, std::span<const SLayoutFile> files);

// The memory names of the layouts registered so far, in registration order.
const std::vector<wxString>& RegisteredLayouts();
