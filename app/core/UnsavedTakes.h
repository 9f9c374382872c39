#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// The folder of the user's where the takes of a run that ended without the user's word (the end
// of the session, a crash) are kept: "Unsaved Takes" in the projects folder. A take moves there
// under its own name, or under a free one ("rec_… (2).wav") when that is taken, never over a file.
// The takes moved in that the user has not yet been told of are listed in the folder, so that the
// next start can say where they are.
class CUnsavedTakes {
public:
    static constexpr const char* kFolderName = "Unsaved Takes";

    // The folder in the projects folder.
    explicit CUnsavedTakes(const std::filesystem::path& projectsFolder);

    const std::filesystem::path& Folder() const { return m_folder; }
    // Moves the takes (the .wav files) of a run's folder here, but for those of which one of the
    // saved files is a copy (of the same name and size). A take that cannot be moved stays where it
    // was: the error is the first such failure's.
    std::error_code KeepTakesOf(const std::filesystem::path& runFolder,
                                const std::vector<std::filesystem::path>& saved = {});
    // The names of the takes moved here that the user has not been told of, oldest first.
    std::vector<std::string> NotYetShown() const;
    // The user has been told of them.
    void Shown();

private:
    std::filesystem::path m_folder;
};
