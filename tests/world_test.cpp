/*
 * Holds one empty test, which passes whenever the program runs it.
 */
#include <gtest/gtest.h>
TEST(World, Placeholder) {}
