#pragma once

class ScreenDirectory;

// Registers the screens of business/ that other folders open by name. Called once at launch.
void RegisterBusinessScreens(ScreenDirectory& directory);
