/*
 * Checks the callback list behind the change notifications: Add returns a token, Remove takes it,
 * and Raise passes one value by reference through the callbacks in the order they were added. The
 * fixture notes what named callbacks heard, so order and content are compared together. The last
 * two tests change the list from inside a callback.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "data/OnValueChanging.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OnValueChangingTest : public ::testing::Test {
protected:
    using Notification = OnValueChanging<std::string>;

    Notification::Token AddNamed(const std::string& name) {
        // The name is captured by value because the callback outlives the argument it came from.
        return notification.Add(
            [this, name](std::string& value) { heard.push_back(name + ":" + value); });
    }

    Notification notification;
    std::vector<std::string> heard;
    std::string value = "v";
};

TEST_F(OnValueChangingTest, StartsWithOneCallbackThatDoesNothing) {
    // A new notification already holds one placeholder, so the counts in these tests are one
    // higher than the callbacks added.
    EXPECT_EQ(notification.Count(), 1u);
    notification.Raise(value);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(value, "v");
}

TEST_F(OnValueChangingTest, CallbacksRunInOrderAndShareTheValue) {
    notification.Add([](std::string& v) { v += "+"; });
    AddNamed("a");
    AddNamed("b");
    notification.Raise(value);
    EXPECT_THAT(heard, ElementsAre("a:v+", "b:v+"));
    EXPECT_EQ(value, "v+");
}

TEST_F(OnValueChangingTest, RemoveTakesOutOnlyThatCallback) {
    auto a = AddNamed("a");
    AddNamed("b");
    notification.Remove(a);
    // Removing a token twice, or one that was never given out, changes nothing.
    notification.Remove(a);
    notification.Remove(12345);
    notification.Raise(value);
    EXPECT_THAT(heard, ElementsAre("b:v"));
    EXPECT_EQ(notification.Count(), 2u);
}

TEST_F(OnValueChangingTest, CallbackAddedDuringARaiseWaitsForTheNext) {
    notification.Add([this](std::string&) {
        // The check for an empty record makes this add its callback on the first raise only.
        if (heard.empty()) AddNamed("late");
        heard.push_back("adder");
    });
    notification.Raise(value);
    EXPECT_THAT(heard, ElementsAre("adder"));
    notification.Raise(value);
    EXPECT_THAT(heard, ElementsAre("adder", "adder", "late:v"));
}

TEST_F(OnValueChangingTest, CallbackRemovedDuringARaiseStillHearsThatRaise) {
    // Both tokens are captured by reference, since they receive their values after the callback is
    // built.
    Notification::Token later = 0;
    Notification::Token self = 0;
    self = notification.Add([&](std::string&) {
        heard.push_back("remover");
        // The callback goes on using its captures after removing itself, so Raise has to keep it
        // alive until it returns.
        notification.Remove(self);
        notification.Remove(later);
    });
    later = AddNamed("later");
    notification.Raise(value);
    // The raise works through the callbacks present when it began, so the removed one is still
    // called once. The second raise adds nothing.
    EXPECT_THAT(heard, ElementsAre("remover", "later:v"));
    notification.Raise(value);
    EXPECT_THAT(heard, ElementsAre("remover", "later:v"));
    EXPECT_EQ(notification.Count(), 1u);
}

}  // namespace
}  // namespace tarnwick
