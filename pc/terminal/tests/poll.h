// Waiting for what a real terminal shows: checked every few milliseconds
// until it holds or the time is up.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace pc::terminal {

inline bool Poll(const std::function<bool()>& done, double seconds = 15) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

}  // namespace pc::terminal
