// The app's main instances in one place: the controller, the popup controller, the web-service
// registry, the realtime manager and the table manager. Each is that class's own Instance(), so
// it may be null where that one may be; nothing is made or owned here. Main thread only.
#pragma once

namespace krvo {

class KRVO_Controller;
class PopupController;
class WebserviceManager;
class RealtimeManager;
class TableManager;

class GlobalManager {
public:
    [[nodiscard]] static KRVO_Controller* Controller();
    [[nodiscard]] static PopupController* PopupManager();
    [[nodiscard]] static WebserviceManager* WSmanager();
    [[nodiscard]] static ::krvo::RealtimeManager* RealtimeManager();
    [[nodiscard]] static ::krvo::TableManager& TableManager();
};

}  // namespace krvo
