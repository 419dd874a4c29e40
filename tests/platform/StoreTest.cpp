// The local store: receipts signed so that only the matching public key accepts them, and
// purchases kept pending across store instances until confirmed.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "platform/TempFolder.h"
#include "platform/engine/MainThread.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Store.h"
#include "platform/services/StoreSignature.h"

namespace {

using platform::LocalStore;
using platform::StoreProduct;
using platform::StoreSignature;

class LocalStoreTest : public enginetest::EngineTest {
protected:
    // folder is a member and so already exists when this body runs. Pointing the process-wide
    // preferences at it before a test creates its LocalStore keeps saved state from leaking
    // between tests.
    LocalStoreTest() { platform::PreferenceStore::UseFile(folder.Path() / "prefs.sqlite"); }

    // Collects what the listener callbacks report. The optional tells "no failure reported" apart
    // from each actual reason.
    struct Heard {
        bool initialized = false;
        std::optional<platform::StoreInitFailure> initFailed;
        std::vector<StoreProduct> handed;
        std::vector<platform::PurchaseFailure> failed;
    };
    // Initialises the store with callbacks that write into heard. They hold a reference to it, so
    // heard must stay alive for as long as the store may call back.
    void Start(LocalStore& store, Heard& heard, std::vector<std::string> ids) {
        platform::StoreListener listener;
        listener.initialized = [&heard] {
            heard.initialized = true;
        };
        listener.initializeFailed = [&heard](platform::StoreInitFailure r) {
            heard.initFailed = r;
        };
        listener.processPurchase = [&heard](const StoreProduct& p) {
            heard.handed.push_back(p);
        };
        listener.purchaseFailed = [&heard](const StoreProduct&, platform::PurchaseFailure r) {
            heard.failed.push_back(r);
        };
        store.Initialize(ids, std::move(listener));
        // Runs the work queued for the main thread, so callbacks waiting there have reached heard
        // before the caller checks it. The tests do the same after each InitiatePurchase.
        engine::MainThread::Drain();
    }

    testing_support::TempFolder folder;
    // The fixture is built anew for each test, so each has its own key pair. Stores within one
    // test share it.
    StoreSignature::KeyPair keys = StoreSignature::Generate();
};

TEST_F(LocalStoreTest, AReceiptVerifiesOnlyUnderItsOwnKeyAndUnchanged) {
    LocalStore store(keys.privatePem);
    Heard heard;
    // One known id is enough for initialisation to succeed; the unknown one is just absent from
    // the products.
    Start(store, heard, {"krvo.chip.1", "not.in.catalogue"});
    ASSERT_TRUE(heard.initialized);
    EXPECT_FALSE(store.Product("not.in.catalogue").has_value());
    ASSERT_TRUE(store.Product("krvo.chip.1").has_value());
    store.InitiatePurchase("krvo.chip.1");
    engine::MainThread::Drain();
    ASSERT_EQ(heard.handed.size(), 1u);
    auto receipt = nlohmann::json::parse(heard.handed[0].receipt);
    EXPECT_EQ(receipt["Store"], LocalStore::STORE_NAME);
    EXPECT_EQ(receipt["TransactionID"], heard.handed[0].transactionId);
    // The receipt is JSON nested in strings: Payload is text that holds JSON, and its data field
    // is again text that holds JSON. The signature covers the exact characters of data, so that
    // string is verified as received and not after parsing and writing it out again.
    auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    std::string data = payload["data"];
    std::string signature = payload["signature"];
    EXPECT_EQ(nlohmann::json::parse(data)["product"], "krvo.chip.1");
    EXPECT_TRUE(StoreSignature::Verify(keys.publicPem, data, signature));
    // A newly generated pair supplies a well-formed public key that does not belong to the signer.
    EXPECT_FALSE(StoreSignature::Verify(StoreSignature::Generate().publicPem, data, signature));
    std::string changed = data;
    // Flips the lowest bit of the middle character, so the length stays the same and only the
    // content differs.
    changed[changed.size() / 2] ^= 1;
    EXPECT_FALSE(StoreSignature::Verify(keys.publicPem, changed, signature));
    // Malformed or shortened signatures must give false and not an exception, and so must the text
    // below that is no key at all.
    for (const std::string& bad : {std::string(""), std::string("zz"), signature.substr(2)})
        EXPECT_FALSE(StoreSignature::Verify(keys.publicPem, data, bad));
    EXPECT_FALSE(StoreSignature::Verify("not a key", data, signature));
}

TEST_F(LocalStoreTest, APurchaseStaysPendingAcrossStoresUntilConfirmed) {
    // Declared outside the block so that the id outlives the first store, which goes away without
    // confirming the purchase.
    std::string transaction;
    {
        LocalStore store(keys.privatePem);
        Heard heard;
        Start(store, heard, {"krvo.gem.1"});
        store.InitiatePurchase("krvo.gem.1");
        engine::MainThread::Drain();
        ASSERT_EQ(heard.handed.size(), 1u);
        transaction = heard.handed[0].transactionId;
    }
    LocalStore again(keys.privatePem);
    Heard heard;
    Start(again, heard, {"krvo.gem.1"});
    // No purchase was started on this store: Start alone brings the unconfirmed one back.
    ASSERT_EQ(heard.handed.size(), 1u) << "handed over again at the next initialisation";
    // The same id shows that this is the earlier purchase handed over again and not a new one.
    EXPECT_EQ(heard.handed[0].transactionId, transaction);
    again.ConfirmPendingPurchase(transaction);
    EXPECT_TRUE(again.PendingPurchases().empty());
    // A third store shows that the confirmation itself was saved, and not just dropped from the
    // memory of the second.
    LocalStore third(keys.privatePem);
    Heard none;
    Start(third, none, {"krvo.gem.1"});
    EXPECT_TRUE(none.handed.empty());
}

TEST_F(LocalStoreTest, ScriptedOutcomesAndUnknownProductsFail) {
    const struct {
        const char* what;
        LocalStore::PurchaseScript script;
        platform::PurchaseFailure reason;
    } cases[] = {
        {"cancel", LocalStore::PurchaseScript::Cancel, platform::PurchaseFailure::UserCancelled},
        {"decline", LocalStore::PurchaseScript::Decline,
         platform::PurchaseFailure::PaymentDeclined}};
    LocalStore store(keys.privatePem);
    Heard heard;
    Start(store, heard, {"krvo.chip.2"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // heard is shared by all the cases, so old entries must go; the comparison below then
        // demands exactly one failure with the right reason.
        heard.failed.clear();
        // The script is set again in each round because it applies to the next purchase.
        store.ScriptNextPurchase(c.script);
        store.InitiatePurchase("krvo.chip.2");
        engine::MainThread::Drain();
        EXPECT_EQ(heard.failed, std::vector<platform::PurchaseFailure>{c.reason});
    }
    heard.failed.clear();
    // This id was not among those given to Start, so the purchase fails without any script.
    store.InitiatePurchase("krvo.unknown");
    engine::MainThread::Drain();
    EXPECT_EQ(heard.failed, std::vector<platform::PurchaseFailure>{
                                platform::PurchaseFailure::ProductUnavailable});
    // None of the three failed attempts may hand over a product or leave a purchase pending.
    EXPECT_TRUE(heard.handed.empty());
    EXPECT_TRUE(store.PendingPurchases().empty());

    LocalStore none(keys.privatePem);
    Heard nothing;
    // Without a single known id, initialisation itself fails, unlike the mixed list in the first
    // test.
    Start(none, nothing, {"not.in.catalogue"});
    EXPECT_EQ(nothing.initFailed, platform::StoreInitFailure::NoProductsAvailable);
    LocalStore never(keys.privatePem);
    // Has to be set before Start, which performs the initialisation. Neither callback may then
    // fire, so both fields keep their initial state.
    never.ScriptInitialization(LocalStore::InitScript::Never);
    Heard silent;
    Start(never, silent, {"krvo.chip.1"});
    EXPECT_FALSE(silent.initialized);
    EXPECT_FALSE(silent.initFailed.has_value());
}

}  // namespace
