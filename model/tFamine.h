// A famine in one city over a stretch of the time line; active when start <= t <= stop.
#pragma once
#include <memory>

struct tFamine {
    float start = 0.0f;
    float stop = 0.0f;
    float rate = 0.0f;
    int cityId = 0;
};
using tFamineRef = std::shared_ptr<tFamine>;
