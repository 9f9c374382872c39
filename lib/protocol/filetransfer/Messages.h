#pragma once

// Every message of the file-transfer protocol.
#include "lib/protocol/filetransfer/DependencyMessages.h"
#include "lib/protocol/filetransfer/EraseMessages.h"
#include "lib/protocol/filetransfer/FileMessages.h"
#include "lib/protocol/filetransfer/ListMessages.h"
#include "lib/protocol/filetransfer/NoticeMessages.h"
