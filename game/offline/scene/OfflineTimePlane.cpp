/*
 * Hands out a TimePlane as a plain node, hiding its type.
 */
#include "game/offline/scene/OfflineTimePlane.h"

#include "game/framework/TimePlane.h"

engine::Node* makeOfflineTimePlane() { return TimePlane::create(); }
