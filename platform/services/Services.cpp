/*
 * Keeps one instance of each device service in a single static registry, filled on demand. An
 * accessor returns what its slot holds, creating the local implementation if the slot is empty,
 * and a setter replaces the slot and destroys the former service. The store takes a separate path
 * because its local form needs a signing key, read from a file or generated. Nothing here locks,
 * so the accessors, setters and Reset must not run concurrently.
 */
#include "platform/services/Services.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/StoreSignature.h"

namespace platform {
namespace {

// An empty slot means not made yet, or put back to the default; the next accessor call fills it.
struct Registry {
    std::unique_ptr<IClipboard> clipboard;
    std::unique_ptr<IScreenCapture> screenCapture;
    std::unique_ptr<IAnalytics> analytics;
    std::unique_ptr<IAudio> audio;
    std::unique_ptr<INetworkProbe> networkProbe;
    std::unique_ptr<IFacebookLogin> facebookLogin;
    std::unique_ptr<IAds> ads;
    std::unique_ptr<IUrlOpener> urlOpener;
    std::unique_ptr<IShareSheet> shareSheet;
    std::unique_ptr<IStore> store;
    std::unique_ptr<IPush> push;
    std::unique_ptr<IAppleSignIn> appleSignIn;
    std::unique_ptr<IHaptics> haptics;
};

// A function-local static is built on the first call, so code running during static initialisation
// can already use it.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Callers name Local, while Interface is deduced from the slot. The slot is taken by reference so
// the new object is stored there, and later calls return the same one.
template <class Local, class Interface>
Interface& OrLocal(std::unique_ptr<Interface>& slot) {
    if (!slot) {
        slot = std::make_unique<Local>();
    }
    return *slot;
}

// Picks the signing key for the local store. An unset or empty variable goes straight to a
// generated key; a file that cannot be opened or holds no text is logged as an error first and
// then does the same. The store is therefore created either way, and only its key differs.
std::unique_ptr<IStore> MakeLocalStore() {
    const char* path = std::getenv("KRVO_STORE_KEY");
    if (path != nullptr && *path != '\0') {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        if (file && !text.str().empty())
            return std::make_unique<LocalStore>(text.str());
        engine::Log::Error(std::string("[Store] cannot read the key file ") + path);
    }
    engine::Log::Warning("[Store] no signing key (KRVO_STORE_KEY): receipts will be refused");
    return std::make_unique<LocalStore>(StoreSignature::Generate().privatePem);
}

}  // namespace

IClipboard& Services::Clipboard() {
    return OrLocal<LocalClipboard>(TheRegistry().clipboard);
}

IScreenCapture& Services::ScreenCapture() {
    return OrLocal<HeadlessScreenCapture>(TheRegistry().screenCapture);
}

IAnalytics& Services::Analytics() {
    return OrLocal<LocalAnalytics>(TheRegistry().analytics);
}

IAudio& Services::Audio() {
    return OrLocal<HeadlessAudio>(TheRegistry().audio);
}

INetworkProbe& Services::NetworkProbe() {
    return OrLocal<LocalNetworkProbe>(TheRegistry().networkProbe);
}

IFacebookLogin& Services::FacebookLogin() {
    return OrLocal<LocalFacebookLogin>(TheRegistry().facebookLogin);
}

IAds& Services::Ads() {
    return OrLocal<LocalAds>(TheRegistry().ads);
}

IUrlOpener& Services::UrlOpener() {
    return OrLocal<XdgUrlOpener>(TheRegistry().urlOpener);
}

IShareSheet& Services::ShareSheet() {
    return OrLocal<LocalShareSheet>(TheRegistry().shareSheet);
}

IStore& Services::Store() {
    // OrLocal would need a default constructor, which LocalStore does not offer. The key is read
    // once per created store, so a changed KRVO_STORE_KEY takes effect only after the slot has
    // been emptied.
    auto& slot = TheRegistry().store;
    if (!slot)
        slot = MakeLocalStore();
    return *slot;
}

void Services::SetStore(std::unique_ptr<IStore> store) {
    TheRegistry().store = std::move(store);
}

void Services::SetClipboard(std::unique_ptr<IClipboard> clipboard) {
    TheRegistry().clipboard = std::move(clipboard);
}

void Services::SetScreenCapture(std::unique_ptr<IScreenCapture> capture) {
    TheRegistry().screenCapture = std::move(capture);
}

void Services::SetAnalytics(std::unique_ptr<IAnalytics> analytics) {
    TheRegistry().analytics = std::move(analytics);
}

void Services::SetAudio(std::unique_ptr<IAudio> audio) {
    // An SdlAudio replaced here may leave sources behind; they hold the shared State themselves
    // and keep the device open until they go.
    TheRegistry().audio = std::move(audio);
}

void Services::SetNetworkProbe(std::unique_ptr<INetworkProbe> probe) {
    TheRegistry().networkProbe = std::move(probe);
}

void Services::SetFacebookLogin(std::unique_ptr<IFacebookLogin> login) {
    TheRegistry().facebookLogin = std::move(login);
}

void Services::SetAds(std::unique_ptr<IAds> ads) {
    TheRegistry().ads = std::move(ads);
}

void Services::SetUrlOpener(std::unique_ptr<IUrlOpener> opener) {
    TheRegistry().urlOpener = std::move(opener);
}

void Services::SetShareSheet(std::unique_ptr<IShareSheet> sheet) {
    TheRegistry().shareSheet = std::move(sheet);
}

IPush& Services::Push() {
    return OrLocal<LocalPush>(TheRegistry().push);
}

IAppleSignIn& Services::AppleSignIn() {
    return OrLocal<LocalAppleSignIn>(TheRegistry().appleSignIn);
}

IHaptics& Services::Haptics() {
    return OrLocal<LocalHaptics>(TheRegistry().haptics);
}

void Services::SetPush(std::unique_ptr<IPush> push) {
    // Replacing a LocalPush blocks until its running checks have finished, because its destructor
    // joins their threads.
    TheRegistry().push = std::move(push);
}

void Services::SetAppleSignIn(std::unique_ptr<IAppleSignIn> signIn) {
    TheRegistry().appleSignIn = std::move(signIn);
}

void Services::SetHaptics(std::unique_ptr<IHaptics> haptics) {
    TheRegistry().haptics = std::move(haptics);
}

void Services::Reset() {
    // Move-assigning an empty registry destroys the old services slot by slot in declaration
    // order. A LocalPush among them makes this wait for its checks.
    TheRegistry() = Registry{};
}

}  // namespace platform
