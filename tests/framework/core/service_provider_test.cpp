/*
 * Checks a registry that builds a service when it is first asked for, prepares it, registers it
 * and tears it down at Shutdown. Preparation comes before registration, so services requested in
 * Preprocess are registered ahead of the one that asked. Teardown goes from the lowest priority up
 * and keeps registration order between equals. The services write their steps to a global journal
 * that the tests compare with the expected sequence, so the fixture clears it before each test.
 */
#include "framework/core/service_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellomar {
namespace {

// What every test service did, in order: "<name>.ctor", "<name>.pre", "<name>.post".
std::vector<std::string> journal;
// What Postprocess calls saw of the registry.
std::vector<std::size_t> countsSeenAtShutdown;
// Declared ahead so that the pointer below can exist, and be reset in SetUp, before High is
// defined.
struct High;
High* highSeenAtShutdown = nullptr;

class ServiceProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    countsSeenAtShutdown.clear();
    highSeenAtShutdown = nullptr;
  }
  // The registry is global, so without this the next test would be handed services left over from
  // this one.
  void TearDown() override { ServiceProvider::Shutdown(); }
};

// Base of the journaling services. It is also a type to ask GetAbstract for, which then finds a
// registered service derived from it.
class Named : public IService {
 public:
  explicit Named(std::string name) : _name(std::move(name)) { journal.push_back(_name + ".ctor"); }
  void Preprocess() override {
    journal.push_back(_name + ".pre");
    // Taken at this moment because a look at the count after GetService returns would already
    // include this service.
    registeredDuringPreprocess = ServiceProvider::Count();
  }
  void Postprocess() override { journal.push_back(_name + ".post"); }
  const std::string& Name() const { return _name; }
  std::size_t registeredDuringPreprocess = 0;

 private:
  std::string _name;
};

class Leaf : public Named {
 public:
  Leaf() : Named("leaf") {}
};

class Branch : public Named {
 public:
  Branch() : Named("branch") {}
};

// Requests two others while preparing.
class Root : public Named {
 public:
  Root() : Named("root") {}
  // Writes its own entry before asking for the others, which is why root.pre precedes leaf.ctor in
  // the journal although root is registered last.
  void Preprocess() override {
    Named::Preprocess();
    leaf = ServiceProvider::GetService<Leaf>();
    branch = ServiceProvider::GetService<Branch>();
  }
  Leaf* leaf = nullptr;
  Branch* branch = nullptr;
};

TEST_F(ServiceProviderTest, SecondRequestReturnsTheSameInstancePreparedOnce) {
  Leaf* first = ServiceProvider::GetService<Leaf>();
  Leaf* second = ServiceProvider::GetService<Leaf>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(journal, (std::vector<std::string>{"leaf.ctor", "leaf.pre"}));
  // Preprocess ran while the registry did not hold the service yet.
  EXPECT_EQ(first->registeredDuringPreprocess, 0u);
  EXPECT_EQ(ServiceProvider::Count(), 1);
}

TEST_F(ServiceProviderTest, ServicesRequestedWhilePreparingAreRegisteredFirst) {
  Root* root = ServiceProvider::GetService<Root>();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->leaf, ServiceProvider::GetService<Leaf>());
  EXPECT_EQ(root->branch, ServiceProvider::GetService<Branch>());
  EXPECT_EQ(journal, (std::vector<std::string>{"root.ctor", "root.pre", "leaf.ctor", "leaf.pre",
                                               "branch.ctor", "branch.pre"}));

  // Registration order is leaf, branch, root: the first Named found is the leaf.
  Named* first = ServiceProvider::GetAbstract<Named>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "leaf");

  journal.clear();
  ServiceProvider::Shutdown();
  // The three share the default priority, so teardown follows registration and root goes after the
  // services it asked for.
  EXPECT_EQ(journal, (std::vector<std::string>{"leaf.post", "branch.post", "root.post"}));
}

class Prioritised : public IService {
 public:
  explicit Prioritised(int32_t priority, std::string name) : _priority(priority), _name(std::move(name)) {}
  void Preprocess() override {}
  void Postprocess() override {
    // Read during teardown to show whether services leave the registry one by one or only after
    // the last Postprocess.
    countsSeenAtShutdown.push_back(ServiceProvider::Count());
    journal.push_back(_name);
  }
  int32_t Priority() const override { return _priority; }

 private:
  int32_t _priority;
  std::string _name;
};

struct High : Prioritised {
  High() : Prioritised(10, "high") {}
};
struct Low : Prioritised {
  Low() : Prioritised(-5, "low") {}
};
struct Middle : Prioritised {
  Middle() : Prioritised(0, "middle") {}
  // Asks for High while Shutdown is still running. High has the higher priority, so its own
  // teardown has not happened yet.
  void Postprocess() override {
    Prioritised::Postprocess();
    highSeenAtShutdown = ServiceProvider::GetService<High>();
  }
};

TEST_F(ServiceProviderTest, ShutdownTearsDownLowestPriorityFirstThenEmpties) {
  ServiceProvider::GetService<High>();
  ServiceProvider::GetService<Middle>();
  // Requested from the highest priority down, so the teardown order low, middle, high cannot come
  // from the order of registration.
  ServiceProvider::GetService<Low>();
  ServiceProvider::Shutdown();
  EXPECT_EQ(journal, (std::vector<std::string>{"low", "middle", "high"}));
  EXPECT_EQ(ServiceProvider::Count(), 0);

  // After shutdown a request builds a fresh instance.
  journal.clear();
  ASSERT_NE(ServiceProvider::GetService<Middle>(), nullptr);
  EXPECT_EQ(ServiceProvider::Count(), 1);
}

TEST_F(ServiceProviderTest, PostprocessCanStillReachRegisteredServicesWithoutCreating) {
  High* high = ServiceProvider::GetService<High>();
  ServiceProvider::GetService<Middle>();
  ServiceProvider::GetService<Low>();
  ServiceProvider::Shutdown();
  // Middle is torn down before High and finds that same instance, still registered.
  EXPECT_EQ(highSeenAtShutdown, high);
  // A count of 3 at each teardown means that no service is taken out before all of them have run
  // Postprocess.
  EXPECT_EQ(countsSeenAtShutdown, (std::vector<std::size_t>{3, 3, 3}));
  EXPECT_EQ(ServiceProvider::Count(), 0);
}

TEST(ServicePriorityComparerTest, IsAThreeWayComparisonOfPriorities) {
  const Low low;
  const Middle middle;
  const High high;
  const ServicePriorityComparer comparer;
  // Only the sign matters: -5 against 10 is negative, 10 against 0 is positive, and equal
  // priorities give 0.
  EXPECT_LT(comparer.Compare(low, high), 0);
  EXPECT_GT(comparer.Compare(high, middle), 0);
  EXPECT_EQ(comparer.Compare(middle, middle), 0);
}

TEST_F(ServiceProviderTest, RemoveServiceTearsDownOnlyThatType) {
  ServiceProvider::GetService<Leaf>();
  ServiceProvider::GetService<Branch>();
  journal.clear();
  EXPECT_TRUE(ServiceProvider::RemoveService<Leaf>());
  EXPECT_EQ(journal, (std::vector<std::string>{"leaf.post"}));
  // A second removal finds nothing to tear down and says so with false.
  EXPECT_FALSE(ServiceProvider::RemoveService<Leaf>());
  EXPECT_EQ(ServiceProvider::Count(), 1);

  journal.clear();
  ServiceProvider::GetService<Leaf>();
  // The constructor and Preprocess run again, so removal dropped the old instance and this request
  // built a new one.
  EXPECT_EQ(journal, (std::vector<std::string>{"leaf.ctor", "leaf.pre"}));
}

class Abstraction : public IService {
 public:
  virtual int Answer() const = 0;
};
class Implementation : public Abstraction {
 public:
  void Preprocess() override {}
  void Postprocess() override {}
  int Answer() const override { return 42; }
};

TEST_F(ServiceProviderTest, GetAbstractNeverCreatesAndLogsWhenNothingMatches) {
  LogCapture log;
  // Implementation would fit, but nobody has requested it yet, and a lookup by abstraction does
  // not build it.
  EXPECT_EQ(ServiceProvider::GetAbstract<Abstraction>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[ServiceProvider]: No concrete service initialized for this abstraction."));
  EXPECT_EQ(ServiceProvider::Count(), 0);

  ServiceProvider::GetService<Implementation>();
  Abstraction* found = ServiceProvider::GetAbstract<Abstraction>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Answer(), 42);
}

class Refuses : public IService {
 public:
  Refuses() {
    // The count is static because each attempt builds a new object: the first finds 0 and throws,
    // the next finds 1 and succeeds.
    if (attempts++ == 0) throw std::runtime_error("no device");
  }
  void Preprocess() override {}
  void Postprocess() override {}
  static inline int attempts = 0;
};

class FailsToPrepare : public IService {
 public:
  void Preprocess() override { throw std::runtime_error("no config"); }
  // Would show up in the journal only if the service had been registered in spite of its failed
  // Preprocess.
  void Postprocess() override { journal.push_back("fails.post"); }
};

TEST_F(ServiceProviderTest, FailedCreationLogsRegistersNothingAndIsRetried) {
  LogCapture log;
  EXPECT_EQ(ServiceProvider::GetService<Refuses>(), nullptr);
  EXPECT_EQ(log.Lines().back().text, "[ServiceProvider]: Error while creating Refuses service.");
  EXPECT_EQ(ServiceProvider::Count(), 0);
  EXPECT_NE(ServiceProvider::GetService<Refuses>(), nullptr);

  EXPECT_EQ(ServiceProvider::GetService<FailsToPrepare>(), nullptr);
  // The one service is Refuses from its second attempt; FailsToPrepare was constructed but not
  // registered.
  EXPECT_EQ(ServiceProvider::Count(), 1);
  ServiceProvider::Shutdown();
  // Refuses writes nothing to the journal, so an entry here could only come from tearing down
  // FailsToPrepare.
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace vellomar
