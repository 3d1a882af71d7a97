#include <gtest/gtest.h>

#include "tessel/common/error.h"
#include "tessel/common/fixed_string.h"
#include "tessel/common/time_ramp.h"
#include "tessel/common/tixml.h"
#include "tests/support/error_text.h"

using namespace tessel;

namespace {

using testing_support::ErrorOf;

TEST(ParseNumbers, IntegerConversionTable) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},          {"-7", true, -7},  {"0x1F", true, 31}, {"010", true, 8},
        {"08", false, 0},          {"1.5", false, 0}, {"", false, 0},     {"12abc", false, 0},
        {"99999999999", false, 0}, {" 5", true, 5},   {"5 ", false, 0},
    };
    for (const Case& c : cases) {
        if (c.ok)
            EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
        else
            EXPECT_EQ(ErrorOf([&] { ParseInt(c.text); }),
                      std::string("can't convert '") + c.text + "' to integer")
                << c.text;
    }
    EXPECT_EQ(ErrorOf([] { ParseInt(nullptr); }), "can't convert '(null)' to integer");
}

TEST(ParseNumbers, FloatConversion) {
    EXPECT_FLOAT_EQ(ParseFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(ParseFloat("0.250000"), 0.25f);
    EXPECT_FLOAT_EQ(ParseFloat("3"), 3.0f);
    EXPECT_EQ(ErrorOf([] { ParseFloat("1.5x"); }), "can't convert '1.5x' to float");
    EXPECT_EQ(ErrorOf([] { ParseFloat("abc"); }), "can't convert 'abc' to float");
    // No number of a file is infinite or not a number; one beyond the float's range becomes infinite.
    for (const char* text : {"nan", "NAN", "-nan", "nan(1)", "inf", "-INF", "infinity", "1e39", "-1e39"})
        EXPECT_EQ(ErrorOf([&] { ParseFloat(text); }), std::string("can't convert '") + text + "' to float");
    EXPECT_FLOAT_EQ(ParseFloat("3.4e38"), 3.4e38f);
    EXPECT_FLOAT_EQ(ParseFloat("1e-50"), 0.0f); // too small to tell from zero: zero
    // A value too long for a line of the log is cut in the message.
    const std::string megabyte(1 << 20, '7');
    EXPECT_EQ(ErrorOf([&] { ParseInt(megabyte.c_str()); }),
              "can't convert '" + megabyte.substr(0, 100) + "...' to integer");
    EXPECT_EQ(ErrorOf([&] { ParseFloat((megabyte + "x").c_str()); }),
              "can't convert '" + megabyte.substr(0, 100) + "...' to float");
}

TEST(Utf8ToWide, DecodesAndRefusesWhatItCannotHold) {
    EXPECT_EQ(Utf8ToWide("A\xc3\xa9\xe2\x82\xac"), std::wstring(L"A\u00e9\u20ac"));
    EXPECT_EQ(Utf8ToWide("\x80"), std::wstring(1, wchar_t(0x80))); // stray continuation byte kept
    EXPECT_EQ(ErrorOf([] { Utf8ToWide(std::string("ab\xe2\x82")); }),
              "invalid utf-8 string, trailing invalid chars");
    const std::string tooBig =
        "can't convert string from UTF-8 to wide char (may be surrogate character or  it's "
        "not UTF-8, but one-byte encoding?";
    EXPECT_EQ(ErrorOf([] { Utf8ToWide(std::string("\xf0\x9f\x98\x80")); }), tooBig);
    EXPECT_EQ(ErrorOf([] { Utf8ToWide(std::string("\xf8\x80\x80\x80\x80")); }), tooBig);
    EXPECT_EQ(WideToUtf8(L"A\u00e9\u20ac"), "A\xc3\xa9\xe2\x82\xac");
}

// A character beyond 16 bits typed by a player arrives as a surrogate pair: it is written as one
// four-byte UTF-8 character and read back as the same pair; names written one surrogate at a time by
// older versions still read back.
TEST(Utf8ToUtf16, PairsRoundTripAndOldSurrogateBytesStillRead) {
    const std::wstring pair = {L'A', wchar_t(0xD83D), wchar_t(0xDE00)}; // A and U+1F600
    EXPECT_EQ(WideToUtf8(pair), "A\xf0\x9f\x98\x80");
    EXPECT_EQ(Utf8ToUtf16(WideToUtf8(pair)), pair);
    EXPECT_EQ(Utf8ToUtf16("A\xed\xa0\xbd\xed\xb8\x80"), pair);
    // A lone surrogate keeps its three bytes, and the game's own data stays strict.
    EXPECT_EQ(WideToUtf8(std::wstring(1, wchar_t(0xD83D))), "\xed\xa0\xbd");
    EXPECT_THROW(Utf8ToWide(std::string("\xf0\x9f\x98\x80")), TError);
}

TEST(FixedString, OverflowIsAnErrorAndKeepsTheOldText) {
    TFixedString<char, 8> s("abc");
    s.printf("%d", 12);
    EXPECT_STREQ(s.c_str(), "abc12");
    EXPECT_EQ(ErrorOf([&] { s.printf("%s", "xyz"); }), "TFixedString::printf failed");
    EXPECT_STREQ(s.c_str(), "abc12");
    s.Append("de");
    EXPECT_EQ(ErrorOf([&] { s.Append('f'); }), "append overflow");
    EXPECT_EQ(s.Length(), 7);
    TFixedString<wchar_t, 4> w;
    EXPECT_EQ(ErrorOf([&] { w.wprintf(L"%ls", L"long"); }), "TFixedString::wprintf failed");
    EXPECT_EQ(w.Length(), 0);
}

TEST(TimeRamp, FlagsAreSetOnlyOnArrival) {
    TTimeRamp r(1.0f, 0.5f, 1.0f);
    EXPECT_TRUE(r.Advance(0.25f));
    EXPECT_FALSE(r.mReachedEnd);
    EXPECT_TRUE(r.Advance(1.0f));
    EXPECT_TRUE(r.mReachedEnd);
    EXPECT_FLOAT_EQ(r.mValue, 1.0f);
    EXPECT_FALSE(r.Advance(1.0f)); // stays clamped, no second arrival
    EXPECT_FALSE(r.mReachedEnd);
    r.mSpeed = -2.0f;
    r.Advance(1.0f);
    EXPECT_TRUE(r.mReachedZero);
    EXPECT_TRUE(r.IsAtZero());
    EXPECT_FLOAT_EQ(TTimeRamp(0.0f, 0.0f, 1.0f).Fraction(), 0.0f);
}

} // namespace
