#pragma once

class IAppShell;

// What the program brings up above the application object: the embedded layouts with the
// custom controls' layout handlers, the skin and the main frame.
IAppShell& MainShell();
