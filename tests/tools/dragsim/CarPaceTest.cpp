// Every model's pace through the model itself, against the road tests its row portrays:
// each stock car at its quickest constant shift point over the quarter mile. The tiers
// stay in order, each tier within 6 % of its own quickest car, the cars of a tier in
// their real order, and each car within 10 % of its published time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "Models.h"
#include "Table.h"

namespace {

struct Pace {
    const dragsim::Model* model;
    double best; ///< s, stock, quickest constant shift point
};

// Measured once for all the checks: each model is about a hundred runs.
const std::vector<Pace>& paces() {
    static const std::vector<Pace> all = [] {
        std::vector<Pace> out;
        for (const dragsim::Model& m : dragsim::models())
            out.push_back({&m, dragsim::measure(m, 0.02).bestQuarter});
        return out;
    }();
    return all;
}

std::map<int, std::vector<Pace>> byTier() {
    std::map<int, std::vector<Pace>> tiers;
    for (const Pace& p : paces()) tiers[p.model->tier].push_back(p);
    return tiers;
}

TEST(CarPace, EveryModelIsWithinTenPerCentOfItsRoadTest) {
    for (const Pace& p : paces()) {
        if (!p.model->publishedQuarter) continue;
        SCOPED_TRACE(p.model->displayName);
        EXPECT_NEAR(p.best, *p.model->publishedQuarter, 0.10 * *p.model->publishedQuarter);
    }
}

TEST(CarPace, TiersStayInOrderAndCloseWithin) {
    const auto tiers = byTier();
    for (const auto& [tier, cars] : tiers) {
        auto [quick, slow] = std::minmax_element(
            cars.begin(), cars.end(), [](const Pace& a, const Pace& b) { return a.best < b.best; });
        EXPECT_LE(slow->best, quick->best * 1.06) << "tier " << tier << ": " << slow->model->displayName
                                                  << " against " << quick->model->displayName;
    }
    // Every car of a tier quicker than every car of the tier below.
    for (auto lower = tiers.begin(), upper = std::next(lower); upper != tiers.end(); ++lower, ++upper)
        for (const Pace& up : upper->second)
            for (const Pace& down : lower->second)
                EXPECT_LT(up.best, down.best)
                    << up.model->displayName << " (tier " << upper->first << ") against "
                    << down.model->displayName << " (tier " << lower->first << ")";
}

TEST(CarPace, TheCarsOfATierKeepTheirRealOrder) {
    for (const auto& [tier, cars] : byTier())
        for (const Pace& a : cars)
            for (const Pace& b : cars)
                if (a.model->publishedQuarter && b.model->publishedQuarter &&
                    *a.model->publishedQuarter < *b.model->publishedQuarter) {
                    EXPECT_LT(a.best, b.best)
                        << a.model->displayName << " (road " << *a.model->publishedQuarter << " s) against "
                        << b.model->displayName << " (road " << *b.model->publishedQuarter << " s), tier "
                        << tier;
                }
}

} // namespace
