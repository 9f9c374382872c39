#pragma once

// The texts of the file manager's results, states and commands.

#include "lib/filemanager/base/Command.h"

namespace Quarn::FileManager {

// The detailed error of a command refused because the file manager is busy.
extern const wxString kErrorBusy;
// The detailed error before any command has set one.
extern const wxString kNoErrorInfo;
// The information of every completion but a download's or an upload's.
extern const wxString kNoInfo;

wxString GetCommandErrorString(ICommand::EResult result);
wxString GetErrorString(ICallback::EResult result);
// The text sent with a state; the error states carry texts of their own (empty here).
wxString GetStateString(ICallback::EState state);
wxString GetCommandName(ICallback::ECommand command);
// The message of a completion: the command's name and how it ended.
wxString GetCommandCompletedString(ICallback::ECommand command, ICallback::EResult result,
                                   const wxString& detail);
// Whether a running command can be cancelled, given the instrument's file-transfer
// protocol version.
bool IsCancelSupported(ICallback::ECommand command, unsigned int fileTransferVersion);

} // namespace Quarn::FileManager
