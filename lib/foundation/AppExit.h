#pragma once

namespace Quarn {

// An exit hook of the application base: every hook constructed is called once, in
// the order of registration, when the application shuts down (S_OnAppExit). A hook
// destroyed before that takes itself off the list.
class CAppExit {
public:
    CAppExit();
    virtual ~CAppExit();
    CAppExit(const CAppExit&) = delete;
    CAppExit& operator=(const CAppExit&) = delete;

    virtual void OnAppExit() = 0;

    // Runs every registered hook and empties the list.
    static void S_OnAppExit();
};

} // namespace Quarn
