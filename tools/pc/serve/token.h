// The access tokens of pc serve: random, compared in constant time.
#pragma once

#include <string>
#include <string_view>

namespace pc_serve {

// 32 hex digits (128 bits) from the operating system's random source; empty
// when it gives none.
std::string RandomToken();

// Whether `given` is `token`, in a time that tells nothing of how much of
// it matched.
bool SameToken(std::string_view given, std::string_view token);

}  // namespace pc_serve
