#pragma once

// The sound-download chooser shown as a nested loop of the one who asks.

#include "app/core/DialogService.h"
#include "lib/filemanager/Util.h"

namespace Quarn::FileManager::Util {

// Util::ShowDownloadDialog through the owner's dialogs: true when files were chosen into the
// collection and the owner is still there.
bool ChooseDownloadFiles(const CDialogsOf& dialogs, const ICommandEx& command, const SFileSpec& target,
                         CLocalFileCollection& files, ESelection selection,
                         const FConvertibleExts& convertible);

} // namespace Quarn::FileManager::Util
