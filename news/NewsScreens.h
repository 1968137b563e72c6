#pragma once

class ScreenDirectory;

// Registers the screens of news/ that other folders open by name. Called once at launch.
void RegisterNewsScreens(ScreenDirectory& directory);
