// The element nesting a handler keeps while it reads a part.
#pragma once

#include <vector>

namespace sheetgen::xlsx {

// One state per open element; top() is State{} (the handler's "outside") when none is open.
template <class State>
class ElementStack {
 public:
  State top() const { return states_.empty() ? State{} : states_.back(); }
  void push(State state) { states_.push_back(state); }
  State pop() {
    State state = top();
    if (!states_.empty()) states_.pop_back();
    return state;
  }

 private:
  std::vector<State> states_;
};

}  // namespace sheetgen::xlsx
