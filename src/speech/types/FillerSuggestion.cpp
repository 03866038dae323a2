#include "speech/types/FillerSuggestion.h"
