#pragma once

// Lets the user's keys and clicks through, or holds them back, as the application object does
// while a generation runs; without an application object (a test program) nothing happens.
void EncodeEnableUserInput(bool enable);
