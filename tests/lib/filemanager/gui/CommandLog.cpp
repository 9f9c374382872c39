/*
 * Turns each command into one line of text and hands the call on, so that a test can compare what
 * a view asked for with plain strings. A command method builds its line, wraps the real call in a
 * lambda for Forward, and gives both to Log. Because Forward is an argument of Log, the target has
 * finished the call before the line is stored; a command issued from inside another one is
 * therefore listed first. The two error text methods are answered without leaving a line.
 */
#include "tests/lib/filemanager/gui/CommandLog.h"

#include "lib/filemanager/LocalFileCollection.h"

namespace FileManagerGuiTest {

using Quarn::FileManager::ICommand;

// Files are written as bank/location with zero-based numbers, parted by blanks: two files give
// "0/1 1/4". The partition is left out, and an empty list gives an empty string.
std::string CCommandLog::Specs(const FileSpecs& specs) {
    std::string text;
    for (const SFileSpec& spec : specs)
        text += (text.empty() ? "" : " ") + std::to_string(spec.bank) + "/" + std::to_string(spec.location);
    return text;
}

// The result has already been obtained when this runs. It is passed through unchanged, so the view
// sees exactly what the target or the preset answer said.
ICommand::EResult CCommandLog::Log(const std::string& call, EResult forwarded) {
    calls.push_back(call);
    return forwarded;
}

ICommand::EResult CCommandLog::RegisterCallback(uint32_t partition, Quarn::FileManager::ICallback* callback) {
    // Capturing by reference works here and in the methods below because Forward calls the lambda
    // at once and does not keep it.
    return Log("register " + std::to_string(partition),
               Forward([&](ICommand& next) { return next.RegisterCallback(partition, callback); }));
}
ICommand::EResult CCommandLog::DownloadAsyncEx(const SDownloadSpec& dest,
                                               const Quarn::FileManager::CLocalFileCollection& files,
                                               EReplace replace) {
    // Only the number of local files is logged, not their names, the destination or the replace
    // mode.
    return Log("download " + std::to_string(files.GetCnt()),
               Forward([&](ICommand& next) { return next.DownloadAsyncEx(dest, files, replace); }));
}
ICommand::EResult CCommandLog::DownloadAsyncStrict(const SDownloadSpec& dest,
                                                   const Quarn::FileManager::CLocalFileCollection& files,
                                                   EReplace replace) {
    // The strict variant logs a fixed text without a count, so the two kinds of download can be
    // told apart.
    return Log("download strict",
               Forward([&](ICommand& next) { return next.DownloadAsyncStrict(dest, files, replace); }));
}
ICommand::EResult CCommandLog::UploadAsync(const FileSpecs& files, EFolderMode mode,
                                           const Quarn::FileSystem::CFolder& target) {
    // The mode appears as its number. The quotes around the path make an empty folder visible as
    // ''.
    return Log("upload " + Specs(files) + " mode " + std::to_string(mode) + " to '" +
                   target.GetFullPath().ToStdString() + "'",
               Forward([&](ICommand& next) { return next.UploadAsync(files, mode, target); }));
}
ICommand::EResult CCommandLog::UploadStreamAsync(const SFileSpec& file, Quarn::Stream::IOutput* stream) {
    // The braces make a list of one, so that a single file is written in the same form as a
    // selection.
    return Log("upload stream " + Specs({file}),
               Forward([&](ICommand& next) { return next.UploadStreamAsync(file, stream); }));
}
ICommand::EResult CCommandLog::DeleteAsync(const FileSpecs& files) {
    return Log("delete " + Specs(files), Forward([&](ICommand& next) { return next.DeleteAsync(files); }));
}
ICommand::EResult CCommandLog::SwapAsync(const FileSpecs& first, const FileSpecs& second) {
    return Log("swap " + Specs(first) + " with " + Specs(second),
               Forward([&](ICommand& next) { return next.SwapAsync(first, second); }));
}
ICommand::EResult CCommandLog::MoveAsync(const FileSpecs& from, const FileSpecs& to) {
    return Log("move " + Specs(from) + " to " + Specs(to),
               Forward([&](ICommand& next) { return next.MoveAsync(from, to); }));
}
ICommand::EResult CCommandLog::CopyAsync(const FileSpecs& from, const FileSpecs& to) {
    return Log("copy " + Specs(from) + " to " + Specs(to),
               Forward([&](ICommand& next) { return next.CopyAsync(from, to); }));
}
ICommand::EResult CCommandLog::SetFilePropsAsync(uint32_t selector, const FileSpecs& files,
                                                 const wxArrayString& names,
                                                 const std::vector<uint32_t>& categories) {
    // Names are quoted and categories are plain decimals, so blanks and empty names can be seen.
    // Selector 1, file 0/2, name "Pad" and category 65536 give "props 1 0/2: 'Pad' 65536".
    std::string call = "props " + std::to_string(selector) + " " + Specs(files) + ":";
    for (const wxString& name : names)
        call += " '" + name.ToStdString() + "'";
    for (uint32_t category : categories)
        call += " " + std::to_string(category);
    return Log(call, Forward([&](ICommand& next) {
                   return next.SetFilePropsAsync(selector, files, names, categories);
               }));
}
ICommand::EResult CCommandLog::ConvertAsync(const FileSpecs& files) {
    return Log("convert " + Specs(files), Forward([&](ICommand& next) { return next.ConvertAsync(files); }));
}
ICommand::EResult CCommandLog::EraseDeletedBlocksAsync(uint32_t partition) {
    return Log("erase " + std::to_string(partition),
               Forward([&](ICommand& next) { return next.EraseDeletedBlocksAsync(partition); }));
}
ICommand::EResult CCommandLog::FormatAsync(uint32_t partition) {
    return Log("format " + std::to_string(partition),
               Forward([&](ICommand& next) { return next.FormatAsync(partition); }));
}
ICommand::EResult CCommandLog::GetDependencyAsync(const FileSpecs& files) {
    return Log("dependencies " + Specs(files),
               Forward([&](ICommand& next) { return next.GetDependencyAsync(files); }));
}
ICommand::EResult CCommandLog::SetDependencyAsync(const SFileSpec& file,
                                                  const std::vector<Quarn::FileManager::SDepSpec>& deps) {
    // The file is logged but the dependencies are not; a test that needs them has to look at the
    // target.
    return Log("set dependencies " + Specs({file}),
               Forward([&](ICommand& next) { return next.SetDependencyAsync(file, deps); }));
}
ICommand::EResult CCommandLog::GetPartitionStateAndFileListAsync(uint32_t partition) {
    return Log("state " + std::to_string(partition),
               Forward([&](ICommand& next) { return next.GetPartitionStateAndFileListAsync(partition); }));
}
wxString CCommandLog::GetCommandErrorString(EResult result) const {
    // Without a target the number stands in for the text, so result 3 reads "error 3".
    return m_target ? m_target->GetCommandErrorString(result) : wxString::Format("error %u", result);
}
ICommand::EResult CCommandLog::SetFocusAsync(const SFileSpec& file) {
    return Log("focus " + Specs({file}), Forward([&](ICommand& next) { return next.SetFocusAsync(file); }));
}
ICommand::EResult CCommandLog::GetFocusAsync(uint32_t partition) {
    return Log("get focus " + std::to_string(partition),
               Forward([&](ICommand& next) { return next.GetFocusAsync(partition); }));
}
wxString CCommandLog::GetDetailedErrorString() const {
    return m_target ? m_target->GetDetailedErrorString() : wxString("detail");
}

} // namespace FileManagerGuiTest
