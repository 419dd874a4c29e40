// Registers the templates of the road into the app: the popups "Popups/FAQSPopup",
// "Popups/LanguagePopup", "Popups/ProvideNamePopup" and "Popups/ConnectErrorPopup", and the
// new-player set-up steps "SetupViews/UpdateNameView" and "SetupViews/CardStyleView", each
// laid out for the 1280x720 landscape canvas with every widget named. Main thread only; call
// once per engine run.
#pragma once

namespace krvo {

void RegisterRoadInTemplates();

}  // namespace krvo
