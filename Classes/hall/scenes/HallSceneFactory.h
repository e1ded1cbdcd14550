#pragma once

// Installs the hall's first scene (the loading scene) and the lobby as the scenes the
// start-up runs, the screens the lobby opens, the hall's safe-box plane for the table and the
// sharing SDK behind the invitation dialog and the launch. Call once before the application launches. Main thread only.
void installHallScenes();
