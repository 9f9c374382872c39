#include "lib/foundation/AppExit.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Quarn {

namespace {

struct SHooks {
    std::mutex lock;
    std::vector<CAppExit*> list;
};

SHooks& Hooks() {
    static SHooks hooks;
    return hooks;
}

} // namespace

CAppExit::CAppExit() {
    SHooks& hooks = Hooks();
    std::lock_guard<std::mutex> guard(hooks.lock);
    hooks.list.push_back(this);
}

CAppExit::~CAppExit() {
    SHooks& hooks = Hooks();
    std::lock_guard<std::mutex> guard(hooks.lock);
    hooks.list.erase(std::remove(hooks.list.begin(), hooks.list.end(), this), hooks.list.end());
}

void CAppExit::S_OnAppExit() {
    SHooks& hooks = Hooks();
    std::vector<CAppExit*> list;
    {
        std::lock_guard<std::mutex> guard(hooks.lock);
        list.swap(hooks.list);
    }
    // Called without the lock, so that a hook may make or drop other hooks.
    for (CAppExit* hook : list)
        hook->OnAppExit();
}

} // namespace Quarn
