/*
 * Maps each mixer result code to a short English message; any other value, negatives included,
 * gets a generic text.
 */
#include "game/audio/mixer_result.h"

namespace zel {
namespace mixer {

// Taking an int lets any number be passed in. The texts are string literals with static lifetime,
// so the returned pointer stays valid.
const char* ResultString(int result) {
    switch (result) {
    case MR_OK:
        return "No errors.";
    case MR_ERR_OUTPUT_INIT:
        return "The audio subsystem could not be started.";
    case MR_ERR_OUTPUT_DEVICE:
        return "No audio output device could be opened.";
    case MR_ERR_NOT_INITIALIZED:
        return "The mixer has not been initialised.";
    case MR_ERR_ALREADY_INIT:
        return "The mixer is already initialised.";
    case MR_ERR_INVALID_PARAM:
        return "An invalid parameter was passed to the mixer.";
    case MR_ERR_INVALID_HANDLE:
        return "The channel handle is no longer valid.";
    case MR_ERR_CHANNEL_ALLOC:
        return "No free channel could be found.";
    case MR_ERR_FORMAT:
        return "Unsupported sound format.";
    case MR_ERR_FILE_BAD:
        return "The sound data is damaged.";
    case MR_ERR_MEMORY:
        return "Not enough memory.";
    case MR_ERR_DRIVER_INDEX:
        return "There is no output driver of that index.";
    }
    // Reached for every value without a case, e.g. 12 or -1.
    return "Unknown mixer result.";
}

} // namespace mixer
} // namespace zel
