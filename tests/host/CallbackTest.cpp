// host::Callback: calls what it holds, owns one copy of it (copies are independent,
// moves leave the source empty, every copy is destroyed once), and an empty one does
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/Callback.h"

namespace {

// Counts the live copies of the callable through a shared counter.
struct Counted {
    std::shared_ptr<int> live;
    int* calls;
    explicit Counted(std::shared_ptr<int> l, int* c) : live(std::move(l)), calls(c) { ++*live; }
    Counted(const Counted& o) : live(o.live), calls(o.calls) { ++*live; }
    ~Counted() { --*live; }
    int operator()(int x) const { return ++*calls, x * 2; }
};

TEST(Callback, CallsCopiesMovesAndDestroysWhatItHolds) {
    auto live = std::make_shared<int>(0);
    int calls = 0;
    {
        host::Callback<int(int)> a = Counted(live, &calls);
        EXPECT_EQ(*live, 1);
        EXPECT_EQ(a(21), 42);
        host::Callback<int(int)> b = a; // an independent copy
        EXPECT_EQ(*live, 2);
        host::Callback<int(int)> c = std::move(a);
        EXPECT_EQ(*live, 2);
        EXPECT_FALSE(a);
        EXPECT_EQ(a(5), 0); // empty: R's default
        EXPECT_EQ(b(1) + c(2), 6);
        EXPECT_EQ(calls, 3);
        b = c; // the old callable of b goes
        EXPECT_EQ(*live, 2);
        c = nullptr;
        EXPECT_EQ(*live, 1);
        const auto& same = b;
        b = same; // to itself: kept
        EXPECT_EQ(b(4), 8);
    }
    EXPECT_EQ(*live, 0);
}

TEST(Callback, AnEmptyOneDoesNothingAndArgumentsPassThrough) {
    host::Callback<void()> none;
    EXPECT_FALSE(none);
    none(); // nothing happens
    std::string seen;
    host::Callback<void(const std::string&)> sink = [&](const std::string& s) { seen += s; };
    sink("lap ");
    sink("done");
    EXPECT_EQ(seen, "lap done");
    auto owned = std::make_unique<int>(7);
    host::Callback<int(std::unique_ptr<int>)> take = [](std::unique_ptr<int> p) { return *p; };
    EXPECT_EQ(take(std::move(owned)), 7);
}

} // namespace
