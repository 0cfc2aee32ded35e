#include "framework/core/service_provider.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "framework/core/type_name.h"

namespace vellomar {

int ServicePriorityComparer::Compare(const IService& x, const IService& y) const {
  const int32_t a = x.Priority();
  const int32_t b = y.Priority();
  return (a > b) - (a < b);
}

std::vector<ServiceProvider::Entry>& ServiceProvider::Registry() {
  static std::vector<Entry> services;
  return services;
}

bool ServiceProvider::RemoveEntry(const void* key) {
  auto& services = Registry();
  auto found = std::find_if(services.begin(), services.end(), [key](const Entry& e) { return e.key == key; });
  if (found == services.end()) return false;
  found->service->Postprocess();
  // Postprocess may have registered or removed others: look again before erasing.
  found = std::find_if(services.begin(), services.end(), [key](const Entry& e) { return e.key == key; });
  if (found == services.end()) return true;
  found->clearSlot();
  const std::unique_ptr<IService> dropped = std::move(found->service);
  services.erase(found);
  return true;
}

void ServiceProvider::Shutdown() {
  auto& services = Registry();
  std::vector<const Entry*> ordered;
  ordered.reserve(services.size());
  for (const Entry& entry : services) ordered.push_back(&entry);
  std::stable_sort(ordered.begin(), ordered.end(), [](const Entry* x, const Entry* y) {
    return ServicePriorityComparer{}(x->service.get(), y->service.get());
  });
  // The registry stays complete during these calls, so a Postprocess may still look others up.
  for (const Entry* entry : ordered) {
    if (LogsLifecycle()) Log::Info("[ServiceProvider]: " + entry->name + " Postprocess");
    entry->service->Postprocess();
  }

  std::vector<Entry> dropped = std::move(services);
  services.clear();
  for (Entry& entry : dropped) entry.clearSlot();
  // Destroy the last registered first: a service may hold references to those it requested.
  while (!dropped.empty()) dropped.pop_back();
}

std::string ServiceProvider::TypeName(const std::type_info& type) {
  std::string name = DemangledName(type);
  // The class's own name, without its namespaces (template arguments keep theirs).
  const std::size_t templateStart = std::min(name.find('<'), name.size());
  const std::size_t scope = name.rfind("::", templateStart);
  if (scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}

}  // namespace vellomar
