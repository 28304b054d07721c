/*
 * Runs the character shop and what surrounds it on scenes built in code: paging, buying,
 * selecting, coins for a video, the loading overlay and the player's look in gameplay. Most tests
 * write preferences, call build(), run one frame so the components start, then call the screen's
 * operations directly and read back preferences, panels, texts and materials. Preferences and
 * materials carry over between the cases of a loop, so the loops set them again and destroy the
 * old object before the next case. Time moves through t.frames and run, which lets a test check
 * just before and just after a wait ends.
 */
#include "FrontendFixture.h"
#include "base/PrefKeys.h"
#include "frontend/Loading.h"
#include "frontend/UpgradePlayerStat.h"
#include "frontend/VehicleSelection.h"
#include "platform/render/Material.h"
#include "services/AdsNetwork.h"
#include "services/RewardedFlow.h"

namespace {

using frontend_test::FrontendFixture;

engine::Texture tex(const std::string& p) { return engine::Texture{p, 4, 4}; }

// The number n ends all three texture paths, so a material's path tells which character dressed
// it: n = 1 gives "skin1", "helmet1" and "bike1".
SelectedModelCharacteristics character(float speed, float brakes, float grip, int price, int n) {
  const std::string i = std::to_string(n);
  return {speed, brakes, grip, price, tex("skin" + i), tex("helmet" + i), tex("bike" + i)};
}

class CharacterSelectionTest : public FrontendFixture {
 protected:
  CharacterSelectionTest() : FrontendFixture("04_CharacterSelection") {}

  // Returns before the component has started. Preferences that the start reads must be written
  // before the next frame, and the widgets hold their initial state until then.
  VehicleSelection* build(SetLoading useLoading = SetLoading::no) {
    auto* v = obj("Selection")->addComponent<VehicleSelection>();
    v->UseLoading = useLoading;
    v->RewardedCoins = 150;
    v->totalCashText = engine::Ref<engine::Text>(text("Cash"));
    v->PriceText = engine::Ref<engine::Text>(text("Price", "0"));
    // Buy starts visible and Select hidden, the opposite of what an owned first character needs,
    // so the checks after the first frame prove that the screen switched them.
    v->buyButton = ref(obj("Buy", true));
    v->selectButton = ref(obj("Select", false));
    v->NECMessage = ref(obj("NotEnough", false));
    v->ConfirmBuy = ref(obj("Confirm", false));
    v->CheckInternet = ref(obj("CheckInternet", false));
    v->PermissionForAd = ref(obj("Permission", false));
    v->youAreRewarded = ref(obj("Rewarded", false));
    v->LockMark = ref(obj("Lock", false));
    v->ConfirmText = engine::Ref<engine::Text>(text("ConfirmBody"));
    v->NECText = engine::Ref<engine::Text>(text("NotEnoughBody"));
    v->RewardedText = engine::Ref<engine::Text>(text("RewardedBody"));
    v->nextButton = ref(&button("Next")->object());
    v->previousButton = ref(&button("Previous")->object());
    v->hud = ref(obj("Hud"));
    // The order fixes the indices of specsSlider: 0 is speed, 1 brakes, 2 grip. The bars start
    // empty so that their growth can be worked out from 0.
    for (const char* n : {"SpeedBar", "BrakesBar", "GripBar"}) {
      auto* img = obj(n)->addComponent<engine::Image>();
      img->fillAmount = 0;
      v->specsSlider.push_back(engine::Ref<engine::Image>(img));
    }
    v->SkinMaterial = &skin;
    v->HelmatMaterial = &helmet;
    v->BikeMaterial = &bike;
    // The prices 0, 500 and 2000 give one free character, one that the tests can afford and one
    // that stays out of reach.
    v->ModelSpecs = {character(80, 40, 60, 0, 0), character(50, 90, 20, 500, 1), character(100, 100, 100, 2000, 2)};
    v->Items = 3;
    return v;
  }
  // The components write to these through pointers, so a test reads mainTexture.path here without
  // looking up a scene object.
  engine::Material skin, helmet, bike;
};

// The test saves nothing but the cash, so the ownership of character 0 read back below was written
// by the screen when it started.
TEST_F(CharacterSelectionTest, StartOwnsTheFirstCharacterAndSetsThePaging) {
  prefs().setInt(keys::Cash, 250);
  auto* v = build();
  t.frames(1);
  EXPECT_EQ(prefs().getInt(keys::boughtItem(0)), 1);
  EXPECT_EQ(v->totalCashText->text, "250");
  EXPECT_FALSE(v->buyButton->activeSelf());
  EXPECT_TRUE(v->selectButton->activeSelf());
  EXPECT_FALSE(v->previousButton->getComponent<engine::Button>()->interactable);
  EXPECT_TRUE(v->nextButton->getComponent<engine::Button>()->interactable);
  EXPECT_EQ(skin.mainTexture.path, "skin0");
}

TEST_F(CharacterSelectionTest, PurchaseNeedsTheWholePrice) {
  struct Case {
    int cash;
    bool confirms;
    int cashAfter;
    int owned;
  } cases[] = {{500, true, 0, 1},      // exactly the balance: 500 - 500 = 0
               {499, false, 499, 0},   // one coin short: the not-enough-coins message
               {800, true, 300, 1}};   // 800 - 500
  for (const auto& c : cases) {
    SCOPED_TRACE("cash " + std::to_string(c.cash));
    // Without the reset, the purchase made by the first case would leave character 1 owned, and
    // the 499-coin case would find nothing to buy.
    prefs().reset();
    prefs().setInt(keys::Cash, c.cash);
    auto* v = build();
    t.frames(1);
    v->Next();
    EXPECT_EQ(v->arrayIndex, 1);
    EXPECT_EQ(v->PriceText->text, "500");
    EXPECT_TRUE(v->buyButton->activeSelf());
    v->Buy();
    // The hud is hidden behind either message, and both ways out, Yes and OKButton, have to bring
    // it back.
    EXPECT_FALSE(v->hud->activeSelf());
    EXPECT_EQ(v->ConfirmBuy->activeSelf(), c.confirms);
    EXPECT_EQ(v->NECMessage->activeSelf(), !c.confirms);
    if (c.confirms) {
      v->Yes();
    } else {
      v->OKButton();
    }
    EXPECT_TRUE(v->hud->activeSelf());
    EXPECT_EQ(prefs().getInt(keys::Cash), c.cashAfter);
    EXPECT_EQ(prefs().getInt(keys::boughtItem(1)), c.owned);
    // A purchase is recorded under two keys, which must agree: both 1 after buying, both 0 after a
    // refusal.
    EXPECT_EQ(prefs().getInt(keys::purchasedIndex(1)), c.owned);
    if (c.confirms) {
      EXPECT_EQ(v->totalCashText->text, std::to_string(c.cashAfter)) << "the bare number beside the coin icon";
    }
    EXPECT_EQ(v->selectButton->activeSelf(), c.owned == 1);
    // Just the Selection object is removed. Panels from earlier cases stay in the scene under the
    // same names, so the checks go through the references in v and not by name.
    v->object().destroy();
    t.frames(1);
  }
}

TEST_F(CharacterSelectionTest, SelectingAnUnownedCharacterKeepsTheSavedOneButLeaves) {
  prefs().setInt(keys::EquipedItem, 0);
  auto* v = build();
  t.frames(1);
  v->Next();
  v->Next();
  v->Next();  // on the last character: only the animation and the sound
  EXPECT_EQ(v->arrayIndex, 2);
  EXPECT_FALSE(v->nextButton->getComponent<engine::Button>()->interactable);
  v->Select();
  EXPECT_EQ(prefs().getInt(keys::EquipedItem), 0);
  // The stats saved for the ride come from the character on display, 100 for index 2, although the
  // saved choice is still index 0 with a speed of 80.
  EXPECT_FLOAT_EQ(prefs().getFloat(keys::Speed), 100);
  t.frames(1);
  EXPECT_EQ(e().activeSceneName(), "05_LevelSelection");
}

TEST_F(CharacterSelectionTest, StatBarsCloseTheFrameTimesShareOfTheirDistance) {
  auto* v = build();
  // Character 0: speed 80 -> 0.8. After 0.25 s: 0 + 0.8 * 0.25 = 0.2; after another: 0.2 + 0.6 * 0.25 = 0.35.
  t.frames(1, 0.25);
  EXPECT_NEAR(v->specsSlider[0]->fillAmount, 0.2f, 1e-5);
  t.frames(1, 0.25);
  EXPECT_NEAR(v->specsSlider[0]->fillAmount, 0.35f, 1e-5);
  // Brakes 40 -> 0.4: 0.1 then 0.175.
  EXPECT_NEAR(v->specsSlider[1]->fillAmount, 0.175f, 1e-5);
  // A frame of a second or more jumps straight to the target (the share is capped at 1).
  v->Next();
  // Without the cap this frame would overshoot: 0.35 + 0.15 * 1.5 = 0.575 instead of 0.5.
  t.frames(1, 1.5);
  EXPECT_NEAR(v->specsSlider[0]->fillAmount, 0.5f, 1e-5);
  // Grip has to fall here: two frames took it from 0 to 0.15 and then 0.2625 on the way to 0.6,
  // and character 1's target is 0.2.
  EXPECT_NEAR(v->specsSlider[2]->fillAmount, 0.2f, 1e-5);
  EXPECT_EQ(bike.mainTexture.path, "bike1");
}

TEST_F(CharacterSelectionTest, RewardedCoinsWithoutAdControllerShowCheckInternet) {
  prefs().setInt(keys::Cash, 10);
  auto* v = build();
  t.frames(1);
  v->WatchVideo();
  // The scene has no ad controller, so agreeing to the video ends in the failure panel and the
  // balance stays at 10.
  v->WatchVideo_yes();
  EXPECT_TRUE(v->CheckInternet->activeSelf());
  EXPECT_EQ(prefs().getInt(keys::Cash), 10);
  v->RewardSuccessfull();  // as the ad controller calls it after the reward: 10 + 150
  EXPECT_EQ(prefs().getInt(keys::Cash), 160);
  EXPECT_EQ(v->totalCashText->text, "160");
  EXPECT_EQ(v->RewardedText->text, "+150 coins! You now have 160.");
  EXPECT_TRUE(v->youAreRewarded->activeSelf());
}

TEST_F(CharacterSelectionTest, OwnedCatsShowNoPriceAndLockedOnesCarryTheLock) {
  // 700 pays for the 500-coin cat and leaves 200, too little for the 2000-coin one, so one run
  // covers both a purchase and a refusal.
  prefs().setInt(keys::Cash, 700);
  auto* v = build();
  t.frames(1);
  auto expectOwned = [&](bool owned) {
    EXPECT_EQ(v->PriceText->object().activeSelf(), !owned);
    EXPECT_EQ(v->LockMark->activeSelf(), !owned);
    EXPECT_EQ(v->buyButton->activeSelf(), !owned);
    EXPECT_EQ(v->selectButton->activeSelf(), owned);
  };
  expectOwned(true);  // the first cat
  v->Next();
  expectOwned(false);
  v->Buy();
  EXPECT_EQ(v->ConfirmText->text, "Buy this cat for 500 coins? You have 700.");
  v->Yes();
  expectOwned(true);
  v->Next();  // 2000: more than the 200 left
  expectOwned(false);
  v->Buy();
  EXPECT_TRUE(v->NECMessage->activeSelf());
  EXPECT_EQ(v->NECText->text, "This cat costs 2000 coins; you have 200. Finish levels or watch a video to earn more.");
  v->OKButton();
  v->Previous();
  expectOwned(true);  // bought earlier, still owned when paged back to
}

TEST_F(CharacterSelectionTest, WatchingForCoinsShowsOneStateAtATimeAndTheCoinsMatchTheBalance) {
  // The ad controller with the local client: initialised at 0.5 s, the rewarded ad ready at
  // 1.5 s, a video of 15 s.
  auto* ads = obj("Ads")->addComponent<AdsNetwork>();
  ads->RewardedUnitID = "rewarded-1";
  prefs().setInt(keys::Cash, 10);
  auto* v = build();
  auto* flow = v->object().addComponent<RewardedFlow>();
  flow->LoadingPanel = ref(obj("LoadingVideo", false));
  flow->ShowingPanel = ref(obj("VideoPlaying", false));
  t.frames(1);
  const std::vector<engine::SceneObject*> panels = {v->PermissionForAd.get(), v->CheckInternet.get(), v->youAreRewarded.get(),
                                                     flow->LoadingPanel.get(), flow->ShowingPanel.get()};
  // Lists every panel that is up, so comparing with a single name checks both that this panel
  // shows and that the other four are closed.
  auto shown = [&] {
    std::vector<std::string> up;
    for (auto* p : panels)
      if (p->activeSelf()) up.push_back(p->name);
    return up;
  };
  using Names = std::vector<std::string>;
  v->WatchVideo();
  EXPECT_EQ(shown(), Names{"Permission"});
  v->WatchVideo_yes();  // asked before any ad is ready
  EXPECT_EQ(shown(), Names{"LoadingVideo"});
  // About 1 s in: the ads are initialised but the rewarded ad is not ready until 1.5 s, so the
  // request keeps waiting.
  run(1);
  EXPECT_EQ(shown(), Names{"LoadingVideo"});
  // The ad became ready at 1.5 s and the waiting request started it without a second tap.
  run(1);
  EXPECT_EQ(shown(), Names{"VideoPlaying"});
  EXPECT_EQ(prefs().getInt(keys::Cash), 10) << "nothing is granted before the video ends";
  // The video that began near 1.5 s ends near 16.5 s, and the clock now stands at about 17 s.
  run(15);
  EXPECT_EQ(shown(), Names{"Rewarded"});
  EXPECT_EQ(prefs().getInt(keys::Cash), 160);
  EXPECT_EQ(v->totalCashText->text, "160");
  EXPECT_EQ(v->RewardedText->text, "+150 coins! You now have 160.");
  run(30);
  EXPECT_EQ(shown(), Names{"Rewarded"}) << "no late failure lands on the reward";
  EXPECT_EQ(prefs().getInt(keys::Cash), 160);
}

TEST_F(CharacterSelectionTest, SelectThroughTheOverlayLeavesSevenSecondsLater) {
  auto* overlay = obj("Overlay", false);
  auto* title = obj("Title")->addComponent<engine::Image>();
  title->sprite = {"title", 10, 10};
  auto* l = obj("LoadingController")->addComponent<Loading>();
  l->LoadingObj = ref(overlay);
  l->LoadingTitile = engine::Ref<engine::Image>(title);
  l->LoadingAd = {"title_ad", 300, 120};
  auto* v = build(SetLoading::yes);
  t.frames(1);
  v->Select();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(title->sprite.path, "title_ad");  // online
  EXPECT_EQ(title->size, engine::Vec2(300, 120));
  // The two checks enclose the change: at 6.8 s the old scene must still be active, at 7.2 s the
  // new one.
  run(6.8);  // 2 + 5 = 7 s
  EXPECT_EQ(e().activeSceneName(), "04_CharacterSelection");
  run(0.4);
  EXPECT_EQ(e().activeSceneName(), "05_LevelSelection");
}

TEST_F(CharacterSelectionTest, OfflineOverlayKeepsItsTitle) {
  e().device().setReachability(engine::Reachability::NotReachable);
  auto* title = obj("Title")->addComponent<engine::Image>();
  title->sprite = {"title", 10, 10};
  auto* l = obj("LoadingController")->addComponent<Loading>();
  l->LoadingObj = ref(obj("Overlay", false));
  l->LoadingTitile = engine::Ref<engine::Image>(title);
  l->LoadingAd = {"title_ad", 300, 120};
  // Loading::instance is used below, so the component needs this frame to start first.
  t.frames(1);
  Loading::instance->LoadingScreen(2, 0);  // 0 s: two seconds after the overlay shows
  EXPECT_EQ(title->sprite.path, "title");
  run(1.8);
  EXPECT_EQ(e().activeSceneName(), "04_CharacterSelection");
  run(0.4);
  EXPECT_EQ(e().activeSceneName(), "03_ModeSelection");
}

TEST_F(CharacterSelectionTest, GameplayDressesThePlayerAsTheSavedCharacter) {
  struct Case {
    int saved;
    const char* skin;
  } cases[] = {{0, "skin0"}, {2, "skin2"}, {9, "skin2"}};  // 9: beyond the three skins, clamped to the last
  for (const auto& c : cases) {
    SCOPED_TRACE("EquipedItem " + std::to_string(c.saved));
    // Saved before the component exists, because it picks the textures when it starts.
    prefs().setInt(keys::EquipedItem, c.saved);
    auto* u = obj("Player")->addComponent<UpgradePlayerStat>();
    u->SkinMaterial = &skin;
    u->HelmatMaterial = &helmet;
    u->BikeMaterial = &bike;
    for (int i = 0; i < 3; ++i)
      u->playerSkins.push_back({tex("skin" + std::to_string(i)), tex("helmet" + std::to_string(i)), tex("bike" + std::to_string(i))});
    t.frames(1);
    EXPECT_EQ(skin.mainTexture.path, c.skin);
    // Character 4 of the skin name is its digit: "skin2" gives '2' and so "bike2". This works for
    // single-digit indices.
    EXPECT_EQ(bike.mainTexture.path, std::string("bike") + c.skin[4]);
    EXPECT_EQ(helmet.mainTexture.path, std::string("helmet") + c.skin[4]);
    u->object().destroy();
    t.frames(1);
  }
  EXPECT_EQ(traced("saved character 9 is beyond the 3 skins; using 2"), 1);
}

}  // namespace
