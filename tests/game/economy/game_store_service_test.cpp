/*
 * Drives the shop service through purchases, daily limits, equipping and failing storage. The
 * store is created on first use, when it grants, equips and saves the starting skins; tests then
 * call Purchase. A diamond purchase is settled inside that call, while an advertisement purchase
 * waits for the answer reported by the scripted SDK. Outcomes are checked in the live save, in the
 * decoded stored entry, and through the completion event and the popup queue, since these must
 * agree. All but the last test use a small catalogue built in code.
 */
#include "game/economy/game_store_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy_fixture.h"
#include "game/data/history_point.h"

namespace vellomar {
namespace {

// Installs the catalogue in the constructor, so it is in place before a test body can create the
// store. The item pointers are borrowed: the configuration owns the items, and the base class
// drops it after shutting the services down.
class GameStoreServiceTest : public EconomyTest {
 protected:
  GameStoreServiceTest() {
    _firstBall = &_economy.Add("Ball_First", RewardType::Ball);
    _otherBall = &_economy.Add("Ball_Other", RewardType::Ball);
    _otherBall->Cost = 100;
    _firstPaddle = &_economy.Add("Paddle_First", RewardType::Paddle);
    _adPaddle = &_economy.Add("Paddle_Ad", RewardType::Paddle);
    _adPaddle->IsAdPurchase = true;
    _adPaddle->Cost = 999;  // ignored for an advertisement item
    _gems = &_economy.Add("Gems_Ad", RewardType::Diamond, 15);
    _gems->IsAdPurchase = true;
    _gems->DailyLimit = 3;
    _splits = &_economy.Add("Split_Pack", RewardType::PowerUpMultiple, 3);
    _splits->Cost = 40;
    _splits->DailyLimit = 3;
    _luckyGems = &_economy.Add("Gems_Lucky", RewardType::Diamond);
    _luckyGems->IsAdPurchase = true;
    _luckyGems->IsRandom = true;
    // The default Quantity of 1 lies outside 10 to 40, so a grant that used it instead of a drawn
    // amount would be noticed.
    _luckyGems->Min = 10;
    _luckyGems->Max = 40;
    // Neither a Cost nor IsAdPurchase is set, so there is no way to pay for this item and Purchase
    // refuses it at any balance.
    _freebie = &_economy.Add("Free_Nothing", RewardType::PowerUpInstante, 2);
    ShopConfig& shop = _economy.config->ShopConfig;
    // Order matters here: the first entry of each skin page is the one the store grants and equips
    // at its start.
    TestEconomy::On(shop.SkinsPage, *_firstBall);
    TestEconomy::On(shop.SkinsPage, *_otherBall);
    TestEconomy::On(shop.RacketPage, *_firstPaddle);
    TestEconomy::On(shop.RacketPage, *_adPaddle);
    TestEconomy::On(shop.DiamondPage, *_gems);
    TestEconomy::On(shop.DiamondPage, *_luckyGems);
    TestEconomy::On(shop.PowerUpPage, *_splits);
    TestEconomy::On(shop.PowerUpPage, *_freebie);
    // Hands the configuration over, so every Add must come before this call.
    Install(_economy);
  }

  // The first call creates the store, which may change and write the save at once. A test that
  // needs a prepared save sets it up before calling this.
  GameStoreService& Store() { return *ServiceProvider::GetService<GameStoreService>(); }
  int Completed(GameStoreService& store) {
    store.OnPurchaseCompleted.Register(Handler<>::Lambda([this] { ++_completed; }));
    return 0;
  }

  TestEconomy _economy;
  Reward* _firstBall;
  Reward* _otherBall;
  Reward* _firstPaddle;
  Reward* _adPaddle;
  Reward* _gems;
  Reward* _splits;
  Reward* _luckyGems;
  Reward* _freebie;
  int _completed = 0;
};

TEST_F(GameStoreServiceTest, FreshSaveEndsWithBothFirstSkinsOwnedEquippedAndSaved) {
  Store();
  for (const PlayerGameData& data : {Data(), Stored()}) {
    EXPECT_TRUE(Owns(data, _firstBall->ID()));
    EXPECT_TRUE(Owns(data, _firstPaddle->ID()));
    EXPECT_EQ(data.equippedballskin(), _firstBall->ID());
    EXPECT_EQ(data.equippedpaddleskin(), _firstPaddle->ID());
  }
  // Exactly two entries: neither skin was added twice and nothing else was unlocked.
  EXPECT_EQ(Data().unlockedids_size(), 2);
}

TEST_F(GameStoreServiceTest, StartKeepsAValidSkinAndReplacesOneThatNoLongerExists) {
  Data().set_equippedballskin(_otherBall->ID());
  // The hash of a name that no catalogue item carries plays the part of a skin that has been taken
  // out of the game.
  Data().set_equippedpaddleskin(NameHash("Paddle_Removed"));
  Save().Save();
  GameStoreService& store = Store();
  EXPECT_EQ(Data().equippedballskin(), _otherBall->ID());
  EXPECT_EQ(Data().equippedpaddleskin(), _firstPaddle->ID());
  EXPECT_EQ(store.GetCurrentBallEquipped(), _otherBall);

  int equips = 0;
  store.OnItemEquipped.Register(Handler<>::Lambda([&] { ++equips; }));
  // The worn ball is valid, so this call must raise no equip event.
  store.EnsureAnyBallSkinIsEquipped();
  EXPECT_EQ(equips, 0);
  Data().set_equippedballskin(12345);
  // The getter answers with the first ball even while the save holds an ID that matches no item.
  // The call after it then makes that choice lasting, with one event and a write.
  EXPECT_EQ(store.GetCurrentBallEquipped(), _firstBall);
  store.EnsureAnyBallSkinIsEquipped();
  EXPECT_EQ(equips, 1);
  EXPECT_EQ(Stored().equippedballskin(), _firstBall->ID());
}

TEST_F(GameStoreServiceTest, DiamondPurchaseWithTheExactBalance) {
  GameStoreService& store = Store();
  Completed(store);
  // UpdateDiamondCount takes a difference, not a total, so subtracting the current balance leaves
  // exactly 100, the price of the ball.
  Save().UpdateDiamondCount(100 - Data().diamonds());
  store.Purchase(*_otherBall);
  EXPECT_EQ(Data().diamonds(), 0);
  EXPECT_TRUE(store.IsItemPurchased(*_otherBall));
  EXPECT_FALSE(store.IsEquipped(*_otherBall)) << "a bought skin is not equipped by itself";
  EXPECT_EQ(_completed, 1);
  EXPECT_TRUE(StateActive(UIStates::ShopPopup));
  const std::optional<ShopPopupConfig> popup = UIShopPopupQueue::TakeNext();
  ASSERT_TRUE(popup.has_value());
  EXPECT_EQ(popup->Reward, _otherBall);
  EXPECT_EQ(Stored().diamonds(), 0);
  EXPECT_TRUE(Owns(Stored(), _otherBall->ID()));
}

TEST_F(GameStoreServiceTest, RefusedPurchasesLogTheItemAndChangeNothing) {
  struct Case {
    const char* name;
    int balance;
    const Reward* item;
  };
  // 99 is one diamond short of the price of 100; the freebie is refused although 1000 diamonds are
  // at hand.
  const Case cases[] = {{"short", 99, _otherBall}, {"unpriced", 1000, _freebie}};
  GameStoreService& store = Store();
  Completed(store);
  for (const Case& c : cases) {
    Save().UpdateDiamondCount(c.balance - Data().diamonds());
    // Saved first, so the stored text already holds the new balance and any write made by the
    // refused purchase would show as a difference.
    Save().Save();
    const Reward& item = *c.item;
    const std::string before = this->_store.ReadString(SaveService::PLAYER_KEY).value;
    // Cleared for each case, so a message from the case before cannot satisfy the check.
    _log.Clear();
    store.Purchase(item);
    EXPECT_TRUE(_log.Contains(LogLevel::Error,
                              "Item " + item.Name + " could not be bought. Are you missing something?"))
        << c.name;
    EXPECT_EQ(Data().diamonds(), c.balance) << c.name;
    EXPECT_EQ(this->_store.ReadString(SaveService::PLAYER_KEY).value, before) << c.name;
    EXPECT_EQ(Data().powerupinstantquantity(), FreshSave().powerupinstantquantity()) << c.name;
  }
  EXPECT_EQ(_completed, 0);
  EXPECT_TRUE(UIShopPopupQueue::Empty());
  EXPECT_FALSE(StateActive(UIStates::ShopPopup));
}

TEST_F(GameStoreServiceTest, AdvertisementPurchaseGrantsOnlyWhenWatched) {
  GameStoreService& store = Store();
  Completed(store);
  AdReady();
  const int diamonds = Data().diamonds();
  // Purchase only asks for the advertisement to be shown; the grant happens when the SDK reports
  // it watched.
  store.Purchase(*_adPaddle);
  ASSERT_EQ(_ads->ShowRequests.size(), 1u);
  EXPECT_FALSE(store.IsItemPurchased(*_adPaddle)) << "nothing before the answer";
  _ads->ReportWatched(AdService::Rewarded());
  EXPECT_TRUE(store.IsItemPurchased(*_adPaddle));
  EXPECT_EQ(Data().diamonds(), diamonds) << "no diamonds for an advertisement item";
  EXPECT_EQ(_completed, 1);
  EXPECT_EQ(UIShopPopupQueue::Count(), 1);

  // A failed display: no count, no grant, no popup.
  _ads->ReportLoaded(AdService::Rewarded());
  store.Purchase(*_gems);
  _ads->ReportDisplayFailed(AdService::Rewarded());
  // Nothing loaded: refused at once.
  store.Purchase(*_gems);
  EXPECT_EQ(Data().diamonds(), diamonds);
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*_gems), 3);
  // One request for the paddle and one for the gems whose display failed. That attempt used up the
  // loaded advertisement, so the last purchase made no request.
  EXPECT_EQ(_ads->ShowRequests.size(), 2u);
  EXPECT_EQ(_completed, 1);
  EXPECT_EQ(UIShopPopupQueue::Count(), 1);
}

TEST_F(GameStoreServiceTest, RandomItemShowsTheAmountItGranted) {
  GameStoreService& store = Store();
  AdReady();
  const int before = Data().diamonds();
  store.Purchase(*_luckyGems);
  _ads->ReportWatched(AdService::Rewarded());
  const std::optional<ShopPopupConfig> popup = UIShopPopupQueue::TakeNext();
  ASSERT_TRUE(popup.has_value());
  EXPECT_GE(popup->Amount, 10);
  EXPECT_LE(popup->Amount, 40);
  // The amount must be drawn once and used for both the grant and the popup; a second draw could
  // show a number the player did not get.
  EXPECT_EQ(Data().diamonds() - before, popup->Amount);
}

TEST_F(GameStoreServiceTest, DailyLimitResetsAtMidnightUtc) {
  // A player nine hours ahead of UTC: their evening is the same UTC day, the UTC midnight counts.
  _clock.SetUtcOffset(std::chrono::hours{9});
  // One second into the UTC day, which is 09:00:01 on the player's own clock.
  _clock.Set(MakeUtcTime(2026, 12, 23, 0, 0, 1));
  GameStoreService& store = Store();
  Completed(store);
  // Added on top of the fresh balance, which is why the expected total below starts from
  // FreshSave().
  Save().UpdateDiamondCount(1000);
  for (int i = 0; i < 3; ++i) store.Purchase(*_splits);
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*_splits), 0);
  _log.Clear();
  store.Purchase(*_splits);  // silently refused
  EXPECT_TRUE(_log.Lines().empty());
  EXPECT_EQ(_completed, 3);
  // Three packs of 3 give 9 power-ups and cost 3 times 40, so 120 diamonds. The refused fourth
  // purchase adds to neither.
  EXPECT_EQ(Data().powerupmultiplequantity(), FreshSave().powerupmultiplequantity() + 9);
  EXPECT_EQ(Data().diamonds(), FreshSave().diamonds() + 1000 - 120);

  // On the player's clock it is already 08:59:59 on the 24th, so a limit kept by local days would
  // have been reset by now.
  _clock.Set(MakeUtcTime(2026, 12, 23, 23, 59, 59));
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*_splits), 0);
  _clock.Set(MakeUtcTime(2026, 12, 24, 0, 0, 0));
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*_splits), 3);
  store.Purchase(*_splits);
  EXPECT_EQ(_completed, 4);
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*_splits), 2);
}

TEST_F(GameStoreServiceTest, DayNumberCountsWholeUtcDaysFromTheHistoryPoint) {
  GameStoreService& store = Store();
  struct Case {
    UtcTime at;
    int day;
  };
  // The day changes exactly at midnight and part days are dropped: noon on 1 January 2023 is 365.5
  // days after the start and gives 365.
  const Case cases[] = {{MakeUtcTime(2022, 1, 1, 0, 0, 0), 0},
                        {MakeUtcTime(2022, 1, 1, 23, 59, 59), 0},
                        {MakeUtcTime(2022, 1, 2, 0, 0, 0), 1},
                        {MakeUtcTime(2023, 1, 1, 12, 0, 0), 365}};
  for (const Case& c : cases) {
    _clock.Set(c.at);
    EXPECT_EQ(store.GetCurrentDay(), c.day);
  }
  EXPECT_EQ(GameStoreService::HistoryPoint(), MakeUtcTime(2022, 1, 1));
}

TEST_F(GameStoreServiceTest, EquipTakesOnlySkins) {
  GameStoreService& store = Store();
  int equips = 0;
  store.OnItemEquipped.Register(Handler<>::Lambda([&] { ++equips; }));
  Data().set_diamonds(77);  // unsaved: a save would write it
  // Diamonds are not a skin, so the call must raise no event and must not save; the stored balance
  // would otherwise become 77.
  store.EquipItemSkin(*_gems);
  EXPECT_EQ(equips, 0);
  EXPECT_NE(Stored().diamonds(), 77);
  EXPECT_FALSE(store.IsEquipped(*_gems));
  EXPECT_FALSE(store.IsItemPurchased(*_gems));

  store.EquipItemSkin(*_adPaddle);  // ownership is the screens' concern
  EXPECT_EQ(equips, 1);
  EXPECT_TRUE(store.IsEquipped(*_adPaddle));
  // One paddle is worn at a time, so equipping the new one takes the first one off.
  EXPECT_FALSE(store.IsEquipped(*_firstPaddle));
  EXPECT_EQ(store.GetCurrentRacketEquipped(), _adPaddle);
  EXPECT_EQ(Stored().equippedpaddleskin(), _adPaddle->ID());
}

TEST_F(GameStoreServiceTest, OwnedSkinIsNotSoldAgain) {
  GameStoreService& store = Store();
  Completed(store);
  Save().UpdateDiamondCount(300 - Data().diamonds());
  store.Purchase(*_otherBall);
  ASSERT_EQ(Data().diamonds(), 200);
  _log.Clear();
  // The 200 diamonds left would pay for the ball again, so it is ownership and not the balance
  // that stops this purchase.
  store.Purchase(*_otherBall);
  EXPECT_EQ(Data().diamonds(), 200);
  EXPECT_EQ(_completed, 1);
  EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Item Ball_Other is already owned."));
  AdReady();
  store.Purchase(*_adPaddle);
  _ads->ReportWatched(AdService::Rewarded());
  // A second advertisement is made ready so that the refusal below cannot be put down to having
  // none loaded.
  _ads->ReportLoaded(AdService::Rewarded());
  store.Purchase(*_adPaddle);  // no second advertisement for a skin already won
  EXPECT_EQ(_ads->ShowRequests.size(), 1u);
  EXPECT_EQ(_completed, 2);
}

TEST_F(GameStoreServiceTest, APurchaseWhoseSaveFailsKeepsNeitherTheItemNorThePrice) {
  GameStoreService& store = Store();
  Completed(store);
  AdReady();
  Save().UpdateDiamondCount(500 - Data().diamonds());
  // Sets the state that the failed purchases must return to, both in memory and in the store.
  ASSERT_TRUE(Save().Save());
  std::vector<int> balances;
  // Registered after the balance is set up, so the list holds only the changes that the purchases
  // announce.
  Save().OnDiamondAmountUpdated.Register(
      Handler<int>::Lambda([&](int balance) { balances.push_back(balance); }));
  // Has to come before the snapshot: reading a limit may add counters to the live save, and the
  // comparison of the serialized text would then fail for a reason other than a purchase.
  ASSERT_EQ(store.GetRemainingDailyLimitOfItem(*_splits), 3);  // makes the shop's empty counters
  const std::string saved = this->_store.ReadString(SaveService::PLAYER_KEY).value;
  const std::string inMemory = SerializeSave(Data());

  this->_store.FailWrites("database or disk is full");
  EXPECT_FALSE(store.Purchase(*_otherBall));  // a skin for diamonds
  EXPECT_EQ(balances, (std::vector<int>{400, 500})) << "the price is given back, and shown";
  EXPECT_FALSE(store.Purchase(*_splits));      // a counted pack for diamonds
  // For an advertisement item, true means that the advertisement was started, not that the item
  // was granted.
  EXPECT_TRUE(store.Purchase(*_gems));         // the advertisement is shown...
  _ads->ReportWatched(AdService::Rewarded());  // ...but its grant cannot be saved
  // Comparing the whole serialized save covers balance, unlocked items, power-ups and daily
  // counters at once, so an incomplete rollback of any of them shows.
  EXPECT_EQ(SerializeSave(Data()), inMemory);
  EXPECT_FALSE(store.IsItemPurchased(*_otherBall));
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*_splits), 3);
  EXPECT_EQ(store.GetRemainingDailyLimitOfItem(*_gems), 3);
  EXPECT_EQ(this->_store.ReadString(SaveService::PLAYER_KEY).value, saved);
  EXPECT_EQ(_completed, 0);
  EXPECT_TRUE(UIShopPopupQueue::Empty());
  EXPECT_FALSE(StateActive(UIStates::ShopPopup));
  EXPECT_TRUE(
      _log.Contains(LogLevel::Error, "Item Ball_Other was not bought: the purchase could not be saved."));

  // Once the store writes again, the same purchase goes through whole.
  this->_store.FailWrites(std::nullopt);
  EXPECT_TRUE(store.Purchase(*_otherBall));
  EXPECT_EQ(Stored().diamonds(), 400);
  EXPECT_TRUE(Owns(Stored(), _otherBall->ID()));
  EXPECT_EQ(_completed, 1);
}

TEST_F(GameStoreServiceTest, ASaveUnreadAtStartIsLoadedByTheFirstSaveAndTheStartingSkinsApplyToIt) {
  // Progress of an earlier run: diamonds, a bought ball worn, and no paddle at all.
  PlayerGameData progress = FreshSave();
  progress.set_diamonds(900);
  progress.add_unlockedids(_otherBall->ID());
  progress.set_equippedballskin(_otherBall->ID());
  ASSERT_TRUE(_store.SetString(SaveService::PLAYER_KEY, EncodeSave(progress)));
  // Must be set before the save service is first used, so that its initial load fails and the 900
  // diamonds stay unseen.
  _store.FailReads("database is locked");
  SaveService& save = Save();
  // Kept to show that the late load fills the same object, so code that holds a reference to
  // PlayerData goes on seeing the current save.
  const PlayerGameData* held = &save.PlayerData;
  ASSERT_EQ(save.PlayerData.diamonds(), 0);
  _store.FailReads(std::nullopt);

  // The store's start saves the starting skins: that first save finds the entry readable.
  GameStoreService& shop = Store();
  EXPECT_EQ(&save.PlayerData, held);
  // Both sides survive the late load: the progress keeps its diamonds and its worn ball, and the
  // starting skins are added to it. The paddle is equipped because the progress had none.
  for (const PlayerGameData& data : {Data(), Stored()}) {
    EXPECT_EQ(data.diamonds(), 900);
    EXPECT_TRUE(Owns(data, _otherBall->ID()));
    EXPECT_TRUE(Owns(data, _firstBall->ID()));
    EXPECT_TRUE(Owns(data, _firstPaddle->ID()));
    EXPECT_EQ(data.equippedballskin(), _otherBall->ID());
    EXPECT_EQ(data.equippedpaddleskin(), _firstPaddle->ID());
  }
  // A read that failed only for a while must not lead to the entry being set aside as unreadable.
  EXPECT_FALSE(_store.Has(SaveService::UNREADABLE_KEY).value);
  EXPECT_EQ(shop.GetCurrentBallEquipped(), _otherBall);
}

TEST_F(GameStoreServiceTest, APurchaseWhoseSaveLoadsTheUnreadSaveInsteadIsNotMade) {
  PlayerGameData progress = FreshSave();
  progress.set_diamonds(900);
  ASSERT_TRUE(_store.SetString(SaveService::PLAYER_KEY, EncodeSave(progress)));
  _store.FailReads("database is locked");
  GameStoreService& shop = Store();  // its first save is refused: the entry is still unread
  Completed(shop);
  AdReady();
  // Reads work again only now, so the save made by the purchase itself is the one that finds the
  // stored progress and loads it.
  _store.FailReads(std::nullopt);
  ASSERT_TRUE(shop.Purchase(*_adPaddle));
  _ads->ReportWatched(AdService::Rewarded());
  // The grant was made on the fresh save, which the player's progress replaced whole.
  EXPECT_FALSE(shop.IsItemPurchased(*_adPaddle));
  EXPECT_EQ(_completed, 0);
  EXPECT_TRUE(UIShopPopupQueue::Empty());
  EXPECT_TRUE(_log.Contains(LogLevel::Error,
                            "Item Paddle_Ad was not bought: the stored save was loaded in its place."));
  EXPECT_EQ(Stored().diamonds(), 900);
  // The stored progress held no paddle, so this one shows that the starting skins were applied
  // again to the loaded save.
  EXPECT_TRUE(Owns(Stored(), _firstPaddle->ID()));
  EXPECT_EQ(Stored().equippedpaddleskin(), _firstPaddle->ID());
  // Bought again, it is kept.
  _ads->ReportLoaded(AdService::Rewarded());
  // The stored save is loaded by now, so this grant is made on the player's real progress and can
  // be written.
  ASSERT_TRUE(shop.Purchase(*_adPaddle));
  _ads->ReportWatched(AdService::Rewarded());
  EXPECT_TRUE(Owns(Stored(), _adPaddle->ID()));
  EXPECT_EQ(_completed, 1);
}

TEST_F(GameStoreServiceTest, AnswerAfterTheStoreIsGoneChangesNothing) {
  GameStoreService& store = Store();
  AdReady();
  store.Purchase(*_adPaddle);
  // Removed while the advertisement is still pending, so the answer arrives with no store left to
  // act on it. The save service stays, which lets the check below look for a grant.
  ServiceProvider::RemoveService<GameStoreService>();
  _ads->ReportWatched(AdService::Rewarded());
  EXPECT_FALSE(Owns(Data(), _adPaddle->ID()));
}

}  // namespace
}  // namespace vellomar

namespace vellomar {
namespace {

// Installs no TestEconomy, so the store works with the configuration the game gets by itself.
class ShippedStoreTest : public EconomyTest {};

TEST_F(ShippedStoreTest, FreshSaveOwnsAndWearsTheFirstSkinOfEachPage) {
  GameStoreService& store = *ServiceProvider::GetService<GameStoreService>();
  // ASSERT rather than EXPECT, because front() on an empty page is undefined and the test has to
  // stop before it.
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
