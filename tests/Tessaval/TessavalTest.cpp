/*
 * Runs formulas through the evaluator and compares the text of the result, or of the error, with a
 * table. RunTable uses one evaluator for a whole table, so its rows share that evaluator's state
 * and should not depend on one another. Tests that need variables, functions, ranges or a data
 * context of their own build a separate evaluator and call EvalText directly. Folding and caching
 * are also checked at tree level, through Parse.
 */
#include "Tessaval/Tessaval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Tessaval::Value;

// The value's text, or "error: " and the message.
std::string EvalText(Tessaval::Tessaval& ce, const std::string& formula) {
    // ToText runs inside the try as well, so a failed conversion also becomes text. Exceptions
    // other than TessavalError pass through and fail the test.
    try {
        return ce.Evaluate(formula).ToText();
    } catch (const Tessaval::TessavalError& e) {
        return std::string("error: ") + e.what();
    }
}

struct Case {
    const char* formula;
    const char* expected;
};

void RunTable(const std::vector<Case>& cases) {
    Tessaval::Tessaval ce;
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed formula names the
    // row that failed.
    for (const Case& c : cases) EXPECT_EQ(EvalText(ce, c.formula), c.expected) << c.formula;
}

TEST(Tessaval, ParsingPrecedenceAndErrors) {
    // The backslash operator divides first and then cuts toward zero: -7\2 is -3.5, then -3. The
    // quotient must fit 32 bits, so 7\0 fails with a message about Infinity, while 1/0 is a plain
    // Infinity.
    RunTable({
        {"=1+2*3", "7"},
        {"=(1+2)*3", "9"},
        {"=2^3^2", "64"},
        {"=-2^2", "4"},
        {"=2^-1", "0.5"},
        {"=2^0.5", "1.4142135623731"},
        {"=10-4-3", "3"},
        {"=7\\2", "3"},
        {"=-7\\2", "-3"},
        {"=1/0", "Infinity"},
        {"=0/0", "NaN"},
        {"=50%", "0.5"},
        {".5", "0.5"},
        {"=1e3", "1000"},
        {"=1.5E-2", "0.015"},
        {"=2e+2%", "2"},
        {"=1.", "1"},
        {"=0.1+0.2", "0.3"},
        {"=1E+20", "1E+20"},
        {"=1 + \n\t2", "3"},
        {"  =1", "error: Syntax error."},
        {"==1", "error: Syntax error."},
        {"=1.5.2", "error: Syntax error."},
        {"=1 2", "error: Syntax error."},
        {"=--1", "error: Syntax error."},
        {"=2+", "error: Expression expected."},
        {"=", "error: Expression expected."},
        {"=)", "error: Expression expected."},
        {"=(1+2", "error: Unbalanced parenthesis."},
        {"=*2", "error: Syntax error."},
        {"=2&3", "error: Identifier expected."},
        {"=foo", "error: Unexpected identifier"},
        {"=1e", "error: \"1e\" is not a number."},
        {"=\"a\"\"b\"", "a\"b"},
        {"=\"abc", "error: Can't find final quote."},
        {"=#1/2/2020", "error: Can't find final date delimiter ('#')."},
        {"=#13/45/2020#", "error: \"13/45/2020\" is not a date."},
        {"=SUM()", "error: Too few parameters."},
        {"=SUM", "error: Too few parameters."},
        {"=NOT(1,2)", "error: Too many parameters."},
        {"=SUM(1 2)", "error: Syntax error."},
        {"=SUM(1,", "error: Expression expected."},
        {"=PI", "3.14159265358979"},
        {"=pi()", "3.14159265358979"},
        {"=Pi*2", "6.28318530717959"},
        {"=7\\0", "error: Infinity is not a 32-bit integer."},
        {"=1E10\\1", "error: 10000000000 is not a 32-bit integer."},
    });
}

// The bound lies somewhere between 400 and 20000 levels, and it covers plain parentheses as well
// as function arguments. Deep input has to end in an ordinary error instead of exhausting the
// stack.
TEST(Tessaval, NestingBeyondTheBoundFails) {
    struct Nested {
        const char* open;
        int depth;
        const char* close;
        const char* expected;
    } cases[] = {
        {"(", 400, ")", "1"},
        {"ABS(", 400, ")", "1"},
        {"(", 20000, ")", "error: Formula nested too deeply."},
        {"SUM(2,", 20000, ")", "error: Formula nested too deeply."},
        {"(", 20000, "", "error: Formula nested too deeply."},  // unbalanced as well
    };
    Tessaval::Tessaval ce;
    for (const Nested& c : cases) {
        std::string text = "=";
        for (int i = 0; i < c.depth; ++i) text += c.open;
        // The innermost 1 passes unchanged through parentheses and ABS, so the two shallow rows
        // must give 1. In the last row the depth error wins over the missing parentheses.
        text += "1";
        for (int i = 0; i < c.depth; ++i) text += c.close;
        EXPECT_EQ(EvalText(ce, text), c.expected) << c.open << " x " << c.depth;
    }
}

// The left operand picks the type, so swapping sides can change the answer: "10"<"9" compares text
// and is True, while 10<"9" compares numbers and is False. With a boolean on the left, 2 reads as
// True.
TEST(Tessaval, ComparisonsConvertTheRightSide) {
    // Text is ordered by character code, so "B" comes before "a". NaN equals NaN here, unlike the
    // C++ operator. A number to the right of a date is read as a day number, and 43832 is
    // 1/2/2020.
    RunTable({
        {"=1<>2", "True"},
        {"=1=\"1\"", "True"},
        {"=\"1\"=1", "True"},
        {"=1=\"x\"", "error: \"x\" is not a number."},
        {"=\"b\">\"a\"", "True"},
        {"=\"B\"<\"a\"", "True"},
        {"=\"10\"<\"9\"", "True"},
        {"=10<\"9\"", "False"},
        {"=TRUE()=\"true\"", "True"},
        {"=TRUE()>FALSE()", "True"},
        {"=TRUE()=2", "True"},
        {"=FALSE()=\"x\"", "error: \"x\" is not a boolean."},
        {"=1>=1", "True"},
        {"=1<=0", "False"},
        {"=0/0=0/0", "True"},
        {"=#1/2/2020#>#1/1/2020#", "True"},
        {"=#1/2/2020#=43832", "True"},
        {"=#2020-01-02#=\"1/2/2020\"", "True"},
        {"=#1/2/2020#=TRUE()", "error: A boolean cannot be read as a date."},
    });
}

// Arithmetic turns a date into its day number: 1/2/2020 is 43832, so adding 1 gives 43833, and
// 18:00 on day 0 is 0.75.
TEST(Tessaval, DatesAndConversions) {
    // An IF condition is read as a number, where anything but zero counts as true. That is why
    // IF("x",1,2) complains about a number and not about a boolean.
    RunTable({
        {"=#1/2/2020#", "01/02/2020 00:00:00"},
        {"=#2020-01-02T13:45:30#", "01/02/2020 13:45:30"},
        {"=#Jan 2, 2020 1:05 PM#", "01/02/2020 13:05:00"},
        {"=#2 January 2020#", "01/02/2020 00:00:00"},
        {"=#1/2/2020#+1", "43833"},
        {"=#12/30/1899 18:00#*1", "0.75"},
        {"=-#1/1/1900#", "-2"},
        {"=\"12.5\"*2", "25"},
        {"=\"1,000\"+1", "1001"},
        {"=\" 5 \"+1", "6"},
        {"=\"x\"+1", "error: \"x\" is not a number."},
        {"=TRUE()+1", "2"},
        {"=IF(\"x\",1,2)", "error: \"x\" is not a number."},
        {"=IF(0.1,1,2)", "1"},
        {"=CONCATENATE(1.5,TRUE(),#3/4/2021#)", "1.5True03/04/2021 00:00:00"},
    });
}

// IF evaluates only the branch it picks, and AND and OR stop at the first deciding argument. The
// 1/"x" and VALUE("x") arguments would raise an error if they were evaluated, so these rows fail
// as soon as evaluation becomes eager.
TEST(Tessaval, Logical) {
    RunTable({
        {"=IF(1>2,\"a\",\"b\")", "b"},
        {"=IF(1<2,\"a\",1/\"x\")", "a"},
        {"=IF(1>2,VALUE(\"x\"),3)", "3"},
        {"=AND(TRUE(),0)", "False"},
        {"=AND(1,2,\"1\")", "True"},
        {"=AND(0,1/\"x\")", "False"},
        {"=OR(0,1/0>1)", "True"},
        {"=OR(1,1/\"x\")", "True"},
        {"=OR(0,0)", "False"},
        {"=NOT(0)", "True"},
        {"=TRUE", "True"},
        {"=FALSE()", "False"},
    });
}

// INT cuts toward zero (-1.5 gives -1) while FLOOR goes down (-1.2 gives -2). ATAN2 takes y first,
// so ATAN2(1,0) is half of pi. SUM adds TRUE as 1 and skips text, hence 1 + 1 = 2.
TEST(Tessaval, MathTrig) {
    // ROUND sends ties to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Negative digits round
    // left of the point, so 1250 at -2 is 12.5 hundreds, then 12, then 1200. The digit count is
    // itself cut to an integer (2.9 acts as 2), and the third argument does not change the result.
    RunTable({
        {"=ABS(-2.5)", "2.5"},
        {"=ACOS(1)", "0"},
        {"=ASIN(1)", "1.5707963267949"},
        {"=ATAN(1)*4", "3.14159265358979"},
        {"=ATAN2(1,0)", "1.5707963267949"},
        {"=ATAN2(0,-1)", "3.14159265358979"},
        {"=CEILING(1.2)", "2"},
        {"=CEILING(-1.2)", "-1"},
        {"=FLOOR(-1.2)", "-2"},
        {"=COS(0)", "1"},
        {"=COSH(0)", "1"},
        {"=SIN(0)", "0"},
        {"=SINH(0)", "0"},
        {"=TAN(0)", "0"},
        {"=TANH(0)", "0"},
        {"=EXP(1)", "2.71828182845905"},
        {"=LN(EXP(2))", "2"},
        {"=LOG10(1000)", "3"},
        {"=LOG(100)", "2"},
        {"=LOG(8,2)", "3"},
        {"=LOG(8,1)", "NaN"},
        {"=SQRT(16)", "4"},
        {"=SQRT(-1)", "NaN"},
        {"=INT(-1.5)", "-1"},
        {"=TRUNC(2.7)", "2"},
        {"=SIGN(-3)", "-1"},
        {"=SIGN(0)", "0"},
        {"=SIGN(0/0)", "error: SIGN does not accept NaN."},
        {"=POWER(2,10)", "1024"},
        {"=WEIGHTED(3,4)", "12"},
        {"=ROUND(2.5)", "2"},
        {"=ROUND(3.5)", "4"},
        {"=ROUND(-2.5)", "-2"},
        {"=ROUND(3.14159,2)", "3.14"},
        {"=ROUND(0.125,2)", "0.12"},
        {"=ROUND(1.2345,2.9)", "1.23"},
        {"=ROUND(1.5,0,99)", "2"},
        {"=ROUND(1250,-2)", "1200"},
        {"=ROUND(1,16)", "error: Digits must lie between -15 and 15."},
        {"=ROUND(1,0/0)", "error: NaN is not a 32-bit integer."},
        {"=SUM(1,TRUE(),\"x\")", "2"},
        {"=SUM(1.5)", "1.5"},
        {"=SUMIF(1,1)", "error: SUMIF needs a range."},
        {"=RANDBETWEEN(3,3)", "3"},
        {"=RANDBETWEEN(4,3)", "error: RANDBETWEEN needs a bottom no greater than its top."},
        {"=RANDBETWEEN(1,1E12)", "error: 1000000000000 is not a 32-bit integer."},
    });
    Tessaval::Tessaval ce;
    // RANDBETWEEN leaves out its top unless both bounds are equal, so (1,3) may give only 1 or 2.
    // With 200 draws, a top that could come up would almost surely show.
    for (int i = 0; i < 200; ++i) {
        double r = ce.Evaluate("=RAND()").ToNumber();
        EXPECT_TRUE(r >= 0 && r < 1);
        double b = ce.Evaluate("=RANDBETWEEN(1,3)").ToNumber();
        EXPECT_TRUE(b == 1 || b == 2) << b;
    }
}

// Positions start at 1 and count characters, not bytes: the three-character LEN sample takes 1 + 2
// + 3 = 6 bytes in UTF-8. FIND may start one past the end, so start 4 in "abc" is valid and 5 is
// not. LEFT, MID and REPLACE reject a count beyond the text instead of shortening it.
TEST(Tessaval, Text) {
    // A numbered SUBSTITUTE counts overlapping matches: in "aaa" the second "aa" starts at
    // position 2, which gives "ab", while replacing all of them gives "ba". Text of 1,000,000
    // characters is allowed, but 600000 times "ab" is 1,200,000 and fails. Some literals are split
    // after a hex escape because a following "e" or "E" would be read as another hex digit.
    RunTable({
        {"=CHAR(65)", "A"},
        {"=CHAR(233)", "\xC3\xA9"},
        {"=CHAR(55296)", "error: CHAR needs a valid character code."},
        {"=CHAR(1E10)", "error: 10000000000 is not a 32-bit integer."},
        {"=CODE(\"A\")", "65"},
        {"=CODE(\"\xE4\xB8\xAD\")", "20013"},
        {"=CODE(\"\")", "error: CODE needs a non-empty text."},
        {"=CONCATENATE(\"a\",1,\"b\")", "a1b"},
        {"=LEN(\"abc\")", "3"},
        {"=LEN(\"h\xC3\xA9\xE4\xB8\xAD\")", "3"},
        {"=LOWER(\"\xC3\x89T\xC3\xA9\")", "\xC3\xA9t\xC3\xA9"},
        {"=UPPER(\"stra\xC3\x9F" "e \xCE\xB1\")", "STRA\xC3\x9F" "E \xCE\x91"},
        {"=PROPER(\"hELLO wORLD\")", "Hello world"},
        {"=PROPER(\"\")", "error: PROPER needs a non-empty text."},
        {"=T(12)", "12"},
        {"=TRIM(\"  a b \t\")", "a b"},
        {"=VALUE(\" -1,234.5e1 \")", "-12345"},
        {"=VALUE(\"(12)\")", "-12"},
        {"=VALUE(\"12-\")", "-12"},
        {"=VALUE(\"abc\")", "error: \"abc\" is not a number."},
        {"=FIND(\"b\",\"abcb\",3)", "4"},
        {"=FIND(\"b\",\"abcb\")", "2"},
        {"=FIND(\"x\",\"abc\")", "-1"},
        {"=FIND(\"B\",\"abc\")", "-1"},
        {"=FIND(\"\",\"abc\",4)", "4"},
        {"=FIND(\"a\",\"abc\",5)", "error: Position or count outside the text."},
        {"=FIND(\"a\",\"abc\",0)", "error: Position or count outside the text."},
        {"=SEARCH(\"B\",\"abc\")", "2"},
        {"=SEARCH(\"\xC3\x89\",\"x\xC3\xA9\")", "2"},
        {"=LEFT(\"abc\")", "a"},
        {"=LEFT(\"abc\",2)", "ab"},
        {"=LEFT(\"abc\",5)", "error: Position or count outside the text."},
        {"=LEFT(\"abc\",-1)", "error: Position or count outside the text."},
        {"=LEFT(\"\xE4\xB8\xAD\xE6\x96\x87\",1)", "\xE4\xB8\xAD"},
        {"=RIGHT(\"abc\",2)", "bc"},
        {"=RIGHT(\"abc\",0)", ""},
        {"=MID(\"abcdef\",2,3)", "bcd"},
        {"=MID(\"abc\",3,2)", "error: Position or count outside the text."},
        {"=MID(\"abc\",0,1)", "error: Position or count outside the text."},
        {"=REPLACE(\"abcdef\",2,3,\"X\")", "aXef"},
        {"=REPLACE(\"abc\",3,2,\"X\")", "error: Position or count outside the text."},
        {"=REPT(\"ab\",3)", "ababab"},
        {"=REPT(\"ab\",0)", ""},
        {"=REPT(\"ab\",600000)", "error: Text result is too long."},
        {"=REPT(\"ab\",1E12)", "error: 1000000000000 is not a 32-bit integer."},
        {"=LEN(REPT(REPT(\"x\",1000),1000))", "1000000"},
        {"=SUBSTITUTE(\"aaa\",\"a\",\"b\",2)", "aba"},
        {"=SUBSTITUTE(\"aaa\",\"aa\",\"b\",2)", "ab"},
        {"=SUBSTITUTE(\"aaa\",\"aa\",\"b\")", "ba"},
        {"=SUBSTITUTE(\"abc\",\"x\",\"b\",1)", "abc"},
        {"=SUBSTITUTE(\"abc\",\"\",\"b\")", "abc"},
        {"=SUBSTITUTE(\"aaa\",\"a\",\"b\",0)", "error: Invalid index in Substitute."},
        {"=SUBSTITUTE(REPT(\"a\",1000),\"a\",REPT(\"b\",2000))", "error: Text result is too long."},
        {"=TEXT(1234.567,\"#,##0.00\")", "1,234.57"},
        {"=TEXT(0.5,\"0%\")", "50%"},
        {"=TEXT(3,\"F2\")", "3.00"},
    });
}

// The plain functions skip text and booleans, while the A variants take text as 0 and TRUE as 1:
// AVERAGE(1,2,"x",TRUE()) is 3/2, and AVERAGEA is 4/4. With no numbers at all, AVERAGE is NaN, but
// MAX and MEDIAN give 0.
TEST(Tessaval, Statistical) {
    // The sample variance divides by n-1 and the population variance by n: for 1 and 3 the squared
    // deviations sum to 2, giving VAR 2 and VARP 1. VAR of one value is 0. COUNTIF over a single
    // value counts nothing, whereas SUMIF reports an error.
    RunTable({
        {"=AVERAGE(1,2,\"x\",TRUE())", "1.5"},
        {"=AVERAGE(\"x\")", "NaN"},
        {"=AVERAGEA(1,2,\"x\",TRUE())", "1"},
        {"=COUNT(1,\"x\",TRUE())", "1"},
        {"=COUNTA(1,\"x\",TRUE())", "3"},
        {"=COUNTBLANK(\"\",1,\" \")", "1"},
        {"=MAX(1,5,\"9\")", "5"},
        {"=MAX(\"x\")", "0"},
        {"=MAXA(-1,TRUE())", "1"},
        {"=MIN(3,-2,7)", "-2"},
        {"=MINA(3,\"x\")", "0"},
        {"=RANGE(3,-2,7)", "9"},
        {"=MEDIAN(3,1,2)", "2"},
        {"=MEDIAN(4,1,3,2)", "2.5"},
        {"=MEDIAN(\"x\")", "0"},
        {"=VAR(1)", "0"},
        {"=VARP(1,3)", "1"},
        {"=VAR(1,3)", "2"},
        {"=STDEV(2,4,4,4,5,5,7,9)", "2.1380899352994"},
        {"=STDEVP(2,4,4,4,5,5,7,9)", "2"},
        {"=VARA(1,TRUE(),\"x\")", "0.333333333333333"},
        {"=VARPA(2,\"x\")", "1"},
        {"=STDEVA(0,\"x\",TRUE())", "0.577350269189626"},
        {"=STDEVPA(4,\"x\")", "2"},
        // Large values: one-pass sums of squares would cancel to a negative or zero variance.
        {"=VAR(1E9+1,1E9+2,1E9+3)", "1"},
        {"=STDEVP(1E12+4,1E12+8)", "2"},
        {"=COUNTIF(1,\">0\")", "0"},
    });
}

// Custom pictures and the one-letter formats round differently. A picture starts from the
// shortened decimal value, so 1.005 becomes 1.01, while F2 sees the stored double, slightly below
// 1.005, and gives 1.00. Exact ties go away from zero in both: 0.125 gives 0.13, and 2.5 with F0
// gives 3.
TEST(Tessaval, TextFormats) {
    // Each trailing comma in a picture divides by 1000. The section is chosen after rounding, so
    // -0.001 with two decimals lands in the zero section, and without sections it loses its sign.
    // An empty negative section falls back to the first one with a minus. A letter followed by
    // digits must be a known specifier, so "Q2" fails, while "Hello" is copied as literal text.
    RunTable({
        {"=TEXT(1234.5678,\"0.00\")", "1234.57"},
        {"=TEXT(0.125,\"0.00\")", "0.13"},
        {"=TEXT(1.005,\"0.00\")", "1.01"},
        {"=TEXT(-1234.5,\"#,##0\")", "-1,235"},
        {"=TEXT(1234567,\"#,##0,\")", "1,235"},
        {"=TEXT(1234567890,\"0,,\")", "1235"},
        {"=TEXT(0.5,\"#.##\")", ".5"},
        {"=TEXT(0,\"#.##\")", ""},
        {"=TEXT(1,\"#.##\")", "1"},
        {"=TEXT(5,\"000\")", "005"},
        {"=TEXT(0.0256,\"0.0%\")", "2.6%"},
        {"=TEXT(0.0256,\"0.0\xE2\x80\xB0\")", "25.6\xE2\x80\xB0"},
        {"=TEXT(12345,\"0.00E+00\")", "1.23E+04"},
        {"=TEXT(0.00012345,\"0.0e-0\")", "1.2e-4"},
        {"=TEXT(12345,\"0.0E0\")", "1.2E4"},
        {"=TEXT(-5,\"0;(0);zero\")", "(5)"},
        {"=TEXT(0,\"0;(0);zero\")", "zero"},
        {"=TEXT(-0.001,\"0.00;(0.00);zero\")", "zero"},
        {"=TEXT(-0.001,\"0.00\")", "0.00"},
        {"=TEXT(-5,\"0;\")", "-5"},
        {"=TEXT(1234567890,\"(###) ###-####\")", "(123) 456-7890"},
        {"=TEXT(42,\"\\#0 'items'\")", "#42 items"},
        {"=TEXT(42,\"\"\"n=\"\"0\")", "n=42"},
        {"=TEXT(0.1+0.2,\"0.00000000000000000\")", "0.30000000000000000"},
        {"=TEXT(1/0,\"0.00\")", "Infinity"},
        {"=TEXT(1234.5678,\"F\")", "1234.57"},
        {"=TEXT(2.5,\"F0\")", "3"},
        {"=TEXT(1.005,\"F2\")", "1.00"},
        {"=TEXT(-1234.5678,\"N1\")", "-1,234.6"},
        {"=TEXT(0.1234,\"P1\")", "12.3 %"},
        {"=TEXT(-0.1234,\"P\")", "-12.34 %"},
        {"=TEXT(1234.5,\"C\")", "\xC2\xA4" "1,234.50"},
        {"=TEXT(-1234.5,\"C0\")", "(\xC2\xA4" "1,235)"},
        {"=TEXT(1234.5678,\"E2\")", "1.23E+003"},
        {"=TEXT(-0.00012,\"e\")", "-1.200000e-004"},
        {"=TEXT(1234.5678,\"G3\")", "1.23E+03"},
        {"=TEXT(123.456,\"G5\")", "123.46"},
        {"=TEXT(0.00001,\"G\")", "1E-05"},
        {"=TEXT(0.1+0.2,\"R\")", "0.30000000000000004"},
        {"=TEXT(1E15,\"G\")", "1E+15"},
        {"=TEXT(255,\"X4\")", "00FF"},
        {"=TEXT(255,\"x\")", "ff"},
        {"=TEXT(-42,\"D5\")", "-00042"},
        {"=TEXT(1.5,\"D\")", "error: Format specifier was invalid."},
        {"=TEXT(1,\"Q2\")", "error: Format specifier was invalid."},
        {"=TEXT(1,\"F2000000\")", "error: Text result is too long."},
        {"=TEXT(1,\"Hello\")", "Hello"},
        {"=TEXT(12,\"\")", "12"},
    });
}

TEST(Tessaval, FoldingAndCache) {
    Tessaval::Tessaval ce;
    // A failing constant part is not folded away into a parse error; it fails when evaluated.
    auto tree = ce.Parse("=IF(FALSE(),VALUE(\"x\"),2)");
    EXPECT_EQ(tree->Evaluate().ToText(), "2");
    auto failing = ce.Parse("=VALUE(\"x\")");
    // A failed fold leaves the call in the tree, so Parse succeeds and the error appears on
    // Evaluate.
    EXPECT_FALSE(failing->IsLiteral());
    EXPECT_THROW(failing->Evaluate(), Tessaval::TessavalError);

    // Folding evaluates RAND() once per parse; the cache never serves a tree that used it.
    auto r = ce.Parse("=RAND()");
    EXPECT_TRUE(r->IsLiteral());
    bool differs = false;
    double first = ce.Evaluate("=RAND()").ToNumber();
    // Up to 20 draws are compared, so one chance repeat of the first number does not fail the
    // test.
    for (int i = 0; i < 20 && !differs; ++i) differs = ce.Evaluate("=RAND()").ToNumber() != first;
    EXPECT_TRUE(differs);

    ce.SetOptimizeExpressions(false);
    // This evaluator has not seen "=1+2" before, so no tree folded under the earlier setting can
    // exist for it.
    EXPECT_FALSE(ce.Parse("=1+2")->IsLiteral());
    EXPECT_EQ(ce.Parse("=1+2")->Evaluate().ToText(), "3");
}

TEST(Tessaval, CacheDropsUnusedTreesAfterManyMisses) {
    Tessaval::Tessaval ce;
    // The variable has to exist before the first evaluation, since an unknown name is an error.
    ce.Variables()["x"] = 1.0;
    EXPECT_EQ(EvalText(ce, "=x+1"), "2");
    ce.Variables()["X"] = 5.0;  // names ignore case; a cached tree reads the current value
    EXPECT_EQ(EvalText(ce, "=x+1"), "6");
    // Every pass brings a new formula text and so a cache miss, with "=x+1" used in between. Its
    // result must stay 6 whether its tree was kept or had to be parsed again.
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(EvalText(ce, "=" + std::to_string(i) + "+0"), std::to_string(i));
        EXPECT_EQ(EvalText(ce, "=x+1"), "6");
    }
}

TEST(Tessaval, RegisterFunction) {
    Tessaval::Tessaval ce;
    // Names ignore case here too, so "sum" collides with the built-in SUM, and a taken name is
    // refused instead of replaced.
    EXPECT_THROW(ce.RegisterFunction("sum", 1, [](const Tessaval::ExpressionList&) { return Value(); }),
                 Tessaval::TessavalError);
    // A built-in has to be erased before its name can be registered again.
    ce.Functions().erase("RANDBETWEEN");
    // The function receives expressions, not values, and evaluates them itself. The declared count
    // of 2 is checked before the call, so p[1] exists when the body runs.
    ce.RegisterFunction("RandBetween", 2, [](const Tessaval::ExpressionList& p) {
        return Value(p[0]->EvaluateNumber() + p[1]->EvaluateNumber());
    });
    EXPECT_EQ(EvalText(ce, "=randbetween(1,2)"), "3");
    EXPECT_EQ(EvalText(ce, "=randbetween(1)"), "error: Too few parameters.");
}

// External objects stand for ranges of values.
class RangeEvaluator : public Tessaval::Tessaval {
protected:
    // The comparison with id is exact, so these names are case-sensitive. An empty optional means
    // the name is not an external object.
    std::optional<Value> GetExternalObject(const std::string& id) override {
        // The leading :: is required: inside a class derived from Tessaval::Tessaval, the bare
        // name finds the class and not the namespace.
        auto range = [](std::vector<Value> v) { return Value(::Tessaval::Range(std::make_shared<std::vector<Value>>(std::move(v)))); };
        // Three numbers, an empty value, numeric text and empty text: SUM is 16 because "7" is not
        // added, COUNTBLANK is 2, and COUNTA counts all six.
        if (id == "nums") return range({1.0, 5.0, 10.0, Value(), "7", ""});
        if (id == "fruit") return range({"Apple", "banana", "apricot", "Cherry", 3.0, "a.b"});
        // Entries pair with fruit by position. Being powers of two, they let a sum show exactly
        // which entries matched: 37 is 1 + 4 + 32, so Apple, apricot and a.b.
        if (id == "prices") return range({1.0, 2.0, 4.0, 8.0, 16.0, 32.0});
        return std::nullopt;
    }
};

// Equality and wildcard criteria ignore case, and a dot is literal, so "a.*" finds only a.b.
// Ordering does respect case: ">b" takes banana but not Cherry. COUNTIF with ">=5" also counts the
// text "7", whereas SUMIF with ">4" gives 15 because only numbers are added.
TEST(Tessaval, RangesAndCriteria) {
    RangeEvaluator ce;
    std::vector<Case> cases = {
        {"=SUM(nums)", "16"},
        {"=COUNT(nums)", "3"},
        {"=COUNTA(nums)", "6"},
        {"=COUNTBLANK(nums)", "2"},
        {"=AVERAGE(nums,4)", "5"},
        {"=SUMIF(nums,\">4\")", "15"},
        {"=SUMIF(nums,5)", "5"},
        {"=SUMIF(nums,\"<>5\")", "11"},
        {"=SUMIF(fruit,\"a*\",prices)", "37"},
        {"=SUMIF(fruit,\"*AN*\",prices)", "2"},
        {"=SUMIF(fruit,\"a.*\",prices)", "32"},
        {"=SUMIF(fruit,\"cherry\",prices)", "8"},
        {"=SUMIF(fruit,\"=banana\",prices)", "2"},
        {"=SUMIF(fruit,3,prices)", "16"},
        {"=SUMIF(fruit,1,5)", "error: SUMIF needs a range."},
        {"=SUMIF(fruit,\"=a.b\",prices)", "32"},
        {"=SUMIF(fruit,\">b\",prices)", "2"},
        {"=SUMIF(fruit,\"=\"\"\",prices)", "0"},
        {"=SUMIF(nums,\"<=x\")", "16"},
        {"=COUNTIF(nums,\">=5\")", "3"},
        {"=COUNTIF(prices,\"<3\")", "2"},
        {"=nums+1", "error: A range cannot be used as a single value."},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalText(ce, c.formula), c.expected) << c.formula;
}

TEST(Tessaval, DataContextBinding) {
    Tessaval::Tessaval ce;
    // Without a data context, the same formula fails on its first name.
    EXPECT_EQ(EvalText(ce, "=player.name"), "error: Unexpected identifier");
    ce.SetDataContext(std::make_shared<Engine::Json>(Engine::Json::parse(
        R"({"player":{"name":"Ann","scores":[3,4],"flags":{"brave":true}}})")));
    EXPECT_EQ(EvalText(ce, "=player.name"), "Ann");
    // Indexes into the context start at 0, unlike text positions: scores(1) is 4, and scores(2) is
    // already out of range.
    EXPECT_EQ(EvalText(ce, "=player.scores(1)*2"), "8");
    // A JSON array acts as a range, so SUM adds 3 and 4.
    EXPECT_EQ(EvalText(ce, "=SUM(player.scores)"), "7");
    EXPECT_EQ(EvalText(ce, "=player.flags(\"brave\")"), "True");
    EXPECT_EQ(EvalText(ce, "=player.scores(2)"), "error: Index out of range.");
    EXPECT_EQ(EvalText(ce, "=player.age"), "error: Member not found: age");
    EXPECT_EQ(EvalText(ce, "=player.\"x\""), "error: Identifier expected");
    EXPECT_EQ(EvalText(ce, "=player.1"), "error: Syntax error.");
}

}  // namespace
