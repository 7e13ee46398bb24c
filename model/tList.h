// Ordered list of shared objects, used for events, routes, famines, targets, lines and buttons.
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

template <class T>
using tList = std::vector<std::shared_ptr<T>>;

// Removes the first entry holding that very object; returns whether one was found.
template <class T>
bool listRemove(tList<T>& list, const std::shared_ptr<T>& object) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
