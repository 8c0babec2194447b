#pragma once

#include <cstdint>

// A six-digit number for a new user password, drawn from the operating system's secure random
// generator: every call gives a fresh value, uniform over 100000 to 984708.
int32_t RandomNumber();

inline constexpr int32_t kRandomNumberMin = 100000;
inline constexpr int32_t kRandomNumberMax = 984708;
