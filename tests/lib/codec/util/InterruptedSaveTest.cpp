#include "tests/support/ScratchDir.h"
#include "tests/support/StepwiseSave.h"

#include "lib/codec/util/VeskFile.h"
#include "lib/foundation/filesystem/FileType.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using Quarn::FileSystem::CFileType;
using TestSupport::CScratchDir;
using TestSupport::ESaveKind;

namespace {

// The save of the helper process, driven step by step through its standard input and output.
class CSaveChild {
public:
    CSaveChild(ESaveKind kind, const std::string& target, int chunks, bool free) : m_free(free) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
        const std::string chunkText = std::to_string(chunks);
        std::vector<char*> argv = {const_cast<char*>(VESK_SAVE_UNTIL_KILLED),
                                   const_cast<char*>(kind == ESaveKind::kSample ? "sample" : "plain"),
                                   const_cast<char*>(target.c_str()),
                                   const_cast<char*>(chunkText.c_str()),
                                   const_cast<char*>(free ? "free" : "steps"),
                                   nullptr};
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        m_toChild = toChild[1];
        m_fromChild = fromChild[0];
    }

    ~CSaveChild() {
        Kill();
        close(m_toChild);
        close(m_fromChild);
    }

    // Reads the child's reports until it has reported the given number of steps; false when it ended
    // before. A child in step mode waits after each step until it is let go on.
    bool WaitForSteps(int steps) {
        while (m_steps < steps) {
            char c;
            if (read(m_fromChild, &c, 1) != 1)
                return false;
            if (c != '\n')
                continue;
            if (++m_steps < steps && !m_free)
                GoOn();
        }
        return true;
    }

    void GoOn() const {
        const char go = 'g';
        [[maybe_unused]] const ssize_t written = write(m_toChild, &go, 1);
    }

    void Kill() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    // Lets the child finish by itself; answers its exit status.
    int Finish() {
        close(m_toChild); // a child waiting for its next step reads the end and goes on
        m_toChild = -1;
        int status = -1;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

    bool IsRunning() const { return m_pid > 0; }

private:
    bool m_free;
    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    int m_steps = 0;
};

std::vector<std::string> EntriesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// What a reader finds at the target: the content of a plain file, the payload of a sample file whose
// container and checksum are whole, or nothing for a sample file that is not one.
std::string Content(ESaveKind kind, const std::string& target) {
    if (kind == ESaveKind::kPlain)
        return TestSupport::ReadFileBytes(target);
    Quarn::Codec::Util::DOdiInputVeskFile file(wxString::FromUTF8(target));
    std::vector<uint8_t> payload;
    if (!file.ReadPayload(payload))
        return "not a whole sample file";
    return std::string(payload.begin(), payload.end());
}

struct SKindCase {
    ESaveKind m_kind;
    const char* m_name;
};
constexpr SKindCase kKinds[] = {{ESaveKind::kPlain, "plain file"}, {ESaveKind::kSample, "sample file"}};

// Saves content in this process, so the target exists before the child replaces it; answers it as a
// reader finds it.
std::string SaveOld(ESaveKind kind, const std::string& target) {
    EXPECT_TRUE(TestSupport::SaveStepwise(kind, target, 2, [](const char*) {}));
    return Content(kind, target);
}

// Kills a child saving the chunks to the target once it has reported the given number of steps; a child
// in step mode is then waiting right after that step, a free one may be further on.
void KillSaveAfter(ESaveKind kind, const std::string& target, int chunks, bool free, int steps) {
    CSaveChild child(kind, target, chunks, free);
    ASSERT_TRUE(child.IsRunning());
    const bool reached = child.WaitForSteps(steps);
    EXPECT_TRUE(reached || free);
    child.Kill();
}

// The next save of the target in this process replaces it and leaves nothing else in its folder.
void ExpectNextSaveCleansUp(ESaveKind kind, const CScratchDir& dir, const std::string& target) {
    ASSERT_TRUE(TestSupport::SaveStepwise(kind, target, 3, [](const char*) {}));
    EXPECT_EQ(Content(kind, target), TestSupport::SaveContent(3));
    EXPECT_EQ(EntriesIn(dir.Path()), std::vector<std::string>{"T.vsmp4"});
}

} // namespace

// A save killed between any two of its steps leaves the old target as it was and its hidden temporary
// file, which no file-type rule takes for a file of the target's kind; the next save removes that
// temporary file and replaces the target.
TEST(InterruptedSave, KilledBetweenStepsLeavesTheOldTargetAndTheNextSaveCleansUp) {
    constexpr int kChunks = 8;
    for (const SKindCase& k : kKinds) {
        // Steps: 1 the file is open, 2 to 9 the chunks are written, 10 the target was replaced.
        for (int steps : {1, 2, 5, 1 + kChunks, 2 + kChunks}) {
            SCOPED_TRACE(std::string(k.m_name) + ", killed after step " + std::to_string(steps));
            CScratchDir dir;
            const std::string target = dir / "T.vsmp4";
            const std::string old = SaveOld(k.m_kind, target);
            KillSaveAfter(k.m_kind, target, kChunks, false, steps);
            const bool replaced = steps == 2 + kChunks;
            EXPECT_EQ(Content(k.m_kind, target), replaced ? TestSupport::SaveContent(kChunks) : old);
            const std::vector<std::string> entries = EntriesIn(dir.Path());
            ASSERT_EQ(entries.size(), replaced ? 1u : 2u);
            for (const std::string& name : entries)
                if (name != "T.vsmp4") {
                    EXPECT_EQ(name.rfind(".T.vsmp4.tmp-", 0), 0u) << name;
                    EXPECT_NE(CFileType(wxFileName(wxString::FromUTF8(name)).GetExt()), CFileType::s_kVSMP)
                        << name;
                }
            ExpectNextSaveCleansUp(k.m_kind, dir, target);
        }
    }
}

// A save killed wherever it has got to leaves the old or the new target, never a torn one.
TEST(InterruptedSave, KilledAnywhereLeavesTheOldOrTheNewTarget) {
    constexpr int kChunks = 400;
    for (const SKindCase& k : kKinds) {
        for (int steps : {1, 50, 200, 400}) {
            SCOPED_TRACE(std::string(k.m_name) + ", killed after step " + std::to_string(steps) +
                         " or later");
            CScratchDir dir;
            const std::string target = dir / "T.vsmp4";
            const std::string old = SaveOld(k.m_kind, target);
            KillSaveAfter(k.m_kind, target, kChunks, true, steps);
            const std::string found = Content(k.m_kind, target);
            EXPECT_TRUE(found == old || found == TestSupport::SaveContent(kChunks));
            ExpectNextSaveCleansUp(k.m_kind, dir, target);
        }
    }
}

// The child's save on its own replaces the target completely and leaves nothing else.
TEST(InterruptedSave, UninterruptedChildReplacesTheTarget) {
    for (const SKindCase& k : kKinds) {
        SCOPED_TRACE(k.m_name);
        CScratchDir dir;
        const std::string target = dir / "T.vsmp4";
        SaveOld(k.m_kind, target);
        CSaveChild child(k.m_kind, target, 5, true);
        ASSERT_TRUE(child.IsRunning());
        EXPECT_EQ(child.Finish(), 0);
        EXPECT_EQ(Content(k.m_kind, target), TestSupport::SaveContent(5));
        EXPECT_EQ(EntriesIn(dir.Path()), std::vector<std::string>{"T.vsmp4"});
    }
}
