#pragma once

// Installs the hall's first scene (the loading scene) and the lobby as the scenes the
// start-up runs. Call once before the application launches. Main thread only.
void installHallScenes();
