#pragma once

// Helpers of the file manager that work on one local file or a collection of them.

#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/base/Command.h"
#include "lib/foundation/widget/Wildcard.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>

namespace Quarn::FileManager {

class CLocalFileCollection;

namespace Util {

// Gives the file the preferred bank and entry in its header, as
// FileStream::S_UpdateMetaDataLocation does, reading it through the current model's
// converter; what the file had read of itself is forgotten once it was rewritten.
FileStream::EResult S_UpdateMetaDataLocation(CLocalFilePtr file, uint32_t bank, uint32_t entry,
                                             FileStream::EVerify verify);

// The main type of a program file in a TVSP container; false when it cannot be read.
bool GetMainType(CLocalFilePtr file, int32_t* mainType);

// Names the file types of a collection holding at least one file: the first file's
// description and each further one that is not in the text yet.
wxString GetFileTypeDesc(const CLocalFileCollection& files);
// True for at most one file, or when every extension equals the first (ignoring case).
bool IsFileTypesSame(const CLocalFileCollection& files);

// Asks the user whether to go on; answers true to go on. Given the title and the text.
using FConfirm = std::function<bool(const wxString& title, const wxString& message)>;
// True when every file name is plain ASCII. Otherwise the user is warned through the
// confirmation and the answer is returned.
bool IsFileNamesOk(const CLocalFileCollection& files, const FConfirm& confirm);

// The files a download takes: the partition's sound files or its bundles.
enum EDownloadDlg : uint32_t { kDownloadDlgSound = 0, kDownloadDlgBundle = 1 };
enum ESelection : uint32_t { kSelectionSingle = 0, kSelectionMultiple = 1 };

// Shows an open-file chooser of existing files: the title, the start folder, the
// filter and whether several files may be chosen. Answers the chosen paths, none
// when the user cancelled.
using FChooseFiles = std::function<wxArrayString(const wxString& title, const wxString& folder,
                                                 const Widget::CWildcard& wildcard, bool multiple)>;
// The extensions whose program files can be converted into the given one for an
// instrument.
using FConvertibleExts = std::function<wxArrayString(uint32_t instrumentId, const wxString& targetExt)>;

// Lets the user choose the files to download into the target's partition, starting in
// the working folder. On confirmation the collection is replaced by the chosen files.
// Answers the dialog's code: wxID_OK when confirmed, wxID_CANCEL otherwise.
int ShowDownloadDialog(const ICommandEx& command, const SFileSpec& target, CLocalFileCollection& files,
                       EDownloadDlg kind, ESelection selection, const FChooseFiles& choose,
                       const FConvertibleExts& convertible);

} // namespace Util

} // namespace Quarn::FileManager
