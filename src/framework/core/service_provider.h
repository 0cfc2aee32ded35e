#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/check.h"
#include "framework/core/log.h"

namespace vellomar {

// Base of every long-lived part of the game. A service has a public constructor without
// arguments; the locator prepares it once and tears it down once.
class IService {
 public:
  virtual ~IService() = default;
  // Called right after construction, before the service is registered: it may request other
  // services (created first, depth-first) but never its own type.
  virtual void Preprocess() = 0;
  // Called when the service is removed or at shutdown, while every other service is still registered.
  virtual void Postprocess() = 0;
  // Shutdown order key, lowest first.
  virtual int32_t Priority() const { return 0; }
};

class ServicePriorityComparer {
 public:
  // Three-way comparison of the priorities: negative when x's is lower.
  int Compare(const IService& x, const IService& y) const;
  bool operator()(const IService* x, const IService* y) const { return Compare(*x, *y) < 0; }
};

// The process-wide service locator: at most one instance per requested (concrete) type, owned
// here; callers keep plain references, valid until Shutdown or RemoveService of that type.
class ServiceProvider {
 public:
  // The registered T, created, prepared and registered on the first request; nullptr when
  // creation fails. After the first call this is one load of a per-type slot.
  template <class T>
  static T* GetService() {
    T*& slot = Slot<T>();
    if (slot != nullptr) return slot;
    return Create<T>();
  }

  // The first registered service, in registration order, that is a T; creates nothing.
  template <class T>
  static T* GetAbstract() {
    for (const Entry& entry : Registry()) {
      if (T* found = dynamic_cast<T*>(entry.service.get())) return found;
    }
    Log::Error("[ServiceProvider]: No concrete service initialized for this abstraction.");
    return nullptr;
  }

  // Tears the registered T down and drops it; false when no T is registered.
  template <class T>
  static bool RemoveService() {
    return RemoveEntry(&Slot<T>());
  }

  // Postprocess of every service, lowest priority first, then an empty registry.
  static void Shutdown();

  static int Count() { return static_cast<int>(Registry().size()); }

  // Writes a line to the log as each service is created and as Shutdown reaches its
  // Postprocess: the program's run log shows the services' lives; off by default.
  static void SetLogsLifecycle(bool logs) { LogsLifecycle() = logs; }

 private:
  struct Entry {
    const void* key;  // the address of the type's slot
    void (*clearSlot)();
    std::unique_ptr<IService> service;
    std::string name;  // the class's own name, for the log
  };

  template <class T>
  static T*& Slot() {
    static T* slot = nullptr;
    return slot;
  }

  template <class T>
  static T* Create() {
    std::unique_ptr<T> service;
    try {
      service = std::make_unique<T>();
      service->Preprocess();
    } catch (...) {
      service.reset();
    }
    VM_FAIL_COND_V_MSG(!service, nullptr,
                       "[ServiceProvider]: Error while creating " + TypeName(typeid(T)) + " service.");
    T* created = service.get();
    std::string name = TypeName(typeid(T));
    if (LogsLifecycle()) Log::Info("[ServiceProvider]: " + name + " created");
    Registry().push_back(Entry{&Slot<T>(), [] { Slot<T>() = nullptr; }, std::move(service), std::move(name)});
    Slot<T>() = created;
    return created;
  }

  static bool& LogsLifecycle() {
    static bool logs = false;
    return logs;
  }
  static bool RemoveEntry(const void* key);
  static std::vector<Entry>& Registry();
  static std::string TypeName(const std::type_info& type);
};

}  // namespace vellomar
