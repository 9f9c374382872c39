#include "lib/soundlibrary/filecache/FileCacheCopy.h"

#include "lib/foundation/filesystem/FileCopy.h"
#include "lib/soundlibrary/filecache/FileCache.h"

namespace Quarn::FileManager {

Thread::EResult CCopyThread::DoThreadedWork() {
    return FileSystem::CopyFileSafely(m_source, m_destination, true) ? Thread::eSuccess : Thread::eFailure;
}

bool CCopyAsync::Start(CCopyThread* thread) {
    return CThreadHandler::Start(thread) == Thread::eSuccess;
}

void CCopyAsync::Thread_OnCompleted(Thread::EResult result, Thread::CThreadBase&) {
    m_success = result == Thread::eSuccess;
    m_owner.CopyAsync_OnDone();
}

} // namespace Quarn::FileManager
