// The fuzz targets draw every panel offscreen. Without a display no
// platform scale is found, so a panel's scale is the host's alone (1x
// before its first call), as the targets' checks expect; and no input
// waits on an X server.
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    unsetenv("DISPLAY");
    return 0;
}
