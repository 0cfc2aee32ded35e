#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/service_provider.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"

namespace vellomar {

// Gives each test a memory store of its own and starts every service afresh after it.
class MemoryStoreTest : public ::testing::Test {
 protected:
  MemoryStoreTest() : _store(Storage::Install(std::make_unique<MemoryStore>())) {}
  ~MemoryStoreTest() override {
    ServiceProvider::Shutdown();
    Storage::Reset();
  }

  MemoryStore& _store;
};

}  // namespace vellomar
