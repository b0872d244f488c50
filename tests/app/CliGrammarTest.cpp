// The pure parts of vellomir-cli: the command line's grammar, the values it takes, the button
// functions and key combinations, and the JSON it writes (read back by a JSON reader).

#include <gtest/gtest.h>

#include "MiniJson.h"
#include "app/CliArguments.h"
#include "app/CliFunctions.h"
#include "app/CliJson.h"
#include "app/CliValues.h"

namespace vellomir::test {
namespace {

// Lets each test pass a braced list of words as the command line.
CliParse Parse(std::vector<std::string> args) {
    return ParseCliArguments(args);
}

TEST(CliGrammarTest, OptionsStandAnywhereAndVerbOptionsTakeValues) {
    const CliParse parse =
        Parse({"--device", "drift", "light", "breathing", "--color=red", "--json", "--speed", "3"});
    ASSERT_TRUE(parse.outcome.ok()) << parse.outcome.message;
    const CliArguments& a = parse.arguments;
    EXPECT_EQ(a.verb, "light");
    EXPECT_EQ(a.operands, std::vector<std::string>{"breathing"});
    EXPECT_EQ(a.device, "drift");
    EXPECT_TRUE(a.json);
    EXPECT_EQ(a.Option("colour"), "red");  // the American spelling is the same option
    EXPECT_EQ(a.Option("speed"), "3");
    // An option that was not given reads back as nullopt, not as an empty string.
    EXPECT_EQ(a.Option("brightness"), std::nullopt);

    // Short forms, aliases, "--" and negative numbers as operands.
    EXPECT_EQ(Parse({"-d", "2", "show"}).arguments.device, "2");
    EXPECT_TRUE(Parse({"-V"}).arguments.version);
    EXPECT_TRUE(Parse({"rate", "-h"}).arguments.help);
    EXPECT_EQ(Parse({"--list"}).arguments.verb, "models");
    EXPECT_EQ(Parse({"--watch"}).arguments.verb, "watch");
    EXPECT_EQ(Parse({"dpi", "2", "-800"}).arguments.operands, (std::vector<std::string>{"2", "-800"}));
    EXPECT_EQ(Parse({"import-profile", "--", "--odd-name.xml"}).arguments.operands,
              std::vector<std::string>{"--odd-name.xml"});
}

TEST(CliGrammarTest, WhatCannotBeUnderstoodIsAUsageErrorNamingIt) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"show", "--device"}, "option \"--device\" needs a value"},
        {{"--json=yes"}, "option \"--json\" takes no value"},
        {{"--list", "show"}, "cannot be combined with the verb"},
        {{"show", "--watch"}, "cannot be combined with the verb"},
    };
    for (const auto& row : cases) {
        const CliParse parse = Parse(row.args);
        // Each row must fail with the usage exit code and with a message that quotes the offending
        // word or states the conflict.
        EXPECT_EQ(parse.outcome.code, kExitUsage) << row.args[0];
        EXPECT_NE(parse.outcome.message.find(row.says), std::string::npos) << parse.outcome.message;
    }
}

TEST(CliGrammarTest, ValuesInTheirWrittenForms) {
    EXPECT_EQ(ParseWholeNumber("1600"), 1600);
    EXPECT_EQ(ParseWholeNumber("-5"), -5);
    // Refused: an empty string, trailing letters, a fraction, a leading space, and a number too
    // large for the result.
    for (const char* bad : {"", "16x", "1.5", " 7", "99999999999"})
        EXPECT_EQ(ParseWholeNumber(bad), std::nullopt) << bad;

    EXPECT_EQ(ParseSwitch("On"), true);
    EXPECT_EQ(ParseSwitch("no"), false);
    EXPECT_EQ(ParseSwitch("maybe"), std::nullopt);

    // Colours are stored with red in the low byte.
    EXPECT_EQ(ParseColour("#102030"), 0x302010);
    EXPECT_EQ(ParseColour("102030"), 0x302010);
    EXPECT_EQ(ParseColour("0xFF0000"), 0x0000FF);
    // By the same order, blue fills the high byte: 0xFF0000.
    EXPECT_EQ(ParseColour("Blue"), 0xFF0000);
    // Exactly six hex digits are needed; five or seven fail.
    EXPECT_EQ(ParseColour("#12345"), std::nullopt);
    EXPECT_EQ(ParseColour("#1234567"), std::nullopt);
    EXPECT_EQ(FormatColour(0x302010), "#102030");

    EXPECT_EQ(ParseHertz("500"), 500);
    EXPECT_EQ(ParseHertz("1000Hz"), 1000);
    EXPECT_EQ(ParseHertz("8000 hz"), 8000);
    // The rate code 0x40 reads as 8000 Hz, while 3 is no known code.
    EXPECT_EQ(HertzOfCode(0x40), 8000);
    EXPECT_EQ(HertzOfCode(3), std::nullopt);

    EXPECT_EQ(ParseSeconds("30s"), 30);
    EXPECT_EQ(ParseSeconds("30"), 30);
    // A minute suffix multiplies by 60: "5min" is 300 seconds and "10 m" is 600.
    EXPECT_EQ(ParseSeconds("5min"), 300);
    EXPECT_EQ(ParseSeconds("10 m"), 600);
    EXPECT_EQ(ParseSeconds("soon"), std::nullopt);
    // Formatting shows 600 seconds as minutes but keeps 90 in seconds.
    EXPECT_EQ(FormatSeconds(600), "10 min");
    EXPECT_EQ(FormatSeconds(90), "90 s");

    EXPECT_EQ(ParseLiftOff("2.0mm"), 2);
    EXPECT_EQ(ParseLiftOff("1"), 1);
    // Only whole millimetres pass: "2.0mm" is 2, but 1.5 is refused.
    EXPECT_EQ(ParseLiftOff("1.5"), std::nullopt);

    // Effects are found by a written name such as "Rainbow wave", or by mode number, where 0 is
    // "off".
    EXPECT_EQ(FindLightEffect("Rainbow wave")->mode, 5);
    EXPECT_EQ(FindLightEffect(0)->name, "off");
    EXPECT_EQ(FindSensorOption("angle_snapping"), 2);
    // An unknown sensor option gives -1 rather than an empty result.
    EXPECT_EQ(FindSensorOption("turbo"), -1);
}

// Language texts as "T<number>", so a description shows which text it was made of.
std::string TestText(int id) {
    return "T" + std::to_string(id);
}

FunctionParse Function(std::vector<std::string> words) {
    return ParseFunction(words, TestText);
}

// Modifiers set the bits Ctrl 0x01, Shift 0x02, Alt 0x04 and Win 0x08. The key becomes its USB HID
// keyboard usage number, such as 4 for A and 61 for F4.
TEST(CliGrammarTest, KeyCombinationsBecomeTheKeyPanelsBinding) {
    const struct {
        const char* text;
        int usage;
        int modifiers;
        const char* desc;
    } cases[] = {
        {"ctrl+shift+a", 4, 0x03, "Shift+ Ctrl + A"},
        {"alt+f4", 61, 0x04, "Alt + F4"},
        {"win+d", 7, 0x08, "Win + D"},
        {"Page Up", 75, 0, "Page Up"},
        {"kp-enter", 88, 0, "Num Enter"},
        {"alt+print-screen", 70, 0x04, "Alt + Print Screen"},
        {"kp-9", 97, 0, "Num 9"},
        {"ctrl+minus", 45, 0x01, "Ctrl + -"},
        {"shift", 0, 0x02, "Shift"},
        {"ctrl+alt+win+shift+0", 39, 0x0F, "Shift+ Ctrl+ Win+ Alt + 0"},
    };
    // As each row shows, the description lists modifiers in the order Shift, Ctrl, Win, Alt,
    // whatever order they were typed in. So "ctrl+shift+a" becomes "Shift+ Ctrl + A", all four
    // together give 0x0F, and a lone "shift" has usage 0 with only its bit set.
    for (const auto& row : cases) {
        const FunctionParse parse = Function({"key", row.text});
        ASSERT_TRUE(parse.ok) << row.text << ": " << parse.error;
        const KeyBinding& binding = parse.choice.binding;
        EXPECT_EQ(binding.macro_type, static_cast<int>(BindingType::kKeyboard)) << row.text;
        EXPECT_EQ(binding.macro_value, row.usage) << row.text;
        EXPECT_EQ(binding.macro_value2, row.modifiers) << row.text;
        EXPECT_EQ(binding.macro_desc, row.desc) << row.text;
    }
    // A trailing plus, two plain keys, an unknown modifier and an empty string are all refused,
    // and each must leave an error text.
    for (const char* bad : {"ctrl+", "a+b", "ctrl+hyper", ""}) {
        KeyCombination combination;
        std::string error;
        EXPECT_FALSE(ParseKeyCombination(bad, combination, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(CliGrammarTest, FunctionsBecomeTheBindingsTheKeyPageStores) {
    const FunctionParse media = Function({"play-pause"});
    ASSERT_TRUE(media.ok);
    EXPECT_EQ(media.choice.binding.macro_type, static_cast<int>(BindingType::kMedia));
    EXPECT_EQ(media.choice.binding.macro_value, media_function::kPlayPause);
    // Media functions take their description from a language text, while "dpi-up" carries the
    // fixed text "DPI +".
    EXPECT_EQ(media.choice.binding.macro_desc, "T121");  // the selector item's text
    EXPECT_EQ(Function({"dpi-up"}).choice.binding.macro_desc, "DPI +");

    const FunctionParse fire = Function({"fire", "255", "0"});
    ASSERT_TRUE(fire.ok);
    EXPECT_EQ(fire.choice.binding.macro_value, 255);
    EXPECT_EQ(fire.choice.binding.macro_value2, 0);
    EXPECT_EQ(fire.choice.binding.macro_desc, "T182");
    // Fire's first number passes at 255 but is out of range at 256 and at 4, so it has a lower
    // bound above 4 as well as its cap of 255.
    EXPECT_TRUE(Function({"fire", "256", "0"}).outOfRange);
    EXPECT_TRUE(Function({"fire", "4", "0"}).outOfRange);
    EXPECT_EQ(Function({"disable"}).choice.binding.macro_desc, "T139");
    // An extra word is a plain parse failure, not an out-of-range value.
    EXPECT_FALSE(Function({"left", "twice"}).ok);
    // Default and macro are separate kinds of choice, and a macro choice keeps the macro's name as
    // it was given.
    EXPECT_EQ(Function({"default"}).choice.kind, FunctionChoice::Kind::kDefault);
    EXPECT_EQ(Function({"macro", "Custom 1"}).choice.macro, "Custom 1");
    // Every fixed function's name reads back from its group and value.
    for (std::string_view name : FixedFunctionNames()) {
        const FunctionParse parse = Function({std::string(name)});
        ASSERT_TRUE(parse.ok) << name;
        // Parsing each fixed name and then naming the resulting type and value must give the same
        // word back, so the two tables agree.
        EXPECT_EQ(FunctionCommandName(parse.choice.binding.macro_type, parse.choice.binding.macro_value),
                  name);
        EXPECT_FALSE(parse.choice.binding.macro_desc.empty()) << name;
    }
}

TEST(CliGrammarTest, JsonWrittenIsJsonReadBack) {
    JsonWriter json;
    json.BeginObject();
    json.Field("text", std::string("quote \" backslash \\ tab \t line\n bell \x07 中文"));
    // A byte that is not UTF-8 is written as the code point of the same value: 0xFF becomes
    // U+00FF, which reads back as C3 BF.
    json.Field("bytes", std::string("\xff\xfe"));  // not UTF-8
    json.Field("number", -12).Field("yes", true).Key("none").Null();
    json.Key("empty").BeginArray().EndArray();
    json.Key("list").BeginArray().Int(1).BeginObject().Field("a", "b").EndObject().EndArray();
    json.EndObject();
    ASSERT_EQ(json.Text().back(), '\n');
    const auto read = JsonValue::Parse(json.Text());
    ASSERT_TRUE(read) << json.Text();
    EXPECT_EQ((*read)["text"].AsString(), "quote \" backslash \\ tab \t line\n bell \x07 中文");
    EXPECT_EQ((*read)["bytes"].AsString(), "\xc3\xbf\xc3\xbe");  // each byte as its code point
    EXPECT_EQ((*read)["number"].AsInt(), -12);
    EXPECT_TRUE((*read)["yes"].AsBool());
    EXPECT_TRUE((*read)["none"].IsNull());
    EXPECT_EQ((*read)["empty"].Size(), 0u);
    EXPECT_EQ((*read)["list"][1]["a"].AsString(), "b");
    // The test reader refuses text after the value and a key given twice, so the writer's output
    // has passed a strict check.
    EXPECT_FALSE(JsonValue::Parse("{\"a\": 1} trailing"));
    EXPECT_FALSE(JsonValue::Parse("{\"a\": 1, \"a\": 2}"));
}

}  // namespace
}  // namespace vellomir::test
