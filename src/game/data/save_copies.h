#pragma once

#include <string>
#include <string_view>

#include "platform/storage/key_value_store.h"

namespace vellomar {

struct KeptCopy {
  std::string key;    // where the value is kept; empty when it could not be kept
  std::string error;  // why not
  bool alreadyKept = false;
};

// Keeps `value` under `baseKey`, or "<baseKey>.2", "<baseKey>.3", ... the first key that is
// free, so earlier copies are never overwritten. A copy of the same value kept already counts.
KeptCopy KeepCopyAside(KeyValueStore& store, std::string_view baseKey, const StoredValue& value);

}  // namespace vellomar
