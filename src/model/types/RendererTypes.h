#pragma once

// Records of the frame effects renderer that the document holds.
#include "model/types/LoupeOptions.h"
#include "render/types/SourceCrop.h"
