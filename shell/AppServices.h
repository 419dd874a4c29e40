// The links from the lower layers up to the higher ones, set in one place: the web-service
// registry's catalogue of services, the localisation table's language request, the account's
// realtime messages, the table manager's refusals and lobby variant, and the profile popups. The
// app's start-up calls it; so do tests that build parts of the app by hand. Plain process-wide
// settings, idempotent. Main thread only.
#pragma once

namespace krvo {

void RegisterAppServices();

}  // namespace krvo
