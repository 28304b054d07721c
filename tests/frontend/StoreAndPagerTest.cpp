/*
 * Tests the store's item browsing and buying, and the pager that snaps a released scroll row to a
 * page. Both fixtures build their objects by hand and hand the component its references. The store
 * tests then press buttons by name and compare the shown objects with the saved prefs, which carry
 * the coins and the owned items. The pager tests set the scrollbar or the pointer, step frames and
 * watch where the bar's value settles.
 */
#include "FrontendFixture.h"
#include "base/PrefKeys.h"
#include "frontend/playerStoreManager.h"
#include "frontend/swipe.h"

namespace {

using frontend_test::FrontendFixture;

class StoreTest : public FrontendFixture {
 protected:
  // Three items priced 0, 300 and 900.
  playerStoreManager* build() {
    auto* s = obj("Store")->addComponent<playerStoreManager>();
    const char* prices[] = {"0", "300", "900"};
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i);
      s->itemSwipe.push_back(ref(obj("Item" + n)));
      s->ModelSwipe.push_back(ref(obj("Model" + n)));
      s->ItemPrices.push_back(engine::Ref<engine::Text>(text("Price" + n, prices[i])));
      s->ItemPricesImages.push_back(ref(obj("Coin" + n)));
      // The first values are 0.1, 0.2 and 0.3, so the slider alone tells which item is on show.
      s->FirstValues.push_back(0.1f * float(i + 1));
      s->SecondValues.push_back(0.5f);
      s->ThirdValues.push_back(1.0f - 0.1f * float(i));
    }
    s->VideoButton = ref(obj("Video"));
    s->buy_button = ref(obj("BuyBtn"));
    s->select_button = ref(obj("SelectBtn"));
    s->selected_button = ref(obj("SelectedBtn"));
    s->NECMessage = ref(obj("NotEnough", false));
    s->ConfirmBuy = ref(obj("Confirm", false));
    s->next_button = ref(obj("NextBtn"));
    s->prev_button = ref(obj("PrevBtn"));
    s->totalCashText = engine::Ref<engine::Text>(text("Cash"));
    s->FirstProperty = engine::Ref<engine::Slider>(obj("Bar1")->addComponent<engine::Slider>());
    // This frame starts the store with its references in place, so a test that needs a starting
    // balance must write it to the prefs before calling build().
    t.frames(1);
    return s;
  }
};

TEST_F(StoreTest, StartShowsTheFirstItemOwnedAndHidesPreviousAndTheVideoButton) {
  prefs().setInt(keys::Cash, 40);
  auto* s = build();
  // The test never writes this key, so the 1 comes from the store's own start.
  EXPECT_EQ(prefs().getInt(keys::boughtItem(0)), 1);
  EXPECT_EQ(s->totalCashText->text, "40");
  EXPECT_TRUE(s->itemSwipe[0]->activeSelf());
  EXPECT_FALSE(s->itemSwipe[1]->activeSelf());
  EXPECT_FALSE(s->VideoButton->activeSelf());
  EXPECT_FALSE(s->buy_button->activeSelf());
  EXPECT_TRUE(s->selected_button->activeSelf()) << "\"EquipeItem\" 0 is item 0";
  EXPECT_FALSE(s->prev_button->activeSelf());
  EXPECT_TRUE(s->next_button->activeSelf());
  EXPECT_FLOAT_EQ(s->FirstProperty->value, 0.1f);
}

// The index stays within 0..2, and the arrow that would lead past an end is hidden. The button
// handler is called directly here, so the limit must hold even when its arrow is not on screen.
TEST_F(StoreTest, NextAndPreviousStopAtTheEnds) {
  auto* s = build();
  s->BtnController("Previous");  // on the first item: only the click
  EXPECT_EQ(s->arrayIndex, 0);
  EXPECT_FALSE(s->prev_button->activeSelf());
  s->BtnController("Next");
  s->BtnController("Next");
  EXPECT_EQ(s->arrayIndex, 2);
  EXPECT_FALSE(s->next_button->activeSelf());
  EXPECT_TRUE(s->prev_button->activeSelf());
  // The price is read from the item's text, "900".
  EXPECT_EQ(s->ItemPrice, 900);
  EXPECT_FLOAT_EQ(s->FirstProperty->value, 0.3f);
  s->BtnController("Next");  // on the last item
  EXPECT_EQ(s->arrayIndex, 2);
  EXPECT_TRUE(s->itemSwipe[2]->activeSelf());
  EXPECT_FALSE(s->itemSwipe[1]->activeSelf());
  EXPECT_FALSE(s->next_button->activeSelf());
}

// Price and balance are both 300, so a check that demanded more coins than the price would fail
// here. "Buy" only opens the question; the coins and the ownership are checked after the "Yes".
TEST_F(StoreTest, BuyingAtExactlyTheBalanceLeavesNoCoins) {
  prefs().setInt(keys::Cash, 300);
  auto* s = build();
  s->BtnController("Next");
  EXPECT_TRUE(s->buy_button->activeSelf());
  EXPECT_TRUE(s->ItemPrices[1]->object().activeSelf());
  s->BtnController("Buy");
  EXPECT_TRUE(s->ConfirmBuy->activeSelf());
  s->YNButton("Yes");
  EXPECT_EQ(prefs().getInt(keys::Cash), 0);  // 300 - 300
  EXPECT_EQ(prefs().getInt(keys::boughtItem(1)), 1);
  EXPECT_EQ(s->totalCashText->text, "0") << "the bare number beside the coin icon";
  EXPECT_FALSE(s->ConfirmBuy->activeSelf());
  EXPECT_FALSE(s->buy_button->activeSelf());
  EXPECT_TRUE(s->select_button->activeSelf());
  EXPECT_FALSE(s->ItemPrices[1]->object().activeSelf());
}

// With 299 coins against a price of 300, "Buy" shows the message and leaves confirmation false, so
// the "Yes" that follows must neither take coins nor mark the item as owned.
TEST_F(StoreTest, NotEnoughCoinsMakesALaterYesWriteNothing) {
  prefs().setInt(keys::Cash, 299);
  auto* s = build();
  s->BtnController("Next");
  s->BtnController("Buy");
  EXPECT_TRUE(s->NECMessage->activeSelf());
  EXPECT_FALSE(s->confirmation);
  s->YNButton("Yes");
  EXPECT_EQ(prefs().getInt(keys::Cash), 299);
  EXPECT_EQ(prefs().getInt(keys::boughtItem(1)), 0);
  s->OKButton();
  EXPECT_FALSE(s->NECMessage->activeSelf());
}

TEST_F(StoreTest, EquipeOnAnUnownedItemSavesNothingButShowsTheMarker) {
  auto* s = build();
  s->BtnController("Next");
  s->BtnController("Equipe");
  // hasKey is used because a missing int reads as 0, which would look the same as item 0 having
  // been saved.
  EXPECT_FALSE(prefs().hasKey(keys::EquipeItem));
  EXPECT_FALSE(prefs().hasKey(keys::CurrentItem));
  EXPECT_TRUE(s->selected_button->activeSelf());
  EXPECT_FALSE(s->buy_button->activeSelf());
  // Ownership is written straight to the prefs; the same press now saves index 1 under both keys.
  prefs().setInt(keys::boughtItem(1), 1);
  s->BtnController("Equipe");
  EXPECT_EQ(prefs().getInt(keys::EquipeItem), 1);
  EXPECT_EQ(prefs().getInt(keys::CurrentItem), 1);
}

TEST_F(StoreTest, LeavesByTheStoreSceneNames) {
  auto* s = build();
  s->BtnController("Proceed");
  t.frames(1);
  EXPECT_EQ(e().activeSceneName(), "05_LevelSelection");  // "LevelSelection" is an alias
}

class PagerTest : public FrontendFixture {
 protected:
  // The pages become children of the pager in index order. With n pages they sit 1 / (n - 1) apart
  // on the 0..1 scrollbar, so five pages rest at 0, 0.25, 0.5, 0.75 and 1.
  swipe* build(int pages, float releasedAt) {
    auto* pager = obj("Pager");
    for (int i = 0; i < pages; ++i) button("Page" + std::to_string(i), true, pager);
    auto* sb = obj("Scroll")->addComponent<engine::Scrollbar>();
    sb->value = releasedAt;
    bar = sb;
    auto* s = pager->addComponent<swipe>();
    s->scrollbar = ref(&sb->object());
    // The bar and scroll_pos start at the same value, as if the finger had just let go there.
    s->scroll_pos = releasedAt;
    return s;
  }
  // Set by each build() and not owned; it must not be read once the "Scroll" object has been
  // destroyed.
  engine::Scrollbar* bar = nullptr;
};

TEST_F(PagerTest, ReleasedRowSnapsOnlyInsideAPageWindow) {
  struct Case {
    int pages;
    float released, settlesAt;
  } cases[] = {
      {5, 0.3f, 0.25f},    // windows of ±0.125 around 0, 0.25, ...: 0.3 is in page 1's
      {5, 0.375f, 0.375f}, // a window border (open bounds): no page, the row stays
      {5, 0.9f, 1.0f},     // page 4 at 1
      {2, 0.4f, 0.0f},     // pages at 0 and 1, windows of ±0.5
      {1, 0.3f, 0.3f},     // one page: the step is infinite, nothing ever matches
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pages) + " pages released at " + std::to_string(c.released));
    build(c.pages, c.released);
    t.frames(1);
    // For 0.3 heading to 0.25, the first frame gives 0.3 - 0.05 * 0.1 = 0.295.
    if (c.settlesAt != c.released) {  // one frame: value + (target - value) * 0.1
      EXPECT_NEAR(bar->value, c.released + (c.settlesAt - c.released) * 0.1f, 1e-5);
    }
    // Each frame leaves 0.9 of the gap, so after 200 frames even the widest one, 0.4, is far below
    // the tolerance.
    t.frames(200);
    EXPECT_NEAR(bar->value, c.settlesAt, 1e-4);
    // The next case builds objects under the same names, and these lookups by path must find the
    // new ones.
    e().findObject("/Pager")->destroy();
    e().findObject("/Scroll")->destroy();
    t.frames(1);
  }
}

TEST_F(PagerTest, HeldPointerMakesTheRowFollowTheFinger) {
  auto* s = build(5, 0.3f);
  // The pointer goes down before any frame runs; otherwise the row would start snapping from 0.3
  // towards 0.25.
  e().input().setPointerButton(0, true);
  bar->value = 0.6f;
  t.frames(3);
  EXPECT_FLOAT_EQ(s->scroll_pos, 0.6f);
  EXPECT_FLOAT_EQ(bar->value, 0.6f);
  e().input().setPointerButton(0, false);
  t.frames(200);
  // The window of page 2 runs from 0.375 to 0.625, so 0.6 settles at 0.5.
  EXPECT_NEAR(bar->value, 0.5f, 1e-4);  // released in page 2's window
}

TEST_F(PagerTest, TappingAPageScrollsToItAndGrowsIt) {
  auto* s = build(5, 0.0f);
  t.frames(1);
  s->WhichBtnClickedAt(3);
  EXPECT_TRUE(s->runIt);
  EXPECT_EQ(s->btnNumber, 3);
  // Page 3 of five rests at 3 / 4 = 0.75, and the tap sets this at once, while the bar itself
  // needs frames to arrive.
  EXPECT_FLOAT_EQ(s->scroll_pos, 0.75f);
  t.frames(120);
  EXPECT_FALSE(s->runIt) << "the tap animation ends after a second";
  EXPECT_NEAR(bar->value, 0.75f, 1e-3);
  auto* pager = e().findObject("/Pager");
  // The page was built as "Page3", so its name has changed by now; the pages are therefore reached
  // by child index.
  EXPECT_EQ(pager->child(3)->name, ".");
  for (int i = 0; i < 5; ++i) {
    const engine::Vec3 sc = pager->child(std::size_t(i))->localScale();
    EXPECT_NEAR(sc.x, i == 3 ? 1.25f : 0.8f, 1e-3) << "page " << i;
    EXPECT_NEAR(sc.y, i == 3 ? 1.25f : 0.8f, 1e-3) << "page " << i;
    // The pager writes a z scale of 0 for every page, the tapped one included.
    EXPECT_EQ(sc.z, 0.0f);
  }
}

}  // namespace
