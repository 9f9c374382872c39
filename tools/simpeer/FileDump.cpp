/*
 * Mirrors the files of a simulated instrument's model into a folder. Update goes through the
 * model, writes a file when its name is new or its data size differs from the last write, then
 * deletes the files that have no counterpart any more. The map of names and sizes carries this
 * state from call to call.
 */
#include "tools/simpeer/FileDump.h"

#include <cctype>
#include <fstream>

namespace SimPeer {

namespace {

// Names from the instrument keep only harmless characters.
std::string Harmless(const std::string& name) {
    // "a/b" becomes "a_b", ".x" becomes "_.x" and an empty name becomes "_".
    std::string kept;
    for (const char c : name)
        kept += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == ' ') ? c : '_';
    return kept.empty() || kept.front() == '.' ? "_" + kept : kept;
}

// The inner block closes the stream before the rename, which then replaces any earlier file of
// that name.
void WriteWhole(const std::filesystem::path& path, const std::vector<uint8_t>& data) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    std::filesystem::rename(temporary, path);
}

} // namespace

CFileDump::CFileDump(std::filesystem::path folder) : m_folder(std::move(folder)) {
    std::filesystem::create_directories(m_folder);
}

void CFileDump::Update(const TestSupport::Sim::SModel& model, bool withPartial) {
    std::map<std::string, size_t> held;
    for (size_t partition = 0; partition < model.partitions.size(); ++partition)
        for (size_t bank = 0; bank < model.partitions[partition].banks.size(); ++bank)
            for (const auto& [location, file] : model.partitions[partition].banks[bank].files) {
                const bool whole = file.data.size() == file.size;
                if (!whole && !withPartial)
                    continue;
                // The ".partial" ending makes a separate name, so once the file is whole the next
                // Update removes the partial copy.
                std::string name = std::to_string(partition) + "-" + std::to_string(bank) + "-" +
                                   std::to_string(location) + "-" + Harmless(file.name) +
                                   (whole ? "" : ".partial");
                auto written = m_written.find(name);
                if (written == m_written.end() || written->second != file.data.size())
                    WriteWhole(m_folder / name, file.data);
                held[std::move(name)] = file.data.size();
            }
    // m_written still describes the previous call here; the swap afterwards makes this call's
    // files the new record.
    for (const auto& [name, size] : m_written)
        if (!held.count(name))
            std::filesystem::remove(m_folder / name);
    m_written.swap(held);
}

} // namespace SimPeer
