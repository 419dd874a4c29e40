/*
 * Fills the callback hooks of lower-layer classes with small lambdas that forward to the
 * controller, the popups and the services above them. The lambdas capture nothing and look the
 * controller up on each call, so the hooks can be set before it exists: AppStart::Register runs
 * this first, and the first scene creates the controller later. A call that finds no controller is
 * dropped, while the hooks that return a value answer 0 or false. The rewarded-video hook reports
 * false when there is no video helper, so its caller still gets a reply.
 */
#include "shell/AppServices.h"

#include <cstdint>
#include <string>

#include "backend/AccountManager.h"
#include "backend/FriendManager.h"
#include "backend/GiftManager.h"
#include "backend/GlobalChatService.h"
#include "backend/LanguageRequest.h"
#include "backend/LeaderboardManager.h"
#include "backend/LevelService.h"
#include "backend/WebserviceManager.h"
#include "economy/AdnetVideoHelper.h"
#include "economy/AvatarService.h"
#include "economy/BannerAdsController.h"
#include "economy/BorderService.h"
#include "economy/BorderShopLinks.h"
#include "economy/SaveMoneyService.h"
#include "economy/ShopService.h"
#include "economy/VipService.h"
#include "foundation/LanguageManager.h"
#include "minigames/BauCuaService.h"
#include "minigames/BauCua_PlayerControl.h"
#include "minigames/LuckyTicketLinks.h"
#include "minigames/LuckyTicketService.h"
#include "screens/Extension.h"
#include "screens/MiniProfilePopup.h"
#include "screens/ProfilePopup.h"
#include "screens/RewardLinks.h"
#include "screens/SocialLinks.h"
#include "shell/KRVO_Controller.h"
#include "table/CardStyleManager.h"
#include "table/InGame.h"
#include "table/RealtimeAccountManager.h"
#include "table/TableManager.h"
#include "ui/state/ProfileHelper.h"

namespace krvo {

namespace {

// Builds two separate lists of service singletons; neither is derived from the other.
// AvatarService is only in required, while GlobalChatService, GiftManager, LuckyTicketService and
// BauCuaService are only in services. A new service therefore has to be considered for each list.
// The entries are plain addresses of the singletons.
WebserviceManager::Catalogue AppCatalogue() {
    WebserviceManager::Catalogue catalogue;
    catalogue.services = {&GlobalChatService::Instance(), &GiftManager::Instance(),
                          &AccountManager::Instance(),    &LeaderboardManager::Instance(),
                          &ShopService::Instance(),       &FriendManager::Instance(),
                          &BorderService::Instance(),     &LuckyTicketService::Instance(),
                          &LevelService::Instance(),      &VipService::Instance(),
                          &BauCuaService::Instance(),     &SaveMoneyService::Instance()};
    catalogue.required = {
        &AccountManager::Instance(), &ShopService::Instance(),   &LeaderboardManager::Instance(),
        &FriendManager::Instance(),  &BorderService::Instance(), &AvatarService::Instance(),
        &LevelService::Instance(),   &VipService::Instance(),    &SaveMoneyService::Instance()};
    return catalogue;
}

}  // namespace

// No call here uses the result of another, so their order carries no meaning, but all of them must
// be done before the scenes build objects that use the hooks.
void RegisterAppServices() {
    // Passes the function itself, not a built catalogue, so the registry decides when the lists
    // are made.
    WebserviceManager::SetCatalogue(AppCatalogue);
    LanguageManager::SetFetch(SendLanguageRequest);
    // The profile update hands the whole account to the realtime manager's instance; chip and gem
    // changes pass only the account id and a 64-bit amount to static functions.
    AccountManager::SetRealtimeLink(
        {.updateInfoPlayer =
             [](const Account& account) {
                 RealtimeAccountManager::Instance().UpdateInfoPlayer(account);
             },
         .updateChip = [](const std::string& accountId,
                          int64_t chip) { RealtimeAccountManager::UpdateChip(accountId, chip); },
         .updateGem =
             [](const std::string& accountId, int64_t gem) {
                 RealtimeAccountManager::UpdateGem(accountId, gem);
             }});
    TableManager::SetLinks({.processErrorTable =
                                [](int32_t tableId, int32_t errorType, int64_t maxChip) {
                                    // A table error that arrives while no controller lives is
                                    // dropped, not queued, so this hook shows the player nothing
                                    // for it.
                                    if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                                        controller->ProcessErrorTable(tableId, errorType, maxChip);
                                    }
                                },
                            .setVariantHome =
                                [](int32_t variantId) {
                                    if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                                        // Overwrites the controller's field, so after variants 2
                                        // and then 5 it holds 5. A value sent while no controller
                                        // lives is lost; a controller created afterwards does not
                                        // receive it.
                                        controller->VariantHome = variantId;
                                    }
                                }});
    // Both hooks go straight to the popups' static functions, so they need no controller check
    // here.
    ProfileHelper::SetPopups(
        {.showProfile = [](const Account& account) { ProfilePopup::ShowPopup(account); },
         .showMini =
             [](const Account& account, bool allowAddFriend, bool allowReport) {
                 MiniProfilePopup::ShowMiniPopup(account, allowAddFriend, allowReport);
             }});
    // The piggy bank banks the round the table server recorded; the number sent is a hint.
    InGame::SetLinks(
        {.addSaveMoney =
             [](int64_t chipChange) { SaveMoneyService::Instance().Add(chipChange, {}, {}); },
         .message = [](const std::string& title,
                       const std::string& content) { Extension::Message(title, content, {}, 0); },
         .notEnoughMoney =
             [] {
                 // The hook returns nothing, so the table cannot tell a prompt that was shown from
                 // one dropped for want of a controller.
                 if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                     controller->ShowNotEnoughMoney();
                 }
             },
         .notEnoughGem =
             [] {
                 if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                     controller->ShowNotEnoughGem();
                 }
             }});
    // The profile, border and avatar popups' routes.
    SocialLinks::Set({.showNotEnoughGem =
                          [] {
                              if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                                  controller->ShowNotEnoughGem();
                              }
                          },
                      .gotoStore =
                          [] {
                              if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                                  controller->GotoStore();
                              }
                          }});
    // The border store's messages.
    BorderShopLinks::Set({.showNotEnoughGem =
                              [] {
                                  if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                                      controller->ShowNotEnoughGem();
                                  }
                              },
                          .showServiceErrorMessage =
                              [](const std::string& key) {
                                  // The key is passed on unchanged, with no lookup of its text
                                  // here.
                                  if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                                      controller->ShowServiceErrorMessage(key);
                                  }
                              }});
    RewardLinks::Set({.gotoDailyWheel =
                          [] {
                              if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                                  controller->GotoDailyWheel();
                              }
                          },
                      .gotoFriend =
                          [](int32_t indexTab) {
                              // The tab index is passed on without a range check, so the caller
                              // must give one that GotoFriend accepts.
                              if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                                  controller->GotoFriend(indexTab);
                              }
                          }});
    // The table shows the card faces of the style the player chose.
    CardStyleManager::StyleSource = [] {
        const KRVO_Controller* controller = KRVO_Controller::Instance();
        // Read afresh on each call, so a changed style is picked up the next time the source is
        // asked, with nothing to register again. Style 0 stands in while there is no controller.
        return controller ? controller->AppData().cardContent : 0;
    };
    // The dice table's bet picker prompts for the shop when the balance is short.
    BauCua_PlayerControl::SetLinks({.showNotEnoughMoney =
                                        [] {
                                            if (KRVO_Controller* c = KRVO_Controller::Instance()) {
                                                c->ShowNotEnoughMoney();
                                            }
                                        },
                                    .showNotEnoughGem =
                                        [] {
                                            if (KRVO_Controller* c = KRVO_Controller::Instance()) {
                                                c->ShowNotEnoughGem();
                                            }
                                        }});
    // The banner placement goes through the controller's banner rules.
    BannerAdsController::SetGate(
        {.isInitService =
             [] {
                 const KRVO_Controller* controller = KRVO_Controller::Instance();
                 // The null test comes first and short-circuits, so before the controller exists
                 // the banner code is told that the service is not initialised.
                 return controller != nullptr && controller->IsInitService();
             },
         .showBanner =
             [](AdsController::Position position) {
                 if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                     // ShowBanner takes a plain integer, so renumbering AdsController::Position
                     // changes the value it receives; the two must be kept in step.
                     controller->ShowBanner(static_cast<int32_t>(position));
                 }
             },
         .hideBanner =
             [] {
                 if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
                     controller->HideBanner();
                 }
             }});
    // The lottery shop's notice and its free ticket's rewarded video.
    LuckyTicketLinks::Set({.showNotEnoughGem =
                               [] {
                                   if (KRVO_Controller* c = KRVO_Controller::Instance()) {
                                       c->ShowNotEnoughGem();
                                   }
                               },
                           .showRewardedVideo =
                               [](std::function<void(bool)> callback) {
                                   if (AdnetVideoHelper* video = AdnetVideoHelper::Instance()) {
                                       // The callback is moved away, so this lambda must not use
                                       // it afterwards; from here the answer is up to the helper.
                                       video->Show(std::move(callback));
                                   } else if (callback) {
                                       // Without a helper the caller hears false at once, inside
                                       // this same call, instead of waiting for a reply. The test
                                       // before it matters because calling an empty std::function
                                       // throws std::bad_function_call.
                                       callback(false);
                                   }
                               }});
}

}  // namespace krvo
