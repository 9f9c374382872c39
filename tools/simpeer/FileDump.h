#pragma once

#include "tests/support/siminstrument/SimModel.h"

#include <filesystem>
#include <map>
#include <string>

namespace SimPeer {

// Keeps a folder holding a copy of every file the instrument holds, named
// "<partition>-<bank>-<location>-<name>", so that a test can compare what arrived. A file
// still being written appears only when asked for (at the end), with ".partial" added.
class CFileDump {
public:
    explicit CFileDump(std::filesystem::path folder);

    // Writes the files that are new or changed and removes those the instrument no longer holds.
    void Update(const TestSupport::Sim::SModel& model, bool withPartial);

private:
    std::filesystem::path m_folder;
    // The written files and the size of their data then.
    std::map<std::string, size_t> m_written;
};

} // namespace SimPeer
