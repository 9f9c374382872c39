#pragma once

// Lets the user's keys and clicks through, or holds them back, as the application object does
// while a generation runs; without an application object (a test program) nothing happens.
// Holding them back also ends the press or drag in progress.
void EncodeEnableUserInput(bool enable);
