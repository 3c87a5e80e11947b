// A key named twice in one JSON object is found with its path; the same key in different
// objects, or spelled with escapes, is told apart as the parser reads it.

#include <gtest/gtest.h>

#include "host/json_duplicate_keys.h"

using namespace korvel;

TEST(JsonDuplicateKeys, TheFirstKeyNamedTwiceInOneObjectIsFoundWithItsPath) {
    const struct {
        const char* json;
        const char* twice;  // "" when every object names each key once
    } cases[] = {
        {R"({"a": 1, "b": 2})", ""},
        {R"({"a": 1, "a": 2})", "a"},
        {R"({"a": 1, "\u0061": 2})", "a"},
        {R"({"a\"b": 1, "a\"b": 2})", "a\"b"},
        {R"({"o": {"x": 1}, "p": {"x": 1}})", ""},
        {R"({"outputs": {"2": {"level": 9, "level": 10}}})", "outputs.2.level"},
        {R"({"l": [{"k": 1}, {"k": 1, "k": 2}]})", "l[1].k"},
        {R"({"l": [1, "a,b", {"s": "{\"k\": 1}"}], "s": 1})", ""},
        {R"({"x": {"y": [1, 2]}, "x": 3})", "x"},
        {R"([{"k": 1}, {"k": 2}])", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstDuplicateKey(c.json).toStdString(), c.twice) << c.json;
}
