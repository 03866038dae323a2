#include "audio/engine/types/AudioOverview.h"
