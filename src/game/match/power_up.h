#pragma once

#include <cstdint>

namespace vellomar {

enum class PowerUp : int32_t {
  THROW_BALLS = 0,       // three extra balls thrown up from the paddle
  SPLIT_BALLS = 1,       // every ball in play splits into three
  ACTIVATE_BLOCKER = 2,  // never dropped and has no stock
};

}  // namespace vellomar
