/*
 * Reads a settings file whole into memory and checks it against fixed limits before the store gets
 * to parse it. ReadSettingsFile opens the file, reads at most one byte past the size limit and
 * hands the text to CheckSettingsText, whose answer is the reason for refusal, or empty when there
 * is none. On any refusal the caller gets an empty text, never a part of one.
 */
#include "app/core/SettingsReader.h"

#include "app/core/SettingsLines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quarn::Settings {

namespace {

// A file descriptor closed when it goes.
struct SDescriptor {
    explicit SDescriptor(int descriptor) : fd(descriptor) {}
    ~SDescriptor() {
        if (fd >= 0)
            close(fd);
    }
    SDescriptor(const SDescriptor&) = delete;
    SDescriptor& operator=(const SDescriptor&) = delete;
    const int fd;
};

} // namespace

wxString CheckSettingsText(std::string_view text, const SLimits& limits) {
    if (text.size() > limits.maxBytes)
        return wxString::Format("the file is larger than %zu bytes", limits.maxBytes);
    if (text.find('\0') != std::string_view::npos)
        return "the file holds a NUL byte, which no text file does";
    size_t lines = 0;
    size_t groupSteps = 0;
    for (size_t start = 0; start < text.size();) {
        const std::string_view line = NextLine(text, start);
        // Counted before the checks, so the messages number lines from 1. A file of exactly
        // maxLines lines passes.
        if (++lines > limits.maxLines)
            return wxString::Format("the file has more than %zu lines", limits.maxLines);
        if (WithoutLineEnd(line).size() > limits.maxLineBytes)
            return wxString::Format("line %zu is longer than %zu bytes", lines, limits.maxLineBytes);
        if (!IsStoreLine(line))
            return wxString::Format("line %zu is neither a blank, a comment, a group heading nor an entry",
                                    lines);
        // The line has already passed IsStoreLine, so nothing here means a blank, a comment or an
        // entry, not a broken heading.
        const auto heading = ReadHeading(line);
        if (!heading)
            continue;
        if (heading->steps.size() > limits.maxDepth)
            return wxString::Format("the group heading on line %zu is nested more than %zu deep", lines,
                                    limits.maxDepth);
        // Steps are summed over all headings, repeats included: "[a/b]" and "[a/c]" add up to 4
        // though they open three groups. The sum is thus never below the number of groups.
        groupSteps += heading->steps.size();
        if (groupSteps > limits.maxGroupSteps)
            return wxString::Format("the group headings open more than %zu groups", limits.maxGroupSteps);
    }
    return wxString();
}

bool ReadSettingsFile(const wxString& path, std::string& text, wxString& refusal, const SLimits& limits) {
    text.clear();
    refusal.clear();
    // Not blocking: a named pipe in the file's place must not hold up the start.
    const SDescriptor file(open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) {
        // A missing file is no refusal: the result is true with an empty text, the same as for an
        // empty file.
        if (errno == ENOENT)
            return true;
        refusal = wxString::Format("the file could not be opened (%s)", wxString::FromUTF8(strerror(errno)));
        return false;
    }
    struct stat status {};
    // Asked of the open descriptor, not the path, so the file checked is the one read. Folders and
    // pipes can be opened above and are turned away here.
    if (fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        refusal = "it is not a plain file";
        return false;
    }
    // Room for the size the file claims; it may grow while it is read, up to one byte past
    // the bound, which tells a file that is too large.
    const size_t room = limits.maxBytes + 1;
    // The extra byte lets a file of the claimed size reach its end without growing the buffer.
    // With a limit of 100, a file of 10 bytes gets 11 and one of 500 gets 101.
    text.resize(std::min(static_cast<size_t>(status.st_size), limits.maxBytes) + 1);
    size_t total = 0;
    for (;;) {
        if (total == text.size() && text.size() < room)
            text.resize(std::min(room, text.size() * 2));
        // Still full after the growth above means the buffer is at room: the file is over the
        // limit, and the size check below refuses it.
        if (total == text.size())
            break;
        const ssize_t read = ::read(file.fd, text.data() + total, text.size() - total);
        // A signal interrupted the call before it read anything, so it is simply made again.
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            text.clear();
            refusal = wxString::Format("the file could not be read whole (%s)",
                                       wxString::FromUTF8(strerror(errno)));
            return false;
        }
        if (read == 0)
            break;
        total += static_cast<size_t>(read);
    }
    // Must come before the check: the unused end of the buffer is filled with NUL bytes, for which
    // the text would be refused.
    text.resize(total);
    refusal = CheckSettingsText(text, limits);
    if (refusal.empty())
        return true;
    text.clear();
    return false;
}

} // namespace Quarn::Settings
