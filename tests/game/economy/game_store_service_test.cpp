#include "game/economy/game_store_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy_fixture.h"
#include "game/data/history_point.h"

namespace vellomar {
namespace {

class GameStoreServiceTest : public EconomyTest {
 protected:
  GameStoreServiceTest() {
    firstBall = &economy.Add("Ball_First", RewardType::Ball);
    otherBall = &economy.Add("Ball_Other", RewardType::Ball);
    otherBall->Cost = 100;
    firstPaddle = &economy.Add("Paddle_First", RewardType::Paddle);
    adPaddle = &economy.Add("Paddle_Ad", RewardType::Paddle);
    adPaddle->IsAdPurchase = true;
    adPaddle->Cost = 999;  // ignored for an advertisement item
    gems = &economy.Add("Gems_Ad", RewardType::Diamond, 15);
    gems->IsAdPurchase = true;
    gems->DailyLimit = 3;
    splits = &economy.Add("Split_Pack", RewardType::PowerUpMultiple, 3);
    splits->Cost = 40;
    splits->DailyLimit = 3;
    luckyGems = &economy.Add("Gems_Lucky", RewardType::Diamond);
    luckyGems->IsAdPurchase = true;
    luckyGems->IsRandom = true;
    luckyGems->Min = 10;
    luckyGems->Max = 40;
    freebie = &economy.Add("Free_Nothing", RewardType::PowerUpInstante, 2);
    ShopConfig& shop = economy.config->ShopConfig;
    TestEconomy::On(shop.SkinsPage, *firstBall);
    TestEconomy::On(shop.SkinsPage, *otherBall);
    TestEconomy::On(shop.RacketPage, *firstPaddle);
    TestEconomy::On(shop.RacketPage, *adPaddle);
    TestEconomy::On(shop.DiamondPage, *gems);
    TestEconomy::On(shop.DiamondPage, *luckyGems);
    TestEconomy::On(shop.PowerUpPage, *splits);
    TestEconomy::On(shop.PowerUpPage, *freebie);
    Install(economy);
  }

  GameStoreService& Store() { return *ServiceProvider::GetService<GameStoreService>(); }
  int Completed(GameStoreService& store) {
    store.OnPurchaseCompleted.Register(Handler<>::Lambda([this] { ++completed; }));
    return 0;
  }

  TestEconomy economy;
  Reward* firstBall;
  Reward* otherBall;
  Reward* firstPaddle;
  Reward* adPaddle;
  Reward* gems;
  Reward* splits;
  Reward* luckyGems;
  Reward* freebie;
  int completed = 0;
};

TEST_F(GameStoreServiceTest, FreshSaveEndsWithBothFirstSkinsOwnedEquippedAndSaved) {
  Store();
  for (const PlayerGameData& data : {Data(), Stored()}) {
    EXPECT_TRUE(Owns(data, firstBall->ID()));
    EXPECT_TRUE(Owns(data, firstPaddle->ID()));
    EXPECT_EQ(data.equippedballskin(), firstBall->ID());
    EXPECT_EQ(data.equippedpaddleskin(), firstPaddle->ID());
  }
  EXPECT_EQ(Data().unlockedids_size(), 2);
}

TEST_F(GameStoreServiceTest, StartKeepsAValidSkinAndReplacesOneThatNoLongerExists) {
  Data().set_equippedballskin(otherBall->ID());
  Data().set_equippedpaddleskin(NameHash("Paddle_Removed"));
  Save().Save();
  GameStoreService& store = Store();
  EXPECT_EQ(Data().equippedballskin(), otherBall->ID());
  EXPECT_EQ(Data().equippedpaddleskin(), firstPaddle->ID());
  EXPECT_EQ(store.GetCurrentBallEquipped(), otherBall);

  int equips = 0;
  store.OnItemEquipped.Register(Handler<>::Lambda([&] { ++equips; }));
  store.EnsureAnyBallSkinIsEquipped();
  EXPECT_EQ(equips, 0);
  Data().set_equippedballskin(12345);
  EXPECT_EQ(store.GetCurrentBallEquipped(), firstBall);
  store.EnsureAnyBallSkinIsEquipped();
  EXPECT_EQ(equips, 1);
  EXPECT_EQ(Stored().equippedballskin(), firstBall->ID());
}

TEST_F(GameStoreServiceTest, DiamondPurchaseWithTheExactBalance) {
  GameStoreService& store = Store();
  Completed(store);
  Save().UpdateDiamondCount(100 - Data().diamonds());
  store.Purchase(*otherBall);
  EXPECT_EQ(Data().diamonds(), 0);
  EXPECT_TRUE(store.IsItemPurchased(*otherBall));
  EXPECT_FALSE(store.IsEquipped(*otherBall)) << "a bought skin is not equipped by itself";
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(StateActive(UIStates::ShopPopup));
  const std::optional<ShopPopupConfig> popup = UIShopPopupQueue::TakeNext();
  ASSERT_TRUE(popup.has_value());
  EXPECT_EQ(popup->Reward, otherBall);
  EXPECT_EQ(Stored().diamonds(), 0);
  EXPECT_TRUE(Owns(Stored(), otherBall->ID()));
}

TEST_F(GameStoreServiceTest, RefusedPurchasesLogTheItemAndChangeNothing) {
  struct Case {
    const char* name;
    int balance;
    const Reward* item;
  };
  const Case cases[] = {{"short", 99, otherBall}, {"unpriced", 1000, freebie}};
  GameStoreService& store = Store();
  Completed(store);
  for (const Case& c : cases) {
    Save().UpdateDiamondCount(c.balance - Data().diamonds());
    Save().Save();
    const Reward& item = *c.item;
    const std::string before = this->store.ReadString(SaveService::PLAYER_KEY).value;
    log.Clear();
    store.Purchase(item);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Item " + item.Name + " could not be bought. Are you missing something?"))
        << c.name;
    EXPECT_EQ(Data().diamonds(), c.balance) << c.name;
    EXPECT_EQ(this->store.ReadString(SaveService::PLAYER_KEY).value, before) << c.name;
    EXPECT_EQ(Data().powerupinstantquantity(), FreshSave().powerupinstantquantity()) << c.name;
  }
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(UIShopPopupQueue::Empty());
  EXPECT_FALSE(StateActive(UIStates::ShopPopup));
}

TEST_F(GameStoreServiceTest, AdvertisementPurchaseGrantsOnlyWhenWatched) {
  GameStoreService& store = Store();
  Completed(store);
  AdReady();
  const int diamonds = Data().diamonds();
  store.Purchase(*adPaddle);
  ASSERT_EQ(ads->ShowRequests.size(), 1u);
  EXPECT_FALSE(store.IsItemPurchased(*adPaddle)) << "nothing before the answer";
  ads->ReportWatched(AdService::Rewarded());
  EXPECT_TRUE(store.IsItemPurchased(*adPaddle));
  EXPECT_EQ(Data().diamonds(), diamonds) << "no diamonds for an advertisement item";
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(UIShopPopupQueue::Count(), 1u);

  // A failed display: no count, no grant, no popup.
  ads->ReportLoaded(AdService::Rewarded());
  store.Purchase(*gems);
  ads->ReportDisplayFailed(AdService::Rewarded());
  // Nothing loaded: refused at once.
  store.Purchase(*gems);
  EXPECT_EQ(Data().diamonds(), diamonds);
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*gems), 3);
  EXPECT_EQ(ads->ShowRequests.size(), 2u);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(UIShopPopupQueue::Count(), 1u);
}

TEST_F(GameStoreServiceTest, RandomItemShowsTheAmountItGranted) {
  GameStoreService& store = Store();
  AdReady();
  const int before = Data().diamonds();
  store.Purchase(*luckyGems);
  ads->ReportWatched(AdService::Rewarded());
  const std::optional<ShopPopupConfig> popup = UIShopPopupQueue::TakeNext();
  ASSERT_TRUE(popup.has_value());
  EXPECT_GE(popup->Amount, 10);
  EXPECT_LE(popup->Amount, 40);
  EXPECT_EQ(Data().diamonds() - before, popup->Amount);
}

TEST_F(GameStoreServiceTest, DailyLimitResetsAtMidnightUtc) {
  // A player nine hours ahead of UTC: their evening is the same UTC day, the UTC midnight counts.
  clock.SetUtcOffset(std::chrono::hours{9});
  clock.Set(MakeUtcTime(2026, 12, 23, 0, 0, 1));
  GameStoreService& store = Store();
  Completed(store);
  Save().UpdateDiamondCount(1000);
  for (int i = 0; i < 3; ++i) store.Purchase(*splits);
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*splits), 0);
  log.Clear();
  store.Purchase(*splits);  // silently refused
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(Data().powerupmultiplequantity(), FreshSave().powerupmultiplequantity() + 9);
  EXPECT_EQ(Data().diamonds(), FreshSave().diamonds() + 1000 - 120);

  clock.Set(MakeUtcTime(2026, 12, 23, 23, 59, 59));
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*splits), 0);
  clock.Set(MakeUtcTime(2026, 12, 24, 0, 0, 0));
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*splits), 3);
  store.Purchase(*splits);
  EXPECT_EQ(completed, 4);
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*splits), 2);
}

TEST_F(GameStoreServiceTest, DayNumberCountsWholeUtcDaysFromTheHistoryPoint) {
  GameStoreService& store = Store();
  struct Case {
    UtcTime at;
    int day;
  };
  const Case cases[] = {{MakeUtcTime(2022, 1, 1, 0, 0, 0), 0},
                        {MakeUtcTime(2022, 1, 1, 23, 59, 59), 0},
                        {MakeUtcTime(2022, 1, 2, 0, 0, 0), 1},
                        {MakeUtcTime(2023, 1, 1, 12, 0, 0), 365}};
  for (const Case& c : cases) {
    clock.Set(c.at);
    EXPECT_EQ(store.GetCurrentDay(), c.day);
  }
  EXPECT_EQ(GameStoreService::HistoryPoint(), MakeUtcTime(2022, 1, 1));
}

TEST_F(GameStoreServiceTest, EquipTakesOnlySkins) {
  GameStoreService& store = Store();
  int equips = 0;
  store.OnItemEquipped.Register(Handler<>::Lambda([&] { ++equips; }));
  Data().set_diamonds(77);  // unsaved: a save would write it
  store.EquipItemSkin(*gems);
  EXPECT_EQ(equips, 0);
  EXPECT_NE(Stored().diamonds(), 77);
  EXPECT_FALSE(store.IsEquipped(*gems));
  EXPECT_FALSE(store.IsItemPurchased(*gems));

  store.EquipItemSkin(*adPaddle);  // ownership is the screens' concern
  EXPECT_EQ(equips, 1);
  EXPECT_TRUE(store.IsEquipped(*adPaddle));
  EXPECT_FALSE(store.IsEquipped(*firstPaddle));
  EXPECT_EQ(store.GetCurrentRacketEquipped(), adPaddle);
  EXPECT_EQ(Stored().equippedpaddleskin(), adPaddle->ID());
}

TEST_F(GameStoreServiceTest, OwnedSkinIsNotSoldAgain) {
  GameStoreService& store = Store();
  Completed(store);
  Save().UpdateDiamondCount(300 - Data().diamonds());
  store.Purchase(*otherBall);
  ASSERT_EQ(Data().diamonds(), 200);
  log.Clear();
  store.Purchase(*otherBall);
  EXPECT_EQ(Data().diamonds(), 200);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Item Ball_Other is already owned."));
  AdReady();
  store.Purchase(*adPaddle);
  ads->ReportWatched(AdService::Rewarded());
  ads->ReportLoaded(AdService::Rewarded());
  store.Purchase(*adPaddle);  // no second advertisement for a skin already won
  EXPECT_EQ(ads->ShowRequests.size(), 1u);
  EXPECT_EQ(completed, 2);
}

TEST_F(GameStoreServiceTest, APurchaseWhoseSaveFailsKeepsNeitherTheItemNorThePrice) {
  GameStoreService& store = Store();
  Completed(store);
  AdReady();
  Save().UpdateDiamondCount(500 - Data().diamonds());
  ASSERT_TRUE(Save().Save());
  std::vector<int> balances;
  Save().OnDiamondAmountUpdated.Register(
      Handler<int>::Lambda([&](int balance) { balances.push_back(balance); }));
  ASSERT_EQ(store.GetRemainingDailyLimitOfItem(*splits), 3);  // makes the shop's empty counters
  const std::string saved = this->store.ReadString(SaveService::PLAYER_KEY).value;
  const std::string inMemory = SerializeSave(Data());

  this->store.FailWrites("database or disk is full");
  EXPECT_FALSE(store.Purchase(*otherBall));  // a skin for diamonds
  EXPECT_EQ(balances, (std::vector<int>{400, 500})) << "the price is given back, and shown";
  EXPECT_FALSE(store.Purchase(*splits));      // a counted pack for diamonds
  EXPECT_TRUE(store.Purchase(*gems));         // the advertisement is shown...
  ads->ReportWatched(AdService::Rewarded());  // ...but its grant cannot be saved
  EXPECT_EQ(SerializeSave(Data()), inMemory);
  EXPECT_FALSE(store.IsItemPurchased(*otherBall));
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*splits), 3);
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*gems), 3);
  EXPECT_EQ(this->store.ReadString(SaveService::PLAYER_KEY).value, saved);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(UIShopPopupQueue::Empty());
  EXPECT_FALSE(StateActive(UIStates::ShopPopup));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Item Ball_Other was not bought: the purchase could not be saved."));

  // Once the store writes again, the same purchase goes through whole.
  this->store.FailWrites(std::nullopt);
  EXPECT_TRUE(store.Purchase(*otherBall));
  EXPECT_EQ(Stored().diamonds(), 400);
  EXPECT_TRUE(Owns(Stored(), otherBall->ID()));
  EXPECT_EQ(completed, 1);
}

TEST_F(GameStoreServiceTest, ASaveUnreadAtStartIsLoadedByTheFirstSaveAndTheStartingSkinsApplyToIt) {
  // Progress of an earlier run: diamonds, a bought ball worn, and no paddle at all.
  PlayerGameData progress = FreshSave();
  progress.set_diamonds(900);
  progress.add_unlockedids(otherBall->ID());
  progress.set_equippedballskin(otherBall->ID());
  ASSERT_TRUE(store.SetString(SaveService::PLAYER_KEY, EncodeSave(progress)));
  store.FailReads("database is locked");
  SaveService& save = Save();
  const PlayerGameData* held = &save.PlayerData;
  ASSERT_EQ(save.PlayerData.diamonds(), 0);
  store.FailReads(std::nullopt);

  // The store's start saves the starting skins: that first save finds the entry readable.
  GameStoreService& shop = Store();
  EXPECT_EQ(&save.PlayerData, held);
  for (const PlayerGameData& data : {Data(), Stored()}) {
    EXPECT_EQ(data.diamonds(), 900);
    EXPECT_TRUE(Owns(data, otherBall->ID()));
    EXPECT_TRUE(Owns(data, firstBall->ID()));
    EXPECT_TRUE(Owns(data, firstPaddle->ID()));
    EXPECT_EQ(data.equippedballskin(), otherBall->ID());
    EXPECT_EQ(data.equippedpaddleskin(), firstPaddle->ID());
  }
  EXPECT_FALSE(store.Has(SaveService::UNREADABLE_KEY).value);
  EXPECT_EQ(shop.GetCurrentBallEquipped(), otherBall);
}

TEST_F(GameStoreServiceTest, APurchaseWhoseSaveLoadsTheUnreadSaveInsteadIsNotMade) {
  PlayerGameData progress = FreshSave();
  progress.set_diamonds(900);
  ASSERT_TRUE(store.SetString(SaveService::PLAYER_KEY, EncodeSave(progress)));
  store.FailReads("database is locked");
  GameStoreService& shop = Store();  // its first save is refused: the entry is still unread
  Completed(shop);
  AdReady();
  store.FailReads(std::nullopt);
  ASSERT_TRUE(shop.Purchase(*adPaddle));
  ads->ReportWatched(AdService::Rewarded());
  // The grant was made on the fresh save, which the player's progress replaced whole.
  EXPECT_FALSE(shop.IsItemPurchased(*adPaddle));
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(UIShopPopupQueue::Empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Item Paddle_Ad was not bought: the stored save was loaded in its place."));
  EXPECT_EQ(Stored().diamonds(), 900);
  EXPECT_TRUE(Owns(Stored(), firstPaddle->ID()));
  EXPECT_EQ(Stored().equippedpaddleskin(), firstPaddle->ID());
  // Bought again, it is kept.
  ads->ReportLoaded(AdService::Rewarded());
  ASSERT_TRUE(shop.Purchase(*adPaddle));
  ads->ReportWatched(AdService::Rewarded());
  EXPECT_TRUE(Owns(Stored(), adPaddle->ID()));
  EXPECT_EQ(completed, 1);
}

TEST_F(GameStoreServiceTest, AnswerAfterTheStoreIsGoneChangesNothing) {
  GameStoreService& store = Store();
  AdReady();
  store.Purchase(*adPaddle);
  ServiceProvider::RemoveService<GameStoreService>();
  ads->ReportWatched(AdService::Rewarded());
  EXPECT_FALSE(Owns(Data(), adPaddle->ID()));
}

}  // namespace
}  // namespace vellomar

namespace vellomar {
namespace {

class ShippedStoreTest : public EconomyTest {};

TEST_F(ShippedStoreTest, FreshSaveOwnsAndWearsTheFirstSkinOfEachPage) {
  GameStoreService& store = *ServiceProvider::GetService<GameStoreService>();
  ASSERT_GE(store.BallSkinsPageDB.Rewards.size(), 6u);
  ASSERT_GE(store.RacketPageDB.Rewards.size(), 6u);
  const Reward& ball = *store.BallSkinsPageDB.Rewards.front();
  const Reward& paddle = *store.RacketPageDB.Rewards.front();
  EXPECT_EQ(ball.Name, "Ball_Classic");
  EXPECT_EQ(paddle.Name, "Paddle_Classic");
  const PlayerGameData stored = Stored();
  EXPECT_TRUE(Owns(stored, ball.ID()));
  EXPECT_TRUE(Owns(stored, paddle.ID()));
  EXPECT_EQ(stored.equippedballskin(), ball.ID());
  EXPECT_EQ(stored.equippedpaddleskin(), paddle.ID());
  EXPECT_EQ(store.GetCurrentBallEquipped(), &ball);
  EXPECT_EQ(store.GetCurrentRacketEquipped(), &paddle);
  EXPECT_FALSE(store.DiamondPageDB.Rewards.empty());
  EXPECT_FALSE(store.PowerupsPageDB.Rewards.empty());
}

}  // namespace
}  // namespace vellomar
