// The Windows-1250 tables against the system's own mapping, and the order's agreement
// with letter case.
#include <string>

#include <gtest/gtest.h>

#include "framework/cp1250.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace cp = framework::cp1250;

TEST(Cp1250, OrderWeightsAreEqualExactlyForTheSameUpperCaseLetter) {
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(cp::kOrder[a] == cp::kOrder[b], cp::kUpper[a] == cp::kUpper[b]) << a << " " << b;
}

TEST(Cp1250, CompareTextPutsPolishLettersAfterTheirBaseLetter) {
    EXPECT_LT(cp::CompareText("A", "\xA5"), 0);     // A < Ą
    EXPECT_LT(cp::CompareText("\xB9", "b"), 0);     // ą < b
    EXPECT_LT(cp::CompareText("z", "\xBF"), 0);     // z < ż
    EXPECT_LT(cp::CompareText("", "\x01"), 0);      // the empty text first
    EXPECT_EQ(cp::CompareText("\xB3\xF3\xBF", "\xA3\xD3\xAF"), 0);  // łóż = ŁÓŻ
    EXPECT_TRUE(cp::SameText("form_1", "FORM_1"));
    EXPECT_EQ(cp::UpperCase("za\xBF\xF3\xB3\xE6"), "ZA\xAF\xD3\xA3\xC6");
}

#ifdef _WIN32
TEST(Cp1250, UpperTableIsTheSystemsMapping) {
    ASSERT_EQ(GetACP(), 1250u) << "tests run with the Polish locale";
    for (int c = 1; c < 256; ++c) {
        char text[2] = {static_cast<char>(c), 0};
        CharUpperBuffA(text, 1);
        EXPECT_EQ(static_cast<unsigned char>(text[0]), cp::kUpper[c]) << "byte " << c;
    }
}

TEST(Cp1250, OrderAgreesWithTheSystemOnLettersAndDigits) {
    // The system's comparison of single characters for the ones names are made of.
    std::string chars;
    for (int c = 0x20; c < 256; ++c)
        if (IsCharAlphaNumericA(static_cast<char>(c))) chars += static_cast<char>(c);
    for (char a : chars)
        for (char b : chars) {
            const int system = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, &a, 1, &b, 1) - CSTR_EQUAL;
            const int table = cp::CompareText(std::string(1, a), std::string(1, b));
            EXPECT_EQ((system > 0) - (system < 0), table)
                << static_cast<int>(static_cast<unsigned char>(a)) << " vs " << static_cast<int>(static_cast<unsigned char>(b));
        }
}
#endif

}  // namespace
