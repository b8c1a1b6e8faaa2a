/*
 * Declares a composite that keeps its parts in one list, filled at initialisation, and gives them
 * all the same elapsed time.
 */
#pragma once

#include "engine/action/ActionInterval.hpp"
#include "engine/base/RefPtr.hpp"

#include <vector>

namespace eng {

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // Needs at least one action; a list that may be empty goes through the vector form.
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void advanceTo(double elapsed) override;

private:
    // Holds a reference to each part.
    std::vector<RefPtr<ActionInterval>> actions_;
};

} // namespace eng
