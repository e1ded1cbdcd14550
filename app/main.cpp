// The desktop program: the host running the start screen (the hall's start-up takes its place
// once it exists). See HostOptions.h for the command line.
#include "app/Host.h"
#include "platform/engine/Scene.h"

int main(int argc, char** argv) {
    return app::Host::main(argc, argv, [] { return engine::Scene::create(); });
}
