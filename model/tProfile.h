// One people's behaviour per time step: aggression toward the other people, mortality, migration speed.
#pragma once
#include <memory>

struct tProfile {
    float aggression = 0.0f;
    float mortality = 0.0f;
    float migration = 0.0f;
};
using tProfileRef = std::shared_ptr<tProfile>;
