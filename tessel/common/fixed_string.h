/*
 * Keeps the characters and their terminator in an in-place array of Capacity elements, so at most
 * Capacity − 1 characters fit. Every append checks for room and throws TError through ThrowError
 * when there is none. printf and wprintf format straight into the remaining space and report
 * overflow the same way.
 */
#pragma once
// A string of fixed capacity stored in place; overflowing it is an error, never a silent cut.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "error.h"

namespace tessel {

template <typename TChar, int Capacity> class TFixedString {
    static_assert(Capacity > 1, "capacity must hold at least one character");

public:
    TFixedString() { mData[0] = 0; }
    explicit TFixedString(const TChar* text) {
        mData[0] = 0;
        Append(text);
    }

    const TChar* c_str() const { return mData; }
    int Length() const { return mLength; }
    bool Empty() const { return mLength == 0; }
    // Neither index operator checks its bounds.
    TChar operator[](int i) const { return mData[i]; }
    TChar& operator[](int i) { return mData[i]; }

    void Clear() {
        mLength = 0;
        mData[0] = 0;
    }
    void Append(TChar c) {
        // With Capacity 3, two characters fit and the third throws. When a string append
        // overflows, the characters appended before the throw remain.
        if (mLength >= Capacity - 1)
            ThrowError("append overflow");
        mData[mLength++] = c;
        mData[mLength] = 0;
    }
    void Append(const TChar* text) {
        if (!text)
            return;
        for (; *text; ++text)
            Append(*text);
    }
    TFixedString& operator+=(const TChar* text) {
        Append(text);
        return *this;
    }
    TFixedString& operator+=(TChar c) {
        Append(c);
        return *this;
    }

    // Appends formatted text; when it does not fit the string keeps its old contents.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void wprintf(const wchar_t* format, ...);

private:
    TChar mData[Capacity];
    int mLength = 0;
};

template <typename TChar, int Capacity> void TFixedString<TChar, Capacity>::printf(const char* format, ...) {
    static_assert(sizeof(TChar) == 1, "printf is for narrow strings");
    va_list args;
    va_start(args, format);
    // room includes the terminator's slot. With Capacity 300 and 290 characters, room is 10, so 10
    // formatted characters give n = 10 and throw.
    const int room = Capacity - mLength;
    const int n =
        std::vsnprintf(reinterpret_cast<char*>(mData) + mLength, static_cast<size_t>(room), format, args);
    va_end(args);
    if (n < 0 || n >= room) {
        // vsnprintf may already have written a cut prefix; putting the terminator back at the old
        // length restores the old contents.
        mData[mLength] = 0;
        ThrowError("TFixedString::printf failed");
    }
    mLength += n;
}

template <typename TChar, int Capacity>
void TFixedString<TChar, Capacity>::wprintf(const wchar_t* format, ...) {
    static_assert(sizeof(TChar) == sizeof(wchar_t), "wprintf is for wide strings");
    va_list args;
    va_start(args, format);
    const int room = Capacity - mLength;
    const int n =
        std::vswprintf(reinterpret_cast<wchar_t*>(mData) + mLength, static_cast<size_t>(room), format, args);
    va_end(args);
    // vswprintf returns a negative value when the output does not fit, so the n < 0 test also
    // covers a cut.
    if (n < 0 || n >= room) {
        mData[mLength] = 0;
        ThrowError("TFixedString::wprintf failed");
    }
    mLength += n;
}

using TPathString = TFixedString<char, 300>;

} // namespace tessel
