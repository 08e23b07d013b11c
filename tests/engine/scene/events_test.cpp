// Ordered listeners, and adding or removing during a dispatch.
#include <gtest/gtest.h>

#include <vector>

#include "events/event.h"

using eng::Event;

TEST(Events, ListenersRunInOrderWithArguments) {
    Event<int, const std::string&> e;
    std::vector<std::string> got;
    e.AddListener([&](int i, const std::string& s) { got.push_back("a" + std::to_string(i) + s); });
    e.AddListener([&](int i, const std::string& s) { got.push_back("b" + std::to_string(i) + s); });
    e.Invoke(1, "x");
    EXPECT_EQ(got, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Events, AddDuringDispatchRunsNextTime) {
    Event<> e;
    int added = 0;
    // Every dispatch adds one more counter. The first Invoke adds one that waits; the second runs
    // that one and adds another that waits in turn, so the count is 1, not 2.
    e.AddListener([&] { e.AddListener([&] { ++added; }); });
    e.Invoke();
    EXPECT_EQ(added, 0);
    e.Invoke();
    EXPECT_EQ(added, 1);
}

TEST(Events, RemoveDuringDispatchSkipsThoseNotYetRun) {
    Event<> e;
    int second = 0;
    eng::ListenerId id2 = 0;
    // Captures id2 by reference because the id is only known once the next line has run; a copy
    // would still hold 0.
    e.AddListener([&] { e.RemoveListener(id2); });
    id2 = e.AddListener([&] { ++second; });
    e.Invoke();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(e.listenerCount(), 1u);
}

TEST(Events, RemoveByOwner) {
    Event<> e;
    int a = 0, b = 0;
    int ownerA, ownerB;
    e.AddListener(&ownerA, [&] { ++a; });
    e.AddListener(&ownerB, [&] { ++b; });
    e.AddListener(&ownerA, [&] { ++a; });
    // The address serves only as a key, so one call drops both of ownerA's listeners, the first
    // and the third.
    e.RemoveListener(static_cast<const void*>(&ownerA));
    e.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}
