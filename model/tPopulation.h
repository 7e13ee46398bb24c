// A pair of amounts in millions of people: a is our people (夏族), b the other people (外族).
#pragma once
#include <memory>

struct tPopulation {
    float a = 0.0f;
    float b = 0.0f;

    void clear() { a = 0.0f; b = 0.0f; }
    void plus(const tPopulation& other) { a += other.a; b += other.b; }
    std::shared_ptr<tPopulation> copy() const { return std::make_shared<tPopulation>(*this); }
};
using tPopulationRef = std::shared_ptr<tPopulation>;
