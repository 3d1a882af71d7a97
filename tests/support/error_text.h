#pragma once
// The message of the TError a call raises, or "(no error)".
#include <string>

#include "tessel/common/error.h"

namespace testing_support {

template <typename F> std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const tessel::TError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace testing_support
