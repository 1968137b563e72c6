#pragma once

class ScreenDirectory;

// Registers the menus and the personal centre (the top floor) that other folders open by name. Called once at launch.
void RegisterMenuScreens(ScreenDirectory& directory);
