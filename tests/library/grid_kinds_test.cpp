// The grids that pass between the stages are of four kinds, and a grid of one
// kind handed where another is meant does not compile. These checks are made
// by the compiler; the test below only marks that they held.
#include <gtest/gtest.h>

#include <type_traits>

#include "board.h"
#include "kolbeck.h"
#include "plan.h"
#include "route.h"
#include "tavrin.h"

namespace planner {
namespace {

// No kind becomes another, and a plain Grid becomes none of them unasked.
static_assert(!std::is_convertible_v<const CoverGrid&, const RouteGrid&>);
static_assert(!std::is_convertible_v<const RouteGrid&, const CoverGrid&>);
static_assert(!std::is_convertible_v<const MarkedGrid&, const CoverGrid&>);
static_assert(!std::is_convertible_v<const InitialGrid&, const MarkedGrid&>);
static_assert(!std::is_convertible_v<const Grid&, const MarkedGrid&>);
static_assert(!std::is_convertible_v<const MarkedGrid&, const Grid&>);

// Stage three's input takes the three grids in the file's order only.
template <typename A, typename B, typename C>
concept makes_grids = requires(A a, B b, C c) { stage3::Grids{a, b, c}; };
static_assert(makes_grids<MarkedGrid, CoverGrid, RouteGrid>);
static_assert(!makes_grids<MarkedGrid, RouteGrid, CoverGrid>);
static_assert(!makes_grids<CoverGrid, MarkedGrid, RouteGrid>);

// Stage two searches inside the cover grid and paints into the route grid.
template <typename Region, typename Painted>
concept paints_routes = requires(const Region& region, Painted& painted) {
    stage2::paint_shortest_route(region, 1, stage2::lu{}, Cell{}, painted);
};
static_assert(paints_routes<CoverGrid, RouteGrid>);
static_assert(!paints_routes<RouteGrid, CoverGrid>);
static_assert(!paints_routes<MarkedGrid, RouteGrid>);

// Stage two's input is stage one's two grids, in the file's order.
template <typename A, typename B>
concept makes_connections = requires(A a, B b) { stage2::Connections{a, b}; };
static_assert(makes_connections<MarkedGrid, CoverGrid>);
static_assert(!makes_connections<CoverGrid, MarkedGrid>);

// Every pair value's two endpoints are read off the marked grid.
static_assert(std::is_invocable_v<decltype(&stage2::find_endpoints), const MarkedGrid&>);
static_assert(!std::is_invocable_v<decltype(&stage2::find_endpoints), const CoverGrid&>);

TEST(GridKinds, AGridOfOneKindIsRefusedWhereAnotherIsMeant) {
    // Every check above is the compiler's; that this file compiled is the result.
    SUCCEED();
}

}  // namespace
}  // namespace planner
