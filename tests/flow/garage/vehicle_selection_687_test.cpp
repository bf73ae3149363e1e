/*
 * Exercises the garage: browsing with the arrows, choosing a car directly, buying it and starting
 * the match. Ownership and balance live in the preferences, while the chosen car is a process-wide
 * index that outlasts a scene load. The component works out the lock state in its frame update and
 * the buttons follow one frame later, so tests run one or two frames between changing a value and
 * checking the screen. Most tests load the real garage scene; the last builds a ten-car one by
 * hand.
 */
#include "flow/garage/vehicle_selection_687.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include "flow/flow_fixture.hpp"
#include "platform/engine/preference_store.hpp"
#include "progress/preference_keys.hpp"

namespace rr::testing {
namespace {

class GarageTest : public FlowTest {
 protected:
  // load() already runs one frame, which settles the lock state; the second lets the buttons
  // follow it.
  void open_garage() {
    load(scenes::kGarage);
    engine.frame(kFrame);
  }
  // Looked up anew on each call, because loading a scene replaces the object and a kept reference
  // would dangle.
  VehicleSelection_687& garage() { return component<VehicleSelection_687>("VehicleSelection"); }
  int32_t price_of(int32_t i) { return garage().vehiclesPrice.at(static_cast<size_t>(i)); }
  int32_t balance() { return engine.prefs().get_int(keys::kTotalEarning); }
  std::string text(const std::string& name) { return component<Text>(name).text; }
};

// Comparing addresses proves that both names are one variable, so a choice made in the garage is
// seen by code that reads the other name.
TEST(ActiveVehicle, TheGarageValueIsTheProcessWideOne) {
  EXPECT_EQ(&VehicleSelection_687::activeObjectIdx, &progress::active_object_idx);
}

TEST_F(GarageTest, FreshInstallOwnsTheFirstCarAndShowsAZeroBalance) {
  open_garage();
  EXPECT_EQ(engine.prefs().get_int(keys::vehicle_key(0)), 1);
  EXPECT_TRUE(shown("PlayButton"));
  EXPECT_FALSE(shown("Lock"));
  EXPECT_FALSE(shown("BuyButton"));
  EXPECT_EQ(text("TotalEarningText"), "$ 0");
  EXPECT_EQ(garage().vehicleList.size(), 6u);
  // Matches only at the start of the string: the mesh name must begin with "car:".
  EXPECT_EQ(garage().vehicleList[0]->get_component<Renderable>()->mesh.rfind("car:", 0), 0u);
  EXPECT_TRUE(garage().vehicleList[0]->active_self()) << "the display point shows the car";
}

TEST_F(GarageTest, BuyingWithTheExactPriceLeavesZeroAndOwnsTheCarFromTheNextFrame) {
  open_garage();
  garage().NextVehicle();
  // The balance equals the price, the smallest amount that may buy. The refusal cases further down
  // take the other side, one below it.
  engine.prefs().set_int(keys::kTotalEarning, price_of(1));
  engine.frame(kFrame);
  EXPECT_TRUE(garage().isLocked);
  engine.frame(kFrame);  // the controls follow the lock state of the frame before
  ASSERT_TRUE(press("BuyButton"));
  EXPECT_EQ(balance(), 0);
  EXPECT_EQ(engine.prefs().get_int(keys::vehicle_key(1)), 1);
  EXPECT_FALSE(shown("InsufficientCash"));
  // The purchase itself does not touch isLocked. This frame reads the new key, and the next one
  // swaps the buttons.
  engine.frame(kFrame);
  EXPECT_FALSE(garage().isLocked);
  engine.frame(kFrame);
  EXPECT_TRUE(shown("PlayButton"));
  EXPECT_FALSE(shown("BuyButton"));
}

// A key the game never writes (5) is not ownership: the car shows locked and sells at its price.
TEST_F(GarageTest, AKeyHoldingNeitherZeroNorOneIsForSale) {
  // Set before the scene opens, so the garage meets the odd value from its first frame.
  engine.prefs().set_int(keys::vehicle_key(3), 5);
  open_garage();
  garage().SelectVehicle(3);
  engine.prefs().set_int(keys::kTotalEarning, price_of(3));
  engine.frame(kFrame);
  engine.frame(kFrame);
  EXPECT_TRUE(garage().isLocked);
  EXPECT_TRUE(shown("BuyButton"));
  EXPECT_FALSE(shown("PlayButton"));
  EXPECT_EQ(engine.prefs().get_int(keys::vehicle_key(3)), 5) << "nothing written by looking";
  ASSERT_TRUE(press("BuyButton"));
  EXPECT_EQ(balance(), 0);
  EXPECT_EQ(engine.prefs().get_int(keys::vehicle_key(3)), 1);
  EXPECT_FALSE(shown("InsufficientCash"));
}

// Every refused purchase shows the panel, punches its first child and writes nothing.
TEST_F(GarageTest, ARefusedPurchaseShowsThePunchingPanelAndWritesNothing) {
  struct Case {
    const char* what;
    int32_t index;
    int32_t balance_offset;  // relative to the price (or absolute when there is no price)
    int32_t stored_key;      // the vehicle key before the attempt; -1 leaves it missing
  };
  // The balance is built so that money is the reason only where the text says so. Car 2 gets its
  // price less 1; index 7 has no price, so its balance is a flat 100000 and the index itself must
  // cause the refusal. The first car needs no stored key, since opening the garage has already
  // marked it as owned.
  const Case cases[] = {
      {"one below the price", 2, -1, -1},
      {"a key the game never writes, one below the price", 3, -1, 5},
      {"an owned car", 1, 1000, 1},
      {"the first car", 0, 1000, -1},
      {"an index past the garage's cars", 7, 100000, -1},
      {"an index past the ten keys", 12, 100000, -1},
      {"a negative index", -1, 100000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.prefs().set_int(keys::kTotalEarning, 0);
    open_garage();
    // Written straight to the shared index, because SelectVehicle turns away numbers outside the
    // list and could not set up the last three cases.
    VehicleSelection_687::activeObjectIdx = c.index;
    bool priced = c.index >= 0 && static_cast<size_t>(c.index) < garage().vehiclesPrice.size();
    int32_t start = (priced ? price_of(c.index) : 0) + c.balance_offset;
    engine.prefs().set_int(keys::kTotalEarning, start);
    // A negative index has no key to prepare, so it is kept away from vehicle_key.
    if (c.stored_key >= 0 && c.index >= 0)
      engine.prefs().set_int(keys::vehicle_key(c.index), c.stored_key);
    // Taken after all the setup, so a difference in any preference, not just the balance or this
    // car's key, counts as a write.
    auto before = engine.prefs().all();

    garage().ShowDialogs();

    EXPECT_EQ(engine.prefs().all(), before);
    ASSERT_TRUE(shown("InsufficientCash"));
    // The punch needs one frame to move the scale away from one; after 1.1 s more it must be back
    // exactly.
    engine.frame(kFrame);
    ObjectRef punched = object("InsufficientCash").child(0);
    EXPECT_NE(punched->local_scale(), Vec3::one()) << "the first child punches";
    run(1.1f);
    EXPECT_EQ(punched->local_scale(), Vec3::one());
    ASSERT_TRUE(press("OkButton"));
    EXPECT_FALSE(shown("InsufficientCash"));
  }
}

TEST_F(GarageTest, APurchaseReachesTheStoreFileAsOneWrite) {
  auto path = std::filesystem::temp_directory_path() /
              ("rr_garage_purchase_" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(path);
  {
    // The scope closes this store before the file is opened again. If the value is gone by then,
    // the build keeps preferences in memory only and the test has nothing to check.
    auto probe = PreferenceStore::open(path.string());
    ASSERT_TRUE(probe);
    probe->set_int("probe", 1);
  }
  if (PreferenceStore::open(path.string())->get_int("probe") != 1)
    GTEST_SKIP() << "this store keeps its values in memory only";
  {
    std::shared_ptr<PreferenceStore> store = PreferenceStore::open(path.string());
    ASSERT_TRUE(store);
    engine.set_prefs(store);
    open_garage();
    int32_t i = static_cast<int32_t>(garage().vehiclesPrice.size()) - 1;
    VehicleSelection_687::activeObjectIdx = i;
    // Seven more than the price, so the balance read back shows a subtraction and not a reset to
    // zero.
    engine.prefs().set_int(keys::kTotalEarning, price_of(i) + 7);
    garage().ShowDialogs();
    // Swapping in an empty store makes the engine let go of the file, and the local pointer goes
    // at the brace, so the reopened store shows what was written to disk.
    engine.set_prefs(std::make_shared<PreferenceStore>());
  }
  auto reopened = PreferenceStore::open(path.string());
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->get_int(keys::kTotalEarning), 7);
  EXPECT_EQ(reopened->get_int(keys::vehicle_key(progress::active_object_idx)), 1);
  // The suffixes are those of SQLite's side files. Removing one that does not exist is not an
  // error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

TEST_F(GarageTest, RightArrowStopsAtTheLastCarAndTurnsOffOnlyOnTheNextPress) {
  open_garage();
  auto& left = component<Button>("LeftArrow");
  auto& right = component<Button>("RightArrow");
  int32_t last = static_cast<int32_t>(garage().vehicleList.size()) - 1;
  for (int32_t i = 1; i <= last; ++i) {
    // Turned off by hand in each round, so the check after the press shows that this very press
    // turned it on again.
    left.interactable = false;
    ASSERT_TRUE(press("RightArrow"));
    EXPECT_TRUE(left.interactable) << "any right press frees the left arrow";
    EXPECT_EQ(VehicleSelection_687::activeObjectIdx, i);
  }
  EXPECT_TRUE(right.interactable) << "stepping onto the last car leaves the arrow on";
  EXPECT_EQ(text("VehiclePrice"), "$" + std::to_string(price_of(last)));
  // The arrow is still on at the last car, so this press is accepted; it moves nothing and only
  // switches the arrow off. The press after it is then refused.
  ASSERT_TRUE(press("RightArrow"));
  EXPECT_EQ(VehicleSelection_687::activeObjectIdx, last);
  EXPECT_EQ(garage().vehicleindex, last);
  EXPECT_FALSE(right.interactable);
  EXPECT_FALSE(press("RightArrow"));
  // Exactly one car and one stats panel are shown: the last.
  for (size_t i = 0; i < garage().vehicleList.size(); ++i) {
    bool is_last = static_cast<int32_t>(i) == last;
    EXPECT_EQ(garage().vehicleList[i]->active_self(), is_last);
    EXPECT_EQ(garage().Specifications[i]->active_self(), is_last);
  }
  EXPECT_EQ(garage().vehicleList[static_cast<size_t>(last)]->position(),
            object("SPAWNPOINT").position());
}

TEST_F(GarageTest, LeftArrowStopsAtTheFirstCar) {
  open_garage();
  // The left end behaves the same way: the arrow starts out on at car 0, and the first press there
  // turns it off.
  ASSERT_TRUE(press("LeftArrow"));
  EXPECT_EQ(VehicleSelection_687::activeObjectIdx, 0);
  EXPECT_EQ(garage().vehicleindex, 0);
  EXPECT_FALSE(component<Button>("LeftArrow").interactable);
  ASSERT_TRUE(press("RightArrow"));
  EXPECT_TRUE(component<Button>("LeftArrow").interactable);
}

TEST_F(GarageTest, SelectVehicleOutsideTheListChangesNothing) {
  open_garage();
  garage().NextVehicle();
  // With six cars, 6 is the first index past the end, so it pins the boundary; the others lie
  // further out on both sides.
  for (int32_t bad : {-1, 6, 10, 1000}) {
    SCOPED_TRACE(bad);
    // Clears what NextVehicle and the previous round logged. The list size is logged even for a
    // refused index, but "vehicle" only for an accepted one.
    log.clear();
    garage().SelectVehicle(bad);
    EXPECT_EQ(VehicleSelection_687::activeObjectIdx, 1);
    EXPECT_TRUE(garage().vehicleList[1]->active_self());
    EXPECT_TRUE(log.contains("List :6"));
    EXPECT_FALSE(log.contains("vehicle"));
  }
}

TEST_F(GarageTest, SelectVehicleShowsTheCarAndLeavesBrowsingAndPanelsAlone) {
  open_garage();
  garage().SelectVehicle(4);
  EXPECT_TRUE(log.contains("List :6"));
  EXPECT_TRUE(log.contains("vehicle"));
  EXPECT_EQ(VehicleSelection_687::activeObjectIdx, 4);
  // Two indices are at work: SelectVehicle moves the shared one and leaves the arrows' own one at
  // 0.
  EXPECT_EQ(garage().vehicleindex, 0);
  EXPECT_TRUE(garage().vehicleList[4]->active_self());
  EXPECT_FALSE(garage().vehicleList[0]->active_self());
  EXPECT_TRUE(garage().Specifications[0]->active_self()) << "the panels are left as they were";
  EXPECT_EQ(text("VehiclePrice"), "$" + std::to_string(price_of(4)));
}

TEST_F(GarageTest, ReenteringKeepsTheShownCarWhileTheArrowsStartOver) {
  engine.prefs().set_int(keys::vehicle_key(3), 1);
  open_garage();
  garage().SelectVehicle(3);
  load(scenes::kMainMenu);
  open_garage();
  EXPECT_EQ(VehicleSelection_687::activeObjectIdx, 3);
  EXPECT_TRUE(garage().vehicleList[3]->active_self());
  EXPECT_FALSE(garage().isLocked);
  garage().NextVehicle();
  // The arrows count from their own index, which starts at 0 with the new scene, so the next car
  // is 1 and not 4.
  EXPECT_EQ(VehicleSelection_687::activeObjectIdx, 1);
}

TEST_F(GarageTest, PlayOnALockedCarIsABuyAttemptAndOnAnOwnedOneStartsTheMatchAfterTenSeconds) {
  open_garage();
  garage().NextVehicle();
  // Play goes by isLocked, so a frame must pass after the car changes, or it would act on the
  // previous car's state.
  engine.frame(kFrame);
  garage().Play();
  EXPECT_TRUE(shown("InsufficientCash"));
  EXPECT_FALSE(shown("LoadingPanel"));
  garage().Wait();
  garage().PreviousVehicle();
  engine.frame(kFrame);
  garage().Play();
  EXPECT_TRUE(shown("LoadingPanel"));
  EXPECT_FLOAT_EQ(component<AudioSource>("GarageSounds").volume(), 0.0f);
  // 9.9 s and then 0.2 s more bracket the ten-second wait before the match loads.
  run(9.9f);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGarage);
  run(0.2f);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGamePlay);
}

TEST_F(GarageTest, StartRestoresSoundAndTimeAndBackReturnsToTheMenu) {
  // Starts muted and with time stopped, as a paused match could leave the engine, so the values
  // checked below must come from the garage's own start.
  engine.audio().set_global_volume(0);
  engine.set_time_scale(0);
  open_garage();
  EXPECT_FLOAT_EQ(engine.audio().global_volume(), 1.0f);
  EXPECT_FLOAT_EQ(engine.time_scale(), 1.0f);
  EXPECT_FLOAT_EQ(component<AudioSource>("GarageSounds").volume(), 0.1f);
  ASSERT_TRUE(press("BackButton"));
  // The press only asks for the scene; the change shows after the next frame.
  engine.frame(kFrame);
  EXPECT_EQ(engine.active_scene_name(), scenes::kMainMenu);
}

TEST_F(GarageTest, TheLastTwoKeysBuyAndPlayLikeTheOthers) {
  // A ten-car garage built by hand, as a scene with more cars would be.
  ObjectRef o = engine.create_object("Garage10");
  // The lists are filled before flush_creation and the first frame, so the component starts with
  // all ten cars in place. It has no buttons or labels here, only the three lists.
  auto& g = o->add_component<VehicleSelection_687>();
  for (int i = 0; i < 10; ++i) {
    g.vehicleList.push_back(engine.create_object("Car" + std::to_string(i)));
    g.vehiclesPrice.push_back(100 * i);
    g.Specifications.push_back(engine.create_object("Spec" + std::to_string(i)));
  }
  engine.flush_creation();
  engine.frame(kFrame);
  for (int32_t i : {8, 9}) {
    SCOPED_TRACE(i);
    // The prices are 100 times the index, so cars 8 and 9 get exactly 800 and 900 and both
    // purchases must end at zero.
    engine.prefs().set_int(keys::kTotalEarning, 100 * i);
    g.SelectVehicle(i);
    engine.frame(kFrame);
    EXPECT_TRUE(g.isLocked);
    g.ShowDialogs();
    engine.frame(kFrame);
    EXPECT_FALSE(g.isLocked);
    EXPECT_EQ(engine.prefs().get_int(keys::kTotalEarning), 0);
  }
}

}  // namespace
}  // namespace rr::testing
