#pragma once

namespace tessel {

// An optional value: the value and whether it is present.
template <typename T> struct TMayBe {
    T mValue{};
    bool mPresent = false;

    TMayBe() = default;
    TMayBe(const T& value) : mValue(value), mPresent(true) {}
    bool IsPresent() const { return mPresent; }
    const T& Get() const { return mValue; }
    T& Get() { return mValue; }
    void Set(const T& value) {
        mValue = value;
        mPresent = true;
    }
    void Reset() {
        mValue = T{};
        mPresent = false;
    }
};

} // namespace tessel
