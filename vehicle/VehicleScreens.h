#pragma once

class ScreenDirectory;

// Registers the screens of vehicle/ that other folders open by name. Called once at launch.
void RegisterVehicleScreens(ScreenDirectory& directory);
