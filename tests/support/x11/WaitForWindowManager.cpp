// For the end-to-end scripts that start openbox on a display of their own:
// ends once openbox frames windows on $DISPLAY, or fails after about 30 s.

#include "support/x11/WindowManagerProbe.h"

#include <cstdio>

int main()
{
    if (vido::testing::waitUntilWindowManagerFrames())
        return 0;
    std::fprintf(stderr, "openbox startete nicht.\n");
    return 1;
}
