/*
 * Runs the chat from room tabs to sending. OnInit builds the tabs and joins; Join clears the rows
 * and, on success, starts LoadHistory, which adds the stored lines and then may offer a greeting.
 * Live lines come through OnReceive and share AddChat with the history, so both obey the row
 * limit. The counter _joins ties an answer to the join that asked for it. The Join and Leave
 * callbacks hold a Ref to the view and check it, since the view may be gone by then.
 */
#include "screens/ChatView.h"

#include <algorithm>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/GiftCodeService.h"
#include "backend/WebserviceManager.h"
#include "foundation/AppControl.h"
#include "foundation/ChatHelper.h"
#include "foundation/EngineUtils.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Text.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/Extension.h"
#include "screens/GiftClaimPopup.h"

namespace krvo {

void ChatView::SetParts(const Parts& parts) {
    _baseChatViewItem = parts.baseItem;
    _baseSystemChatViewItem = parts.baseSystemItem;
    _baseTabItem = parts.baseTab;
    _tabGroup = parts.tabGroup;
    _loadObject = parts.load;
    _sendButton = parts.send;
    _chatInputField = parts.input;
    _scrollRect = parts.scroll;
    _coundownTime = parts.countdown;
    _emotionButton = parts.emotion;
    _emotionBox = parts.emotionBox;
}

// Hides the row and tab templates, which are only cloned from, and the two parts that start
// closed. The countdown has to start inactive because Send takes an active one as a running
// cool-down.
void ChatView::OnCreate() {
    BaseSceneView::OnCreate();
    for (engine::Component* base : {static_cast<engine::Component*>(_baseChatViewItem.Get()),
                                    static_cast<engine::Component*>(_baseSystemChatViewItem.Get()),
                                    static_cast<engine::Component*>(_baseTabItem.Get()),
                                    static_cast<engine::Component*>(_coundownTime.Get()),
                                    static_cast<engine::Component*>(_emotionBox.Get())}) {
        if (base != nullptr) {
            base->Object().SetActive(false);
        }
    }
}

void ChatView::OnInit() {
    BaseSceneView::OnInit();
    // Before the services are loaded the view hides itself and stops here: no tabs, no join.
    if (!WebserviceManager::IsInitServiceLoaded()) {
        Object().SetActive(false);
        return;
    }
    const auto& chatConfig = ConfigManager::Instance().GlobalChatConfig();
    _roomIds = chatConfig ? chatConfig->public_room : std::vector<std::string>{};
    if (TabGroup* tabs = _tabGroup.Get()) {
        tabs->Clear();
        KRVO_LobbyTabItem* base = _baseTabItem.Get();
        for (size_t i = 0; base != nullptr && i < _roomIds.size(); ++i) {
            KRVO_LobbyTabItem* tab = EngineUtils::Clone(*base);
            // Label keys count from 1 while rooms count from 0: the room at index 0 gets
            // "chat_view_tab_1".
            tab->SetContentText(LanguageManager::Get("chat_view_tab_" + std::to_string(i + 1)));
            tabs->AddTabItem(*tab);
        }
        tabs->SelectHandler.Add(this, [this](TabItem* tab) {
            // A null tab gives -1, which as size_t is the largest value, so the range check below
            // turns it away together with indexes past the list. Selecting the room already chosen
            // is ignored too, which spares a needless leave and reload.
            const auto index = static_cast<size_t>(tab ? tab->Index() : -1);
            if (!WebserviceManager::IsInitServiceLoaded() || index >= _roomIds.size() ||
                _roomIds[index] == _roomId) {
                return;
            }
            _roomId = _roomIds[index];
            GlobalChatService::Instance().Leave({}, {});
            Join();
        });
        // The handler is added before the first tab is activated, so a selection raised by that
        // activation is not missed.
        if (tabs->Count() > 0) {
            tabs->ActiveTab(0);
        }
    }
    Join();
    if (EmotionBox* emotions = _emotionBox.Get()) {
        emotions->SelectEmotionHandler = [this](const std::string& code) {
            if (engine::InputField* input = _chatInputField.Get()) {
                input->SetText(input->GetText() + code);
            }
        };
    }
    if (engine::InputField* input = _chatInputField.Get()) {
        input->SetText("");
        input->SetCharacterLimit(MAX_CHARACTERS);
    }
    GlobalChatService::Instance().SetUnreal(false);
}

void ChatView::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    _subscriptions.Add(GlobalChatService::Instance().ReceiveChatMessageHandler.Subscribe(
        [this](const GlobalChatService::MessageChatData& message) { OnReceive(message); }));
    if (engine::Button* send = _sendButton.Get()) {
        _subscriptions.Add(send->OnClick.Subscribe([this] { Send(); }));
    }
    if (engine::Button* emotion = _emotionButton.Get()) {
        _subscriptions.Add(emotion->OnClick.Subscribe([this] {
            if (EmotionBox* box = _emotionBox.Get()) {
                box->Show();
            }
        }));
    }
}

// Acts on resume only: leaves the chat and joins again from the leave's success callback, so the
// rows are rebuilt from the service's messages.
void ChatView::OnApplicationPause(bool paused) {
    if (paused || !WebserviceManager::IsInitServiceLoaded()) {
        return;
    }
    engine::Ref<ChatView> self(this);
    GlobalChatService::Instance().Leave(
        [self] {
            if (ChatView* view = self.Get()) {
                view->Join();
            }
        },
        {});
}

// Rows may already have been destroyed along with their parent, so each is checked before Destroy;
// the list is emptied either way.
void ChatView::DestroyRows() {
    for (const auto& row : _chats) {
        if (EngineUtils::MonoAlive(row)) {
            engine::Destroy(row->Object());
        }
    }
    _chats.clear();
}

// Restarts the view for a new join. The running history load is stopped first, or it would go on
// adding rows to the list emptied below. Example: two quick joins take numbers 4 and 5; when the
// answer to 4 arrives, _joins is 5 and the answer is dropped.
void ChatView::Join() {
    const uint64_t join = ++_joins;
    if (_loading) {
        StopRoutine(_loading);
        _loading = {};
    }
    // Scrolling is off while rows are being added; LoadHistory turns it on again at its end. The
    // content is parked one viewport height below zero, so a viewport 600 high gives y = -600.
    if (engine::ScrollView* scroll = _scrollRect.Get()) {
        scroll->SetEnabled(false);
        if (engine::RectTransform* content = scroll->Content()) {
            const engine::RectTransform* viewport = scroll->Viewport();
            const float height = viewport ? viewport->Size().y : 0.0f;
            content->SetAnchoredPosition({content->AnchoredPosition().x, -height});
        }
    }
    if (engine::SceneObject* load = _loadObject.Get()) {
        load->SetActive(true);
    }
    DestroyRows();
    engine::Ref<ChatView> self(this);
    GlobalChatService::Instance().Join(
        [self, join](const std::vector<GlobalChatService::MessageChatData>&) {
            ChatView* view = self.Get();
            if (view == nullptr || join != view->_joins || !view->Object().ActiveInHierarchy()) {
                return;
            }
            // The list handed to this callback is not used: LoadHistory takes its own copy of the
            // service's messages. The handle is kept so that the next Join can stop the routine.
            view->_loading = view->StartRoutine(view->LoadHistory(join));
        },
        [self, join](const std::string& code) {
            ChatView* view = self.Get();
            if (view == nullptr || join != view->_joins) {
                return;
            }
            // Forgetting the room lets the tab handler accept the same room again; otherwise it
            // would count as already chosen and could not be retried.
            view->_roomId.clear();
            if (engine::SceneObject* load = view->_loadObject.Get()) {
                load->SetActive(false);
            }
            Extension::Message(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                               LanguageManager::Get(code == "MAX_MEMBERS_REACHED"
                                                        ? "chat_view_error_full_room"
                                                        : "chat_view_error_message_join_fail"),
                               {}, 0);
        });
}

// Adds the stored lines two per frame, waiting before indexes 0, 2, 4 and so on, to spread the
// cost of cloning. Each line goes in at the top, so the list must run from newest to oldest: A, B,
// C ends up as C, B, A from top to bottom. A live line arriving meanwhile is appended at the
// bottom and keeps its place.
engine::Routine ChatView::LoadHistory(uint64_t join) {
    // Copied: lines arriving meanwhile must not shift the walk.
    const std::vector<GlobalChatService::MessageChatData> messages =
        GlobalChatService::Instance().Messages;
    for (size_t i = 0; i < messages.size(); ++i) {
        if (i % 2 == 0) {
            co_await engine::Wait::Frame();
        }
        AddChat(messages[i], false);
    }
    // The content's height is read below, so the layout first gets time to take in the new rows.
    co_await engine::Wait::Seconds(0.5f);
    co_await engine::Wait::Frame();
    if (engine::ScrollView* scroll = _scrollRect.Get()) {
        if (engine::RectTransform* content = scroll->Content()) {
            const engine::RectTransform* viewport = scroll->Viewport();
            // Viewport plus content height, but at least 5000: 800 + 1200 gives 2000 and is raised
            // to 5000, while 800 + 5400 stays 6200.
            const float height = (viewport ? viewport->Size().y : 0.0f) + content->Size().y;
            content->SetAnchoredPosition(
                {content->AnchoredPosition().x, std::max(5000.0f, height)});
        }
    }
    co_await engine::Wait::Seconds(0.5f);
    if (engine::SceneObject* load = _loadObject.Get()) {
        load->SetActive(false);
    }
    if (engine::ScrollView* scroll = _scrollRect.Get()) {
        scroll->SetEnabled(true);
    }
    if (join == _joins) {
        SayHello();
    }
}

// Offers a random greeting to send. A player below the required level returns before the flag is
// set, so a later join can still make the offer; without an app config the required level is 0.
void ChatView::SayHello() {
    AppControl* control = AppControl::Current();
    const auto& app = ConfigManager::Instance().App();
    if (control == nullptr || control->AppData().sayHelloChat ||
        AccountManager::Instance().MyAccount.experience.level <
            (app ? app->levelAllowChatGlobal : 0)) {
        return;
    }
    // Saved before the dialog opens, so declining it, or quitting while it is open, does not bring
    // the offer back.
    control->AppData().sayHelloChat = true;
    control->SaveAppData();
    const auto& chatConfig = ConfigManager::Instance().GlobalChatConfig();
    if (!chatConfig || chatConfig->say_hello_chats.empty()) {
        return;
    }
    const auto& greetings = chatConfig->say_hello_chats;
    // The index is valid only if Range leaves out its upper bound: 3 greetings need 0 to 2. The
    // empty list has been ruled out above.
    const std::string greeting = LanguageManager::Get(greetings[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int32_t>(greetings.size())))]);
    Extension::Confirm(
        LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
        LanguageManager::Get("chat_view_hello_message_content") + "\n\n\"" + greeting + "\"",
        [greeting](bool yes) {
            if (yes) {
                // Sends exactly the text shown, captured by value because the dialog outlives this
                // call. It bypasses Send, so no cool-down starts.
                GlobalChatService::Instance().SendMessage(greeting, {}, {});
            }
        },
        0.3f);
}

// Clones the template that fits the sender and keeps _chats in the same order as the siblings on
// screen, oldest first. addLast is true for live lines and false for history. Returns null, adding
// nothing, when the template is missing.
ChatViewItem* ChatView::AddChat(const GlobalChatService::MessageChatData& message, bool addLast) {
    ChatViewItem* base = message.fromId == ChatViewItem::SYSTEM_ID ? _baseSystemChatViewItem.Get()
                                                                   : _baseChatViewItem.Get();
    if (base == nullptr) {
        return nullptr;
    }
    ChatViewItem* row = EngineUtils::Clone(*base);
    if (addLast) {
        row->Object().SetAsLastSibling();
        _chats.emplace_back(row);
    } else {
        row->Object().SetAsFirstSibling();
        _chats.insert(_chats.begin(), engine::Ref<ChatViewItem>(row));
    }
    row->SetData(message);
    // The front row is the one dropped. For a live line that is the oldest on screen; a history
    // line put in front of 30 rows is itself the oldest, so it goes again at once. The height is
    // read before Destroy.
    if (_chats.size() > MAX_ROWS) {
        ChatViewItem* oldest = _chats.front().Get();
        float height = 0;
        if (oldest != nullptr) {
            if (const auto* rect = oldest->Object().GetComponent<engine::RectTransform>()) {
                height = rect->Size().y;
            }
            engine::Destroy(oldest->Object());
        }
        _chats.erase(_chats.begin());
        engine::ScrollView* scroll = _scrollRect.Get();
        if (engine::RectTransform* content = scroll ? scroll->Content() : nullptr) {
            // The rows below move up by the row and its gap; the content follows them down.
            if (const auto* column =
                    content->Object().GetComponent<engine::VerticalLayoutGroup>()) {
                height += column->Spacing();
            }
            const engine::Vector2 at = content->AnchoredPosition();
            // With a row 80 high and a gap of 10, a content at y = 500 moves to 410.
            content->SetAnchoredPosition({at.x, at.y - height});
        }
    }
    return row;
}

std::vector<ChatViewItem*> ChatView::Rows() const {
    std::vector<ChatViewItem*> rows;
    for (const auto& row : _chats) {
        if (EngineUtils::MonoAlive(row)) {
            rows.push_back(row.Get());
        }
    }
    return rows;
}

void ChatView::OnReceive(const GlobalChatService::MessageChatData& message) {
    GlobalChatService::Instance().SetUnreal(false);
    engine::ScrollView* scroll = _scrollRect.Get();
    // Measured before the row is added, since a new row changes the normalized position; 0 is the
    // bottom. A reader at 0.03 follows the new line, one at 0.4 is left in place unless the line
    // is their own.
    const float position = scroll ? scroll->VerticalNormalizedPosition() : 0.0f;
    AddChat(message, true);
    if (position < 0.05f || message.fromId == AccountManager::Instance().MyAccount.Id()) {
        ScrollToNewest();
    }
}

void ChatView::ScrollToNewest() {
    engine::ScrollView* scroll = _scrollRect.Get();
    if (scroll == nullptr) {
        return;
    }
    // The tween runs on after this call, so its getter and setter check the Ref in case the scroll
    // view is destroyed meanwhile.
    engine::Ref<engine::ScrollView> target(scroll);
    engine::Tweens::To<float>(
        *scroll,
        [target] {
            const engine::ScrollView* s = target.Get();
            return s ? s->VerticalNormalizedPosition() : 0.0f;
        },
        [target](float value) {
            if (engine::ScrollView* s = target.Get()) {
                s->SetVerticalNormalizedPosition(value);
            }
        },
        0.0f, 0.1f);
}

// Only the line is normalized, so a prefix must itself be upper case and free of spaces to match.
// With prefix "CODE", " code: ab 12 " becomes "CODE:AB12" and yields "AB12". The first prefix
// found decides: if its code is too long, later prefixes are not tried and the line is sent as
// chat.
std::optional<std::string> ChatView::GiftCodeOf(const std::string& line,
                                                const std::vector<std::string>& prefixes) {
    const std::string normalized =
        engine::text::ReplaceAll(engine::text::ToUpper(engine::text::Trim(line)), " ", "");
    for (const std::string& prefix : prefixes) {
        const std::string mark = prefix + ":";
        // An empty prefix would make the mark a bare ":" and match any line with a colon.
        if (prefix.empty() || normalized.find(mark) == std::string::npos) {
            continue;
        }
        const std::string code = engine::text::ReplaceAll(normalized, mark, "");
        if (engine::text::CodePointCount(code) > MAX_GIFT_CODE) {
            return std::nullopt;
        }
        return code;
    }
    return std::nullopt;
}

// The checks run in order: cool-down, empty line, gift code, then chat. During a cool-down nothing
// happens and the typed text stays. A gift code never reaches the chat and starts no cool-down.
void ChatView::Send() {
    if (CoundownTime* countdown = _coundownTime.Get();
        countdown && countdown->Object().ActiveSelf()) {
        return;
    }
    engine::InputField* input = _chatInputField.Get();
    if (input == nullptr) {
        return;
    }
    const std::string text = engine::text::Trim(input->GetText());
    if (text.empty()) {
        return;
    }
    const auto& app = ConfigManager::Instance().App();
    if (std::optional<std::string> code =
            GiftCodeOf(text, app ? app->giftCodes : AppConfig{}.giftCodes)) {
        engine::Ref<engine::InputField> field(input);
        GiftCodeService::Instance().Claim(
            *code,
            [field](const std::vector<PackageData>& packages) {
                // Cleared only when the claim succeeds, so a refused code stays in the field to be
                // corrected.
                if (engine::InputField* f = field.Get()) {
                    f->SetText("");
                }
                GiftClaimPopup::ShowPopup(packages);
            },
            [](const std::string& error) {
                Extension::Message(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                                   LanguageManager::Get(error), {}, 0);
            });
        return;
    }
    const auto& chatConfig = ConfigManager::Instance().GlobalChatConfig();
    const std::string filtered =
        ChatHelper::Filter(text, chatConfig ? chatConfig->bad_word : std::vector<std::string>{});
    GlobalChatService::Instance().SendMessage(filtered, {}, [](const std::string& code) {
        if (AppControl* control = AppControl::Current()) {
            control->ShowErrorMessage(code);
        }
    });
    // Cleared without waiting for the service's answer; a failure only shows an error. The active
    // countdown then blocks Send until it is inactive again.
    input->SetText("");
    if (CoundownTime* countdown = _coundownTime.Get()) {
        countdown->Object().SetActive(true);
    }
}

}  // namespace krvo
