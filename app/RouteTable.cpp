#include "RouteTable.hpp"

#include "core/RouteStandIn.hpp"
#include "core/Routes.hpp"

void fillRouteTable()
{
    // Screens not built yet show where the game would go.
    for (int i = 0; i < Routes::kCount; ++i) {
        const Route r = Routes::at(i);
        Routes::set(r, [r] { return RouteStandIn::scene(r); });
    }
}
