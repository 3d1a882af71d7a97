#pragma once
#include "tessel/common/error.h"

namespace tessel {

// An optional value: the value and whether it is present. Reading an absent value is a programming
// error and fails loudly instead of handing out a default.
template <typename T> struct TMayBe {
    T mValue{};
    bool mPresent = false;

    TMayBe() = default;
    TMayBe(const T& value) : mValue(value), mPresent(true) {}
    bool IsPresent() const { return mPresent; }
    const T& Get() const {
        RequirePresent();
        return mValue;
    }
    T& Get() {
        RequirePresent();
        return mValue;
    }
    void Set(const T& value) {
        mValue = value;
        mPresent = true;
    }
    void Reset() {
        mValue = T{};
        mPresent = false;
    }

private:
    void RequirePresent() const {
        if (!mPresent)
            ThrowError("TMayBe::Get of an absent value");
    }
};

} // namespace tessel
