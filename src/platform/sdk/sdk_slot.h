#pragma once

#include <memory>

namespace vellomar {

// The one installed implementation of an outside SDK's interface. Until one is installed (and
// after Install(nullptr)) it is `Default`, an SDK that does nothing harmful.
template <class Interface, class Default>
class SdkSlot {
 public:
  static Interface& Sdk() { return *Slot(); }
  // Replaces the SDK; the previous one is destroyed.
  static void Install(std::unique_ptr<Interface> sdk) {
    Slot() = sdk ? std::move(sdk) : std::make_unique<Default>();
  }

 private:
  static std::unique_ptr<Interface>& Slot() {
    static std::unique_ptr<Interface> sdk = std::make_unique<Default>();
    return sdk;
  }
};

}  // namespace vellomar
