#pragma once

#include <memory>

namespace vellomar {

// Lets work scheduled for later (a delayed retry, an SDK's answer) find out whether the object
// that asked for it still exists: the object owns a token, the callback keeps a Watch of it,
// and Lock() gives null once the object is gone. Main thread only.
template <class T>
class AliveToken {
 public:
  class Watch {
   public:
    Watch() = default;
    T* Lock() const {
      const std::shared_ptr<T*> owner = _owner.lock();
      return owner ? *owner : nullptr;
    }

   private:
    friend class AliveToken;
    explicit Watch(std::weak_ptr<T*> owner) : _owner(std::move(owner)) {}
    std::weak_ptr<T*> _owner;
  };

  explicit AliveToken(T& owner) : _owner(std::make_shared<T*>(&owner)) {}
  AliveToken(const AliveToken&) = delete;
  AliveToken& operator=(const AliveToken&) = delete;

  Watch Watched() const { return Watch(_owner); }

 private:
  std::shared_ptr<T*> _owner;
};

}  // namespace vellomar
