#pragma once

// The payload reader moved to the packet kit; include "common/kit/PayloadReader.h".
#include "common/kit/PayloadReader.h"
