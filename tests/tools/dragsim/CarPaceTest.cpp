// Every model's pace through the model itself, against the road tests its row
// portrays: each stock car at its quickest constant shift point over the
// quarter mile. Each car within 10 % of its published time, the cars of a tier
// in their real order, each tier within 6 % of its own quickest car and every
// car quicker than every car of the tier below. One test, since measuring the
// models (about a hundred runs each) is the cost.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Models.h"
#include "Table.h"

namespace {

struct Pace {
    const dragsim::Model* model;
    double best; ///< s, stock, quickest constant shift point
};

std::map<int, std::vector<Pace>> pacesByTier() {
    std::map<int, std::vector<Pace>> tiers;
    for (const dragsim::Model& m : dragsim::models())
        tiers[m.tier].push_back({&m, dragsim::measure(m, 0.02).bestQuarter});
    return tiers;
}

TEST(CarPace, ModelsKeepTheirRoadTestsRealOrderAndTiers) {
    const auto tiers = pacesByTier();
    for (const auto& [tier, cars] : tiers) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        for (const Pace& a : cars) {
            if (!a.model->publishedQuarter) continue;
            const double road = *a.model->publishedQuarter;
            EXPECT_NEAR(a.best, road, 0.10 * road) << a.model->displayName;
            // Quicker on the road, quicker in the game.
            for (const Pace& b : cars) {
                if (b.model->publishedQuarter && road < *b.model->publishedQuarter) {
                    EXPECT_LT(a.best, b.best)
                        << a.model->displayName << " (road " << road << " s) against " << b.model->displayName
                        << " (road " << *b.model->publishedQuarter << " s)";
                }
            }
        }
        auto [quick, slow] = std::minmax_element(
            cars.begin(), cars.end(), [](const Pace& a, const Pace& b) { return a.best < b.best; });
        EXPECT_LE(slow->best, quick->best * 1.06)
            << slow->model->displayName << " against " << quick->model->displayName;
    }
    // Every car of a tier quicker than every car of the tier below.
    for (auto lower = tiers.begin(), upper = std::next(lower); upper != tiers.end(); ++lower, ++upper)
        for (const Pace& up : upper->second)
            for (const Pace& down : lower->second)
                EXPECT_LT(up.best, down.best)
                    << up.model->displayName << " (tier " << upper->first << ") against "
                    << down.model->displayName << " (tier " << lower->first << ")";
}

} // namespace
