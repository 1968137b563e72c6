#pragma once

class ScreenDirectory;

// Registers the screens of the shell itself (sharing, the settings centre) that other folders
// open by name. Called once at launch.
void RegisterShellScreens(ScreenDirectory& directory);
