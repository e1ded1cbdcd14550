#pragma once

// Every kind of action, for code that builds them.
#include "platform/engine/Action.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
