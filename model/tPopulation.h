// A pair of amounts in millions of people: a is our people (夏族), b the other people (外族).
#pragma once
#include <memory>

struct tPopulation {
    float a = 0.0f;
    float b = 0.0f;

    void plus(const tPopulation& other) { a += other.a; b += other.b; }
};
using tPopulationRef = std::shared_ptr<tPopulation>;
