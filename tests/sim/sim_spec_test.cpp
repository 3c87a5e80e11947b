/*
 * Checks that ParseSimSpec turns a named spec and an explicit id with a six-digit date into fixed
 * model fields, and that it rejects an unknown name (naming it in the error), a four-digit date
 * and an incomplete id.
 */
#include <gtest/gtest.h>

#include "sim/sim_spec.h"

using namespace korvel::sim;

TEST(SimSpec, NamesIdsAndDates) {
    auto s = ParseSimSpec("R12");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->model, 'G');
    EXPECT_EQ(s->variant, 'B');
    EXPECT_EQ(s->firmwareDate, 201007);
    s = ParseSimSpec("id:6AB@190910");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->subModel, '6');
    EXPECT_EQ(s->model, 'A');
    EXPECT_EQ(s->firmwareDate, 190910);
    std::string error;
    EXPECT_FALSE(ParseSimSpec("R99", &error));
    EXPECT_NE(error.find("R99"), std::string::npos);
    EXPECT_FALSE(ParseSimSpec("R12@2010", &error));
    EXPECT_FALSE(ParseSimSpec("id:6A", &error));
}
