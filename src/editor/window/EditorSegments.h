#pragma once

// The segmented picker moved to the kit, where the settings form uses it.
#include "ui/kit/EditorSegments.h"
