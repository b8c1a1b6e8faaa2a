#pragma once

#include "engine/action/ActionInterval.hpp"
#include "engine/base/RefPtr.hpp"

#include <initializer_list>
#include <vector>

namespace eng {

// Runs its actions one after the other. Time left over when one ends in a
// frame goes to the next one in the same frame, so a step ends exactly at the
// sum of the durations before it. Each action takes its start values when it
// is reached.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void advanceTo(double elapsed) override;

private:
    std::vector<RefPtr<ActionInterval>> actions_;
    std::vector<double> ends_; // end time of each action from the start
    double total_ = 0.0;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace eng
