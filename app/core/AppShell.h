#pragma once

class CMainFrameBase;

// What the application object brings up at start but what lives in the layers above
// it: the embedded layouts with the custom controls' layout handlers, the skin and
// the main frame. The program installs its shell before the toolkit starts.
class IAppShell {
public:
    virtual ~IAppShell() = default;
    // Registers the embedded layouts and icons, then adds the custom panel's and the
    // custom widget's layout handlers, in this order.
    virtual void RegisterLayouts() = 0;
    virtual void CreateSkin() = 0;
    // A new main frame without parent; the toolkit deletes it when it closes.
    virtual CMainFrameBase* CreateMainFrame() = 0;
};
