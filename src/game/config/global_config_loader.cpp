/*
 * Builds a GlobalConfig by walking from the root document down: pages name rewards, a reward may
 * refer to another, and worlds name levels. Finished objects are moved into the configuration,
 * which owns them, while pages and worlds hold plain pointers. A problem is marked on the document
 * being read, and the first one is then copied to _error, which stops the loops at every depth.
 * Load hands the configuration out only when _error stayed empty.
 */
#include "game/config/global_config_loader.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/config/level_asset_loader.h"
#include "platform/assets/assets.h"
#include "platform/assets/json_reader.h"

namespace vellomar {

namespace {

// The match is exact and case-sensitive: "ball" gives none, and the caller then blames the Type
// field.
std::optional<RewardType> ParseRewardType(std::string_view text) {
  if (text == "Diamond") return RewardType::Diamond;
  if (text == "Ball") return RewardType::Ball;
  if (text == "Paddle") return RewardType::Paddle;
  if (text == "PowerUpMultiple") return RewardType::PowerUpMultiple;
  if (text == "PowerUpInstante") return RewardType::PowerUpInstante;
  return std::nullopt;
}

// Serves one reading. It keeps references to the configuration and the replaced texts, so both
// must outlive it.
class ContentReader {
 public:
  ContentReader(GlobalConfig& config, const GlobalConfigLoader::ConfigTexts& replaced)
      : _config(config), _replaced(replaced) {}

  const std::optional<LoadError>& Error() const { return _error; }

  // The last two arguments of ReadPage are the page's rules. The skins page takes only Ball
  // rewards and the racket page only Paddle ones, the others take any type; the diamond and
  // power-up pages are the two that may be empty.
  void ReadGlobalConfig() {
    const JsonDocument document = Document(GlobalConfig::GlobalConfigPath);
    const JsonField root = document.Root();
    const JsonField shop = root.Member("ShopConfig");
    _config.ShopConfig.DiamondPage = ReadPage(shop.Member("DiamondPage"), std::nullopt, false);
    _config.ShopConfig.SkinsPage = ReadPage(shop.Member("SkinsPage"), RewardType::Ball, true);
    _config.ShopConfig.RacketPage = ReadPage(shop.Member("RacketPage"), RewardType::Paddle, true);
    _config.ShopConfig.PowerUpPage = ReadPage(shop.Member("PowerUpPage"), std::nullopt, false);
    _config.DailyRewards.DailyRewardsBank =
        ReadPage(root.Member("DailyRewards").Member("DailyRewardsBank"), std::nullopt, true);
    _config.LuckyWheel.WheelRewards =
        ReadPage(root.Member("LuckyWheel").Member("WheelRewards"), std::nullopt, true);
    const JsonField worlds = root.Member("WorldConfigs");
    const std::size_t count = worlds.Size();
    // The Ok test keeps a list that already failed to read from being reported as empty as well.
    if (worlds.Ok() && count == 0) worlds.Fail("needs at least one world");
    for (std::size_t i = 0; i < count && Ok(document); ++i) {
      const JsonField entry = worlds.At(i);
      const std::string name = entry.String();
      if (!Ok(document)) break;
      if (const WorldConfig* world = ResolveWorld(name, entry)) _config.WorldConfigs.push_back(world);
    }
    // Also picks up a Fail made on one of this document's fields during resolving, such as an
    // unknown world name.
    Keep(document);
  }

 private:
  // A replaced text counts as an existing file, so edited content may name a reward, world or
  // level that is not on disk yet.
  bool Exists(std::string_view path) const { return _replaced.contains(path) || Assets::ConfigExists(path); }

  JsonDocument Document(std::string_view path) const {
    if (const auto found = _replaced.find(path); found != _replaced.end())
      return JsonDocument::Parse(found->second, Assets::ConfigDisplayName(path));
    return Assets::LoadConfig(path);
  }

  // Both tests are needed: an error inside a nested document reaches _error but leaves the outer
  // document Ok.
  bool Ok(const JsonDocument& document) const { return document.Ok() && !_error.has_value(); }

  // The first error wins; a later one never overwrites it.
  void Keep(const JsonDocument& document) {
    if (!_error && !document.Ok()) _error = document.Error();
  }

  // A list of reward names; `type` restricts what the page may hold.
  RewardsDatabase ReadPage(const JsonField& field, std::optional<RewardType> type, bool required) {
    RewardsDatabase page;
    const std::size_t count = field.Size();
    if (field.Ok() && required && count == 0) {
      field.Fail("is empty; it needs at least one reward");
      return page;
    }
    for (std::size_t i = 0; i < count && field.Ok() && !_error; ++i) {
      const JsonField entry = field.At(i);
      const std::string name = entry.String();
      if (!field.Ok()) break;
      const Reward* reward = ResolveReward(name, entry);
      if (reward == nullptr) break;
      // The message knows just two type names because only Ball and Paddle are passed as a
      // restriction. Restricting a page to another type means extending it, or the text would say
      // Paddle.
      if (type && reward->Type != *type) {
        entry.Fail("reward '" + name + "' is not of type " + (*type == RewardType::Ball ? "Ball" : "Paddle"));
        break;
      }
      page.Rewards.push_back(reward);
    }
    return page;
  }

  // The reward named `name`; `where` is the field naming it, blamed when it does not exist.
  const Reward* ResolveReward(const std::string& name, const JsonField& where) {
    // A reward named in several places is read once, and all of them share the same pointer.
    if (auto found = _rewards.find(name); found != _rewards.end()) return found->second;
    // Stops endless recursion. If A refers to B and B back to A, reading B asks for A while A is
    // still in progress, and B's IdReference field is blamed.
    if (_inProgress.count(name) != 0) {
      where.Fail("circular IdReference chain through '" + name + "'");
      return nullptr;
    }
    const std::string path = "rewards/" + name;
    if (!Exists(path)) {
      where.Fail("unknown reward '" + name + "'");
      return nullptr;
    }
    _inProgress.insert(name);
    const Reward* reward = ReadReward(name, path);
    _inProgress.erase(name);
    // Cached only on success and only after the whole reference chain is read, so a cached reward
    // has its IdReference filled in.
    if (reward != nullptr) _rewards[name] = reward;
    return reward;
  }

  const Reward* ReadReward(const std::string& name, const std::string& path) {
    const JsonDocument document = Document(path);
    const JsonField root = document.Root();
    auto reward = std::make_unique<Reward>();
    reward->Name = name;
    reward->IsCustomId = root.BoolOr("IsCustomId", false);
    const JsonField typeField = root.Member("Type");
    const std::string typeName = typeField.String();
    // After a failed read typeName means nothing, so the unknown-type message is kept for text
    // that was really read.
    if (document.Ok()) {
      if (const std::optional<RewardType> type = ParseRewardType(typeName)) {
        reward->Type = *type;
      } else {
        typeField.Fail("unknown reward type '" + typeName + "'");
      }
    }
    reward->IsRandom = root.BoolOr("IsRandom", false);
    reward->Quantity = root.IntOr("Quantity", 0);
    reward->Min = root.IntOr("Min", 0);
    reward->Max = root.IntOr("Max", 0);
    reward->IsAdPurchase = root.BoolOr("IsAdPurchase", false);
    reward->Cost = root.IntOr("Cost", 0);
    reward->DailyLimit = root.IntOr("DailyLimit", 0);
    const JsonField skin = root.Member("Skin");
    reward->Skin = skin.String();
    // One problem is reported at a time, in this order. Min and Max count only for a random
    // reward: Min 5 with Max 3 fails when IsRandom is set and passes when it is not.
    if (document.Ok()) {
      if (reward->Quantity < 0)
        root.Member("Quantity").Fail("must not be negative");
      else if (reward->Cost < 0)
        root.Member("Cost").Fail("negative price " + std::to_string(reward->Cost));
      else if (reward->IsRandom && (reward->Min < 0 || reward->Min > reward->Max))
        root.Member("Min").Fail("a random amount needs 0 <= Min <= Max");
      else if (!Assets::SpriteFile(reward->Skin))
        skin.Fail("no sprite '" + reward->Skin + "'");
    }
    const JsonField reference = root.OptionalMember("IdReference");
    // The rule runs one way: a custom id needs a reference, but a reference without IsCustomId is
    // accepted and resolved below.
    if (document.Ok() && reward->IsCustomId && !reference.Exists()) {
      root.Member("IsCustomId").Fail("is set but IdReference is missing");
    }
    if (document.Ok() && reference.Exists()) {
      const std::string target = reference.String();
      if (document.Ok()) reward->IdReference = ResolveReward(target, reference);
    }
    // A failed reference may be marked on this document (unknown name) or already sit in _error
    // (trouble inside the target). Keep brings both to _error, so the single test below covers
    // them.
    Keep(document);
    if (_error) return nullptr;
    return &_config.Own(std::move(reward));
  }

  // Unlike rewards and levels, worlds are not cached: a name listed twice gives two WorldConfig
  // objects that share their level pointers.
  const WorldConfig* ResolveWorld(const std::string& name, const JsonField& where) {
    const std::string path = "worlds/" + name;
    if (!Exists(path)) {
      where.Fail("unknown world '" + name + "'");
      return nullptr;
    }
    const JsonDocument document = Document(path);
    auto world = std::make_unique<WorldConfig>();
    world->Name = name;
    const JsonField levels = document.Root().Member("Levels");
    const std::size_t count = levels.Size();
    // With 24 levels this reports "expected 25 levels, found 24", and the loop below does not run
    // because the document is no longer Ok.
    if (levels.Ok() && count != GlobalConfigLoader::LEVELS_PER_WORLD) {
      levels.Fail("expected " + std::to_string(GlobalConfigLoader::LEVELS_PER_WORLD) + " levels, found " +
                  std::to_string(count));
    }
    for (std::size_t i = 0; i < count && Ok(document); ++i) {
      const JsonField entry = levels.At(i);
      const std::string levelName = entry.String();
      if (!Ok(document)) break;
      if (const LevelAsset* level = ResolveLevel(levelName, entry)) world->Levels.push_back(level);
    }
    Keep(document);
    if (_error) return nullptr;
    return &_config.Own(std::move(world));
  }

  const LevelAsset* ResolveLevel(const std::string& name, const JsonField& where) {
    if (auto found = _levels.find(name); found != _levels.end()) return found->second;
    const std::string path = LevelAssetLoader::ConfigPath(name);
    if (!Exists(path)) {
      where.Fail("unknown level '" + name + "'");
      return nullptr;
    }
    std::optional<LoadError> error;
    std::unique_ptr<LevelAsset> level = LevelAssetLoader::FromDocument(name, Document(path), error);
    if (!level) {
      // Assigned without a test because ResolveWorld checks Ok before each call, so no earlier
      // error can be lost here.
      _error = error;
      return nullptr;
    }
    const LevelAsset* owned = &_config.Own(std::move(level));
    _levels[name] = owned;
    return owned;
  }

  GlobalConfig& _config;
  const GlobalConfigLoader::ConfigTexts& _replaced;
  std::optional<LoadError> _error;
  // Names to rewards owned by _config; the map itself owns nothing.
  std::map<std::string, const Reward*> _rewards;
  // The rewards on the reference chain being read at this moment, not all those seen so far.
  std::set<std::string> _inProgress;
  std::map<std::string, const LevelAsset*> _levels;
};

}  // namespace

LoadResult<GlobalConfig> GlobalConfigLoader::Load() { return Load(ConfigTexts{}); }

// On an error the partly filled configuration is destroyed on return with all it owns, so the
// result holds either a complete configuration or an error.
LoadResult<GlobalConfig> GlobalConfigLoader::Load(const ConfigTexts& replaced) {
  auto config = std::make_unique<GlobalConfig>();
  ContentReader reader(*config, replaced);
  reader.ReadGlobalConfig();
  LoadResult<GlobalConfig> result;
  if (reader.Error()) {
    result.error = reader.Error();
  } else {
    result.value = std::move(config);
  }
  return result;
}

}  // namespace vellomar
