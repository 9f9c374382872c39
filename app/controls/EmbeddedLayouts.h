#pragma once

#include <cstddef>
#include <span>

// A file compiled into the program (vesk_embed_files in CMake).
struct SEmbeddedFile {
    const char* m_name;
    const unsigned char* m_data;
    size_t m_size;
};

// The program's own layouts.
std::span<const SEmbeddedFile> EmbeddedLayouts();

// Adds every layout to the application's layout resource under its file name;
// false when one of them is not well-formed XML (it is left out, the others load).
bool LoadEmbeddedLayouts(std::span<const SEmbeddedFile> layouts);
