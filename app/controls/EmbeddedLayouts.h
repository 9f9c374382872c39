#pragma once

#include <cstddef>
#include <span>

// A file compiled into a program (vesk_embed_files in CMake): the layouts of a
// test, loaded without the catalogue of the program's own layouts.
struct SEmbeddedFile {
    const char* m_name;
    const unsigned char* m_data;
    size_t m_size;
};

// Adds every layout to the application's layout resource under its file name;
// false when one of them is not well-formed XML (it is left out, the others load).
bool LoadEmbeddedLayouts(std::span<const SEmbeddedFile> layouts);
