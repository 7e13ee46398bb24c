// Ordered list of shared objects, used for events, routes, famines, targets, lines and buttons.
#pragma once
#include <memory>
#include <vector>

template <class T>
using tList = std::vector<std::shared_ptr<T>>;
