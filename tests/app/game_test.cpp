/*
 * Throws values of several types and checks the single line that Game::FailureLine makes of each,
 * with awkward messages held to the limit of 230 given to IsOneSafeLine.
 */
#include <new>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "content/ContentError.h"
#include "support/NastyText.h"

namespace tarnwick {
namespace {

template <class Thrown>
std::string LineFor(Thrown thrown) {
    try {
        throw thrown;
    } catch (...) {
        // The line is made inside the handler, because std::current_exception returns null once no
        // exception is being handled.
        return Game::FailureLine(std::current_exception());
    }
}

TEST(GameFailureLine, AnythingThrownWhileStartingBecomesOneLine) {
    EXPECT_EQ(LineFor(std::bad_alloc()), "out of memory");
    EXPECT_EQ(LineFor(std::length_error("vector::_M_default_append")), "vector::_M_default_append");
    EXPECT_EQ(LineFor(ContentError("a.json: x: is missing")), "a.json: x: is missing");
    EXPECT_EQ(LineFor(42), "an unknown failure");
    for (const NastyText& nasty : NastyTexts()) {
        SCOPED_TRACE(nasty.name);
        EXPECT_TRUE(IsOneSafeLine(LineFor(std::runtime_error(nasty.text)), 230));
    }
}

}  // namespace
}  // namespace tarnwick
