// A random source that hands out a fixed list of numbers, checking the
// range asked for each.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "savers/saver_random.h"

namespace savers::testing {

struct Draw {
  int n;      // the range asked for
  int value;  // what Random(n) gives
};

class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<Draw> draws) : draws_(std::move(draws)) {}
  int Random(int n) override {
    if (next_ >= draws_.size()) {
      ADD_FAILURE() << "more draws than scripted";
      return 0;
    }
    const Draw d = draws_[next_++];
    EXPECT_EQ(n, d.n) << "draw " << next_;
    return d.value;
  }
  bool AllUsed() const { return next_ == draws_.size(); }

 private:
  std::vector<Draw> draws_;
  std::size_t next_ = 0;
};

}  // namespace savers::testing
