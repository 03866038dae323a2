// A recorded cursor's image file as the frame renderer decodes it.
#include "FuzzFile.h"
#include "render/raster/CursorImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vido::decodeCursorImage(vido::fuzz::bytes(data, size));
    return 0;
}
