#pragma once

namespace Plot {

// The application's drawing scale factor, 1.0 before the application object exists.
double S_GetScale();

} // namespace Plot
