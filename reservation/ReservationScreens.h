#pragma once

class ScreenDirectory;

// Registers the screens of reservation/ that other folders open by name. Called once at launch.
void RegisterReservationScreens(ScreenDirectory& directory);
