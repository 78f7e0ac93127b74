/*
 * Moves profile data between PlayerPrefs and the menu in two ways. The labels are refilled from
 * the stored values in update, so a change made elsewhere shows without any notice being sent. The
 * editor's name field and flag list are filled once in start and written back only by Save, which
 * also returns to the main panel.
 */
#include "menus/Main_Menu.h"

#include <charconv>
#include <string_view>

#include "ads/AdsManager.h"
#include "ads/AdsScript.h"
#include "engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/app_services.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace nock {

namespace {

// A number in its plain decimal form (floats in their shortest form: "0", "17.5"), written into a buffer
// of the caller's so the labels refresh every frame without touching the heap.
template <class T>
std::string_view decimal(T value, char (&buf)[32]) {
  // to_chars writes no terminating zero, so the length comes from the end pointer. The error code
  // needs no check: the longest int takes 11 characters, and a float in shortest form also fits in
  // 32.
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return {buf, static_cast<size_t>(res.ptr - buf)};
}

}  // namespace

const MethodTable& Main_Menu::methods() const {
  static const MethodTable t = MethodTable()
                                   .add("Profile", &Main_Menu::Profile)
                                   .add("Save", &Main_Menu::Save)
                                   .add("Quit", &Main_Menu::Quit)
                                   .add("Yes", &Main_Menu::Yes)
                                   .add("NO", &Main_Menu::NO)
                                   .add("rate", &Main_Menu::rate)
                                   .add("more", &Main_Menu::more);
  return t;
}

void Main_Menu::start() {
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAds();
  // Filled here and not in update, which would overwrite the player's edits on the next frame.
  if (dropdown) dropdown->setValue(PlayerPrefs::getInt("Flag"));
  if (Name) Name->setText(PlayerPrefs::getPlayerName());
}

void Main_Menu::update() {
  // The three number labels share this buffer, so a view from decimal holds only until the next
  // call.
  char buf[32];
  if (Nameinput) Nameinput->setText(PlayerPrefs::getPlayerName());
  if (Total_Coins) Total_Coins->setText(decimal(PlayerPrefs::getInt("TotalCoins"), buf));
  if (Player_Best_Distance) Player_Best_Distance->setText(decimal(PlayerPrefs::getFloat("BestDistance"), buf));
  if (Player_Best_Score) Player_Best_Score->setText(decimal(PlayerPrefs::getInt("BestScore"), buf));
}

void Main_Menu::Profile() {
  if (Mainpenal) Mainpenal->setActive(false);
  if (Profile_penal) Profile_penal->setActive(true);
}

void Main_Menu::Save() {
  if (Mainpenal) Mainpenal->setActive(true);
  if (Profile_penal) Profile_penal->setActive(false);
  // The flag is stored as the list's number, so reordering the options would change what an
  // earlier choice shows.
  if (dropdown) PlayerPrefs::setInt("Flag", dropdown->value());
  if (Name) PlayerPrefs::setString("PlayerName", Name->text());
}

// Only opens the dialog; the application ends in Yes.
void Main_Menu::Quit() {
  if (Quit_Penal) Quit_Penal->setActive(true);
  AdsScript::ShowAdOnLevelCompleteOrPause();
}

void Main_Menu::Yes() { AppServices::quit(); }

void Main_Menu::NO() {
  if (Quit_Penal) Quit_Penal->setActive(false);
}

void Main_Menu::rate() { AppServices::openUrl(AppServices::storeWebPage(storeIdentifier)); }

void Main_Menu::more() { AppServices::openUrl(AppServices::storeWebPage(otherGameIdentifier)); }

}  // namespace nock
