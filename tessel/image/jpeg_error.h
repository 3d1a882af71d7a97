#pragma once
// libjpeg's error callback must not return: it formats the message and jumps back to the setjmp of
// the code that called the library, which then throws once no library frame is left.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace tessel {
namespace d3d {
namespace image {

struct TJpegErrorManager {
    jpeg_error_mgr mPublic;
    std::jmp_buf mJump;
    char mMessage[JMSG_LENGTH_MAX];
};

// Sets up 'err' (warnings go to the debug log) and returns the pointer to store in cinfo.err.
jpeg_error_mgr* InstallJpegErrorManager(TJpegErrorManager& err);

} // namespace image
} // namespace d3d
} // namespace tessel
