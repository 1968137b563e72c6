#pragma once

// Puts the app together before the application delegate launches: every feature folder registers
// its screens in ScreenDirectory::Shared(), and the shell's factory hooks get the feature screens
// they open. The shell's core never includes a feature header; this top-floor file is where the
// floors meet. Safe to call again (the directory starts over).
void AssembleApp();
