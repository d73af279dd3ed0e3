// Properties of the form controller that need no server: bounds, coupling, flags,
// the effective identifier and the pending rules.
#include <gtest/gtest.h>

#include <string>

#include "controller/ster_form_zov.h"

namespace controller {
namespace {

// With a null owner the controller starts inactive with AutoFormat, Calculate and Convert on. That
// makes DataFlags 3: 1 for AutoFormat plus 2 for Calculate, with ErrorLevel 0.
TEST(SterFormZOVProperties, Defaults) {
    TSterFormZOV c(nullptr);
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(c.FormHandle(), 0);
    EXPECT_TRUE(c.AutoFormat());
    EXPECT_TRUE(c.Calculate());
    EXPECT_TRUE(c.Convert());
    EXPECT_FALSE(c.ReadOnly() || c.SaveQuery() || c.HideSave() || c.SilentPrint() || c.Modified);
    EXPECT_EQ(c.ErrorLevel(), 0);
    EXPECT_EQ(c.PrinterIndex(), 0);
    EXPECT_EQ(c.FromPage, 0);
    EXPECT_EQ(c.ToPage, 0);
    EXPECT_TRUE(c.SerwerPath().empty() && c.Symbol().empty() && c.Caption().empty());
    EXPECT_TRUE(c.Fields().Empty() && c.TaxScale().Empty() && c.ErrorList().Empty());
    EXPECT_FALSE(c.FieldsPending() || c.TaxScalePending());
    EXPECT_EQ(c.DataFlags(), 3);
    EXPECT_EQ(c.ShowFlags(), 0);
}

// The setters keep only the first 20, 50 and 250 characters respectively.
TEST(SterFormZOVProperties, TextsKeepTheirFirstCharacters) {
    TSterFormZOV c(nullptr);
    c.SetSymbol(std::string(25, 'S'));
    c.SetIdentyfikator(std::string(60, 'I'));
    c.SetCaption(std::string(300, 'C'));
    EXPECT_EQ(c.Symbol(), std::string(20, 'S'));
    EXPECT_EQ(c.Identyfikator(), std::string(50, 'I'));
    EXPECT_EQ(c.Caption(), std::string(250, 'C'));
}

// A non-empty set identifier is returned as is. Otherwise the result is Symbol, "_" and the
// running executable's file name. It is empty when both the identifier and Symbol are empty.
TEST(SterFormZOVProperties, EffectiveIdentifier) {
    TSterFormZOV c(nullptr);
    EXPECT_EQ(c.Identyfikator(), "");
    c.SetSymbol("ABC");
    EXPECT_EQ(c.Identyfikator(), "ABC_controller_test.exe");
    c.SetIdentyfikator("_FORMUL3.DCL");
    EXPECT_EQ(c.Identyfikator(), "_FORMUL3.DCL");
    c.SetSymbol("");
    EXPECT_EQ(c.Identyfikator(), "_FORMUL3.DCL");
    c.SetIdentyfikator("");
    c.SetSymbol(std::string(20, 'S'));
    EXPECT_EQ(c.Identyfikator(), std::string(20, 'S') + "_controller_test.exe");
}

// Calculate on forces AutoFormat on, and AutoFormat off forces Calculate off. Every other change
// touches only its own flag, so Calculate is never left on without AutoFormat.
TEST(SterFormZOVProperties, AutoFormatAndCalculateAreCoupled) {
    // Start (AutoFormat, Calculate), one assignment, expected pair afterwards.
    enum Which { kAuto, kCalc };
    const struct {
        bool autoFormat, calculate;
        Which which;
        bool value;
        bool autoAfter, calcAfter;
    } cases[] = {
        {false, false, kCalc, true, true, true},   // Calculate on pulls AutoFormat on
        {true, true, kAuto, false, false, false},  // AutoFormat off pulls Calculate off
        {false, false, kAuto, true, true, false},  // AutoFormat on alone
        {true, true, kCalc, false, true, false},   // Calculate off alone
        {true, false, kAuto, false, false, false},
        {true, false, kCalc, true, true, true},
    };
    for (const auto& c : cases) {
        TSterFormZOV z(nullptr);
        z.SetAutoFormat(c.autoFormat);
        z.SetCalculate(c.calculate);
        ASSERT_EQ(z.AutoFormat(), c.autoFormat);
        ASSERT_EQ(z.Calculate(), c.calculate);
        if (c.which == kAuto)
            z.SetAutoFormat(c.value);
        else
            z.SetCalculate(c.value);
        EXPECT_EQ(z.AutoFormat(), c.autoAfter) << c.autoFormat << c.calculate << c.which << c.value;
        EXPECT_EQ(z.Calculate(), c.calcAfter) << c.autoFormat << c.calculate << c.which << c.value;
    }
}

// AutoFormat adds 1, Calculate adds 2, and ErrorLevel adds 4 only when it is exactly 1; levels 2
// and 255 add nothing. For example AutoFormat on, Calculate off and level 1 give 1 + 4 = 5.
TEST(SterFormZOVProperties, DataFlags) {
    const struct {
        bool autoFormat, calculate;
        uint8_t errorLevel;
        uint8_t flags;
    } cases[] = {
        {false, false, 0, 0}, {true, false, 0, 1}, {true, true, 0, 3},  {false, false, 1, 4},
        {true, true, 1, 7},   {true, true, 2, 3},  {true, true, 255, 3}, {true, false, 1, 5},
    };
    for (const auto& c : cases) {
        TSterFormZOV z(nullptr);
        z.SetAutoFormat(c.autoFormat);
        z.SetCalculate(c.calculate);
        z.SetErrorLevel(c.errorLevel);
        EXPECT_EQ(z.DataFlags(), c.flags) << c.autoFormat << c.calculate << int(c.errorLevel);
    }
}

// ReadOnly adds 64, SaveQuery adds 128 and HideSave adds 16, so all three together give 208.
TEST(SterFormZOVProperties, ShowFlags) {
    const struct {
        bool readOnly, saveQuery, hideSave;
        int32_t flags;
    } cases[] = {
        {false, false, false, 0}, {true, false, false, 64}, {false, true, false, 128},
        {false, false, true, 16}, {true, true, true, 208},
    };
    for (const auto& c : cases) {
        TSterFormZOV z(nullptr);
        z.SetReadOnly(c.readOnly);
        z.SetSaveQuery(c.saveQuery);
        z.SetHideSave(c.hideSave);
        EXPECT_EQ(z.ShowFlags(), c.flags);
    }
}

// The setters copy the list, so "P2=b" added afterwards does not reach the controller. A null
// pointer leaves both the contents and the pending state unchanged.
TEST(SterFormZOVProperties, AssigningListsCopiesAndMarksThemPending) {
    TSterFormZOV c(nullptr);
    framework::TStringList mine;
    mine.Add("P1=a");
    c.SetFields(&mine);
    c.SetTaxScale(&mine);
    mine.Add("P2=b");
    EXPECT_EQ(c.Fields().Text(), "P1=a\r\n");
    EXPECT_EQ(c.TaxScale().Text(), "P1=a\r\n");
    EXPECT_TRUE(c.FieldsPending());
    EXPECT_TRUE(c.TaxScalePending());

    TSterFormZOV d(nullptr);
    d.Fields().Add("kept");
    d.SetFields(nullptr);
    d.SetTaxScale(nullptr);
    EXPECT_EQ(d.Fields().Text(), "kept\r\n");
    EXPECT_FALSE(d.FieldsPending());
    EXPECT_FALSE(d.TaxScalePending());

    // An empty list assigned is pending all the same.
    framework::TStringList empty;
    d.SetTaxScale(&empty);
    EXPECT_TRUE(d.TaxScalePending());
}

// While loading, neither the setters nor direct edits mark a list pending. EndLoading then marks
// each list pending only if it is non-empty. Turning Calculate off during loading leaves
// AutoFormat on.
TEST(SterFormZOVProperties, LoadingMarksNonEmptyListsPending) {
    const struct {
        bool fields, taxScale;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        TSterFormZOV z(nullptr);
        z.BeginLoading();
        z.SetIdentyfikator("_FORMUL3.DCL");
        z.SetCalculate(false);
        if (c.fields) z.Fields().Add("P1=1");
        if (c.taxScale) z.TaxScale().Add("S=1");
        EXPECT_FALSE(z.FieldsPending() || z.TaxScalePending());
        z.EndLoading();
        EXPECT_EQ(z.FieldsPending(), c.fields);
        EXPECT_EQ(z.TaxScalePending(), c.taxScale);
        EXPECT_TRUE(z.AutoFormat());
        EXPECT_FALSE(z.Calculate());
    }
}

}  // namespace
}  // namespace controller
