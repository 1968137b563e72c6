#pragma once

class ScreenDirectory;

// Registers the screens of account/ that other folders open by name. Called once at launch.
void RegisterAccountScreens(ScreenDirectory& directory);
