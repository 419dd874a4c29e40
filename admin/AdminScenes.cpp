/*
 * Builds the object trees of the login and home scenes in code and registers one builder per scene
 * name. Both builders start from the same full-screen root, add their panels under it, and attach
 * the view component to the root only once the parts it is handed exist. The home builder then
 * passes the view's areas on to BuildHomeTools, which fills them.
 */
#include "admin/AdminScenes.h"

#include <string>

#include "admin/AdminTemplateParts.h"
#include "admin/BO_AppController.h"
#include "admin/BO_LoginView.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace admin_template;

engine::SceneObject& BuildRoot(const std::string& name) {
    engine::RectTransform& rect = engine::CreateUiObject(name);
    popup_template::Stretch(rect);
    rect.Object().AddComponent<engine::Canvas>();
    engine::Image& background = rect.Object().AddComponent<engine::Image>();
    background.SetColor(BACKGROUND);
    background.SetRaycastTarget(false);
    return rect.Object();
}

void BuildLogin() {
    engine::SceneObject& root = BuildRoot(BO_AppController::LOGIN_SCENE);
    engine::SceneObject& panel = AddBox(root, "LoginPanel", {0, 0}, {620, 420}, AREA).Object();
    engine::Text& title = popup_template::AddLabel(panel, "Title", {0, 150}, {560, 60});
    title.SetText("Back office");
    title.SetFontSize(32);
    title.SetBold(true);
    title.SetColor(LIGHT_INK);
    // Box centres 80 apart with a height of 64 leave 16 between the two fields: this one spans 28
    // to 92, the password field -52 to 12.
    engine::InputField& username =
        AddInput(panel, "UsernameInput", {0, 60}, {520, 64}, "User name");
    engine::InputField& password =
        AddInput(panel, "PasswordInput", {0, -20}, {520, 64}, "Password");
    password.SetContentType(engine::InputContentType::Password);
    engine::Button& login = popup_template::AddButton(panel, "LoginButton", "Login", {0, -130});
    root.AddComponent<BO_LoginView>().SetParts(&username, &password, &login);
}

void BuildHome() {
    engine::SceneObject& root = BuildRoot(BO_AppController::HOME_SCENE);
    constexpr float SPLIT = 2.0f / 3.0f;
    BO_HomeView::Areas areas;
    areas.account = &AddArea(root, "AccountTool", {0, 0}, {SPLIT, 1}, "Accounts");
    engine::RectTransform& columnRect = engine::CreateUiObject("RightColumn", &root);
    columnRect.SetAnchors({SPLIT, 0}, {1, 1});
    // With zero offsets the column fills its anchors exactly; the visible gaps come from AddArea
    // for each area inside it.
    columnRect.SetOffsetMin({0, 0});
    columnRect.SetOffsetMax({0, 0});
    engine::SceneObject& column = columnRect.Object();
    // These anchors are fractions of the column, not of the root, and tile it without overlap. In
    // a column 1000 high the ads get the top 560, the two paired rows 120 each and the lock the
    // bottom 200, so moving one edge means moving its neighbour's too.
    areas.ads = &AddArea(column, "AdsTool", {0, 0.44f}, {1, 1}, "House ads");
    areas.giftCode = &AddArea(column, "GiftCodeTool", {0, 0.32f}, {0.5f, 0.44f}, "Gift codes");
    areas.saleOff = &AddArea(column, "SaleOffTool", {0.5f, 0.32f}, {1, 0.44f}, "Sale off");
    areas.inbox = &AddArea(column, "InboxTool", {0, 0.20f}, {0.5f, 0.32f}, "Inbox");
    areas.globalChat = &AddArea(column, "GlobalChatTool", {0.5f, 0.20f}, {1, 0.32f}, "World chat");
    areas.bauCua = &AddArea(column, "BauCuaTool", {0, 0}, {1, 0.20f}, "Bau Cua lock");
    BO_HomeView& view = root.AddComponent<BO_HomeView>();
    // The areas must be set before GetAreas is read on the next step, because the tools are placed
    // in what the view returns.
    view.SetAreas(areas);
    BuildHomeTools(view.GetAreas());
}

}  // namespace

void RegisterAdminScenes() {
    engine::Scenes::Register(BO_AppController::LOGIN_SCENE, BuildLogin);
    engine::Scenes::Register(BO_AppController::HOME_SCENE, BuildHome);
}

}  // namespace krvo
