/*
 * Feeds marked-up strings to ParseMarkup and compares the complete list of coloured runs it
 * returns. An opening tag in either form pushes a colour, a closing tag of either form pops it,
 * and whatever is not an exact tag stays in the text. StripMarkup is held to the same reading of
 * tags, with the colours dropped.
 */
#include <gtest/gtest.h>

#include "engine/media/markup.h"

namespace bx {
namespace {

const Color W = Color::White();
const Color Red = Color::Rgba8(0xAE, 0x19, 0x19, 0xFF);
const Color Grey = Color::Rgba8(0x32, 0x32, 0x32, 0xFF);
const Color HalfBlue = Color::Rgba8(0, 0, 0xFF, 0x80);

struct Case {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

TEST(Markup, ParsesBothFormsAndKeepsMalformedTagsAsText) {
    // A colour takes six or eight hex digits, so four or seven leave the tag as text. In the case
    // without a hash the opening tag stays literal while its closing tag still vanishes, as a pop
    // with nothing pushed.
    const Case cases[] = {
        {"plain", "Играть 123", {{"Играть 123", W}}},
        {"empty", "", {}},
        {"bracket form of the video counter", "[AE1919FF]3[-][323232FF]/5[-]", {{"3", Red}, {"/5", Grey}}},
        {"angle form of the video counter", "<color=#AE1919FF>2</color><color=#323232FF>/10</color>",
         {{"2", Red}, {"/10", Grey}}},
        {"six digits mean opaque", "a[AE1919]b[-]c", {{"a", W}, {"b", Red}, {"c", W}}},
        {"six digits, angle form", "<color=#323232>x</color>", {{"x", Grey}}},
        {"alpha kept", "[0000FF80]x", {{"x", HalfBlue}}},
        {"nesting pops to the outer colour", "[AE1919FF]a[323232FF]b[-]c[-]d", {{"a", Red}, {"b", Grey}, {"c", Red}, {"d", W}}},
        {"forms mixed", "[AE1919FF]a<color=#323232FF>b</color>c[-]", {{"a", Red}, {"b", Grey}, {"c", Red}}},
        {"unclosed colour runs to the end", "x[AE1919FF]yz", {{"x", W}, {"yz", Red}}},
        {"pop with nothing pushed is dropped", "a[-]b</color>c", {{"abc", W}}},
        {"same colour runs merge", "[AE1919FF]a[-][AE1919FF]b[-]", {{"ab", Red}}},
        {"bad hex stays literal", "[GG1919FF]x", {{"[GG1919FF]x", W}}},
        {"wrong length stays literal", "[AE19]x[AE1919F]y", {{"[AE19]x[AE1919F]y", W}}},
        {"unterminated bracket stays literal", "a[AE1919FF", {{"a[AE1919FF", W}}},
        {"bare brackets stay literal", "[1] [x] [] <b>", {{"[1] [x] [] <b>", W}}},
        {"colour tag without hash stays literal", "<color=AE1919FF>x</color>", {{"<color=AE1919FF>x", W}}},
        {"unterminated angle tag stays literal", "<color=#AE1919FF x", {{"<color=#AE1919FF x", W}}},
        {"newlines stay in runs", "[AE1919FF]a\nb[-]", {{"a\nb", Red}}},
        {"multi-byte text between tags", "[AE1919FF]得分[-]: 5", {{"得分", Red}, {": 5", W}}},
    };
    // Whole lists are compared, so neighbours of equal colour must come back as one run: abc, not
    // three pieces.
    for (const Case& c : cases) EXPECT_EQ(ParseMarkup(c.text), c.runs) << c.name;
}

TEST(Markup, BaseColourAndStripping) {
    Color base = Color::Rgba8(1, 2, 3, 4);
    // The base colour stands in for white at the bottom of the stack, and the pop returns to it.
    EXPECT_EQ(ParseMarkup("a[AE1919FF]b[-]c", base), (std::vector<TextRun>{{"a", base}, {"b", Red}, {"c", base}}));
    // The letters of bad are all hex digits, but three are no valid length, so the bracket stays.
    EXPECT_EQ(StripMarkup("[AE1919FF]3[-][323232FF]/5[-] <color=#AE1919FF>x</color>[bad]"), "3/5 x[bad]");
}

}  // namespace
}  // namespace bx
