#pragma once
// Result codes of the audio mixer. Every mixer call returns one; the texts appear in log lines.

namespace zel {
namespace mixer {

enum [[nodiscard]] TResult{
    MR_OK = 0,
    MR_ERR_OUTPUT_INIT = 1,     // the audio subsystem could not be started
    MR_ERR_OUTPUT_DEVICE = 2,   // no output device could be opened
    MR_ERR_NOT_INITIALIZED = 3, // the system has not been initialised
    MR_ERR_ALREADY_INIT = 4,    // the system was initialised twice
    MR_ERR_INVALID_PARAM = 5,   // an argument was out of range or null
    MR_ERR_INVALID_HANDLE = 6,  // the channel was stopped and its slot reused
    MR_ERR_CHANNEL_ALLOC = 7,   // every channel is busy
    MR_ERR_FORMAT = 8,          // the encoded data is of an unknown or unsupported format
    MR_ERR_FILE_BAD = 9,        // the encoded data is damaged
    MR_ERR_MEMORY = 10,         // out of memory
    MR_ERR_DRIVER_INDEX = 11,   // there is no output driver of that index
};

// A short English text for a result code.
const char* ResultString(int result);

} // namespace mixer
} // namespace zel
