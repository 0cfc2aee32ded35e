#!/usr/bin/env python3
"""Writes the economy content: one file per reward definition under assets/config/rewards/,
and assets/config/GlobalConfig.json tying the shop pages, daily rewards, wheel and worlds.

Run from the repository root:  python3 tools/content/make_content.py
Prices and quantities are tuned against income: a level pays 4 diamonds per star (12 for a
gold medal, 24 doubled), so a mid-price skin costs a handful of good levels.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "config")


def item(kind, skin, quantity=1, cost=0, ad=False, limit=0, rand=None, ref=None):
    data = {"Type": kind, "Skin": skin, "Quantity": quantity, "Cost": cost}
    if ad:
        data["IsAdPurchase"] = True
    if limit:
        data["DailyLimit"] = limit
    if rand:
        data["IsRandom"] = True
        data["Min"], data["Max"] = rand
    if ref:
        # Shares the identity of the shop item: owning it here owns it there.
        data["IsCustomId"] = True
        data["IdReference"] = ref
    return data


REWARDS = {
    # Ball skins: the first is the starting skin.
    "Ball_Classic": item("Ball", "ball_classic"),
    "Ball_Ruby": item("Ball", "ball_ruby", cost=120),
    "Ball_Emerald": item("Ball", "ball_emerald", cost=180),
    "Ball_Sapphire": item("Ball", "ball_sapphire", ad=True),
    "Ball_Gold": item("Ball", "ball_gold", cost=400),
    "Ball_Amethyst": item("Ball", "ball_amethyst", ad=True),
    "Ball_Comet": item("Ball", "ball_comet", cost=650),
    "Ball_Pearl": item("Ball", "ball_pearl", cost=300),
    # Paddle skins: the first is the starting skin.
    "Paddle_Classic": item("Paddle", "paddle_classic"),
    "Paddle_Neon": item("Paddle", "paddle_neon", cost=150),
    "Paddle_Wood": item("Paddle", "paddle_wood", ad=True),
    "Paddle_Steel": item("Paddle", "paddle_steel", cost=250),
    "Paddle_Candy": item("Paddle", "paddle_candy", ad=True),
    "Paddle_Lava": item("Paddle", "paddle_lava", cost=500),
    # Diamond packs, paid for by watching an advertisement, a few times a day.
    "Diamonds_AdSmall": item("Diamond", "icon_diamonds_small", quantity=15, ad=True, limit=5),
    "Diamonds_AdLucky": item("Diamond", "icon_diamonds_lucky", quantity=25, ad=True, limit=2, rand=(10, 40)),
    "Diamonds_AdLarge": item("Diamond", "icon_diamonds_large", quantity=50, ad=True, limit=1),
    # Power-up packs.
    "PowerUp_Split3": item("PowerUpMultiple", "icon_split", quantity=3, cost=45),
    "PowerUp_Split10": item("PowerUpMultiple", "icon_split_pack", quantity=10, cost=130),
    "PowerUp_Throw3": item("PowerUpInstante", "icon_throw", quantity=3, cost=45),
    "PowerUp_Throw10": item("PowerUpInstante", "icon_throw_pack", quantity=10, cost=130),
    "PowerUp_SplitAd": item("PowerUpMultiple", "icon_split", quantity=2, ad=True, limit=3),
    "PowerUp_ThrowAd": item("PowerUpInstante", "icon_throw", quantity=2, ad=True, limit=3),
    # Daily rewards, in cycle order; day six gives the pearl ball of the shop.
    "Daily_1": item("Diamond", "icon_diamonds_small", quantity=10),
    "Daily_2": item("PowerUpMultiple", "icon_split", quantity=2),
    "Daily_3": item("Diamond", "icon_diamonds_medium", quantity=25),
    "Daily_4": item("PowerUpInstante", "icon_throw", quantity=2),
    "Daily_5": item("Diamond", "icon_diamonds_lucky", quantity=35, rand=(20, 50)),
    "Daily_6": item("Ball", "ball_pearl", ref="Ball_Pearl"),
    "Daily_7": item("Diamond", "icon_diamonds_large", quantity=100),
    # Lucky wheel slots, in slot order.
    "Wheel_Diamonds10": item("Diamond", "icon_diamonds_small", quantity=10),
    "Wheel_Split1": item("PowerUpMultiple", "icon_split", quantity=1),
    "Wheel_Diamonds25": item("Diamond", "icon_diamonds_medium", quantity=25),
    "Wheel_Throw1": item("PowerUpInstante", "icon_throw", quantity=1),
    "Wheel_DiamondsLucky": item("Diamond", "icon_diamonds_lucky", quantity=30, rand=(5, 60)),
    "Wheel_Split3": item("PowerUpMultiple", "icon_split_pack", quantity=3),
    "Wheel_Diamonds50": item("Diamond", "icon_diamonds_large", quantity=50),
    "Wheel_Throw3": item("PowerUpInstante", "icon_throw_pack", quantity=3),
}

GLOBAL = {
    "ShopConfig": {
        "DiamondPage": ["Diamonds_AdSmall", "Diamonds_AdLucky", "Diamonds_AdLarge"],
        "SkinsPage": ["Ball_Classic", "Ball_Ruby", "Ball_Sapphire", "Ball_Emerald", "Ball_Amethyst",
                      "Ball_Pearl", "Ball_Gold", "Ball_Comet"],
        "RacketPage": ["Paddle_Classic", "Paddle_Neon", "Paddle_Wood", "Paddle_Steel", "Paddle_Candy",
                       "Paddle_Lava"],
        "PowerUpPage": ["PowerUp_SplitAd", "PowerUp_ThrowAd", "PowerUp_Split3", "PowerUp_Throw3",
                        "PowerUp_Split10", "PowerUp_Throw10"],
    },
    "DailyRewards": {"DailyRewardsBank": ["Daily_%d" % i for i in range(1, 8)]},
    "LuckyWheel": {"WheelRewards": ["Wheel_Diamonds10", "Wheel_Split1", "Wheel_Diamonds25", "Wheel_Throw1",
                                    "Wheel_DiamondsLucky", "Wheel_Split3", "Wheel_Diamonds50", "Wheel_Throw3"]},
    "WorldConfigs": ["World1", "World2", "World3"],
}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    rewards = os.path.join(ROOT, "rewards")
    os.makedirs(rewards, exist_ok=True)
    for old in os.listdir(rewards):
        if old.endswith(".json") and old[:-5] not in REWARDS:
            os.remove(os.path.join(rewards, old))
    for name, data in REWARDS.items():
        write(os.path.join(rewards, name + ".json"), data)
    write(os.path.join(ROOT, "GlobalConfig.json"), GLOBAL)


if __name__ == "__main__":
    main()
