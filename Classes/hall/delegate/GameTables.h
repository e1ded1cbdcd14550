#pragma once

// The game's table scenes behind the delegate: `install()` makes the online table, the offline
// table and the settings plane the delegate's scenes (`TableScenes`), and lets the table scenes
// set the delegate's two table pointers while they live (`TableRegistry`). The start-up calls
// it once; `uninstall()` takes both back (tests).
//
// Main thread only.
namespace game_tables {

void install();
void uninstall();

}  // namespace game_tables
