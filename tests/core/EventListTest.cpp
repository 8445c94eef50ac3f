/*
 * Checks the order in which a listener list calls its callbacks, and what happens when listeners
 * are added, removed or invoked again while it runs. Each listener records its number in a local
 * vector or adds to a counter, and the test compares that record after Invoke. The lambdas capture
 * locals by reference, so the lists are invoked only while those locals live.
 */
#include "platform/core/EventList.h"

#include <gtest/gtest.h>

#include <vector>

using platform::EventList;

TEST(EventListTest, InvokesInTheOrderAdded) {
    EventList list;
    std::vector<int> calls;
    // The number is captured by value, since the loop variable is gone by the time Invoke runs.
    for (int i = 1; i <= 3; ++i) list.AddListener([&calls, i] { calls.push_back(i); });
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(list.listenerCount(), 3);
}

TEST(EventListTest, RemovedListenersStopAndOthersKeepTheirOrder) {
    EventList list;
    std::vector<int> calls;
    list.AddListener([&] { calls.push_back(1); });
    const EventList::Handle second = list.AddListener([&] { calls.push_back(2); });
    list.AddListener([&] { calls.push_back(3); });
    list.RemoveListener(second);
    // Removing a handle twice, or one that was never given out, must change nothing.
    list.RemoveListener(second);
    list.RemoveListener(9999);
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(list.listenerCount(), 2);
}

// Listeners added during an invocation run from the next one; enough are added to move the storage.
TEST(EventListTest, AddingDuringAnInvocationRunsFromTheNextOne) {
    EventList list;
    std::vector<int> calls;
    bool added = false;
    list.AddListener([&] {
        calls.push_back(1);
        // Without this flag each invocation would add another 64 listeners.
        if (added) return;
        added = true;
        for (int i = 0; i < 64; ++i) list.AddListener([&calls] { calls.push_back(2); });
    });
    list.AddListener([&] { calls.push_back(3); });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    list.Invoke();
    // 66 is the two original listeners plus the 64 added. This is an ASSERT because the indexing
    // below needs the elements.
    ASSERT_EQ(calls.size(), 66u);
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 3);
    EXPECT_EQ(calls[2], 2);
}

TEST(EventListTest, RemovingDuringAnInvocationTakesEffectAtOnce) {
    struct Case {
        const char* what;
        int removeFrom;  // listener that removes
        int target;      // listener removed; 0 removes all
        std::vector<int> first;
        std::vector<int> second;
    };
    // The two lists are the calls of the first and the second invocation. In the first row
    // listener 1 removes 3, so 2 still runs but 3 is never reached.
    const Case cases[] = {
        {"a later listener is skipped", 1, 3, {1, 2}, {1, 2}},
        {"an earlier listener has already run", 3, 1, {1, 2, 3}, {2, 3}},
        {"a listener removes itself", 2, 2, {1, 2, 3}, {1, 3}},
        {"removing all skips the rest", 1, 0, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventList list;
        std::vector<int> calls;
        // Slot 0 stays unused so that indexes match listener numbers. The array is captured by
        // reference, which lets listener 1 read the handle of listener 3 although that one is
        // added later.
        EventList::Handle handles[4] = {};
        for (int i = 1; i <= 3; ++i) {
            handles[i] = list.AddListener([&, i] {
                calls.push_back(i);
                if (i != c.removeFrom) return;
                if (c.target == 0)
                    list.RemoveAllListeners();
                else
                    list.RemoveListener(handles[c.target]);
            });
        }
        list.Invoke();
        EXPECT_EQ(calls, c.first);
        calls.clear();
        list.Invoke();
        EXPECT_EQ(calls, c.second);
    }
}

// The outer call records 1 and starts the inner one, which records 1 and 2 and then removes the
// second listener. Back in the outer call the second is skipped, and removing it again does
// nothing.
TEST(EventListTest, ANestedInvocationIsSafe) {
    EventList list;
    std::vector<int> calls;
    int depth = 0;
    list.AddListener([&] {
        calls.push_back(1);
        if (depth++ == 0) list.Invoke();
    });
    const EventList::Handle second = list.AddListener([&] { calls.push_back(2); });
    list.AddListener([&] { list.RemoveListener(second); });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(list.listenerCount(), 2);
}

TEST(EventListTest, ACopyKeepsTheLiveListenersOnly) {
    EventList list;
    int calls = 0;
    list.AddListener([&] { ++calls; });
    // The large step makes a removed listener that survived the copy show up as 101 instead of 1.
    const EventList::Handle gone = list.AddListener([&] { calls += 100; });
    list.RemoveListener(gone);
    EventList copy(list);
    list.RemoveAllListeners();
    copy.Invoke();
    list.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(copy.listenerCount(), 1);
}
