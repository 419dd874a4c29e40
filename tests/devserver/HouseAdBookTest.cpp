// The local backend's house ads: seeded once from the shipped file, listed by size class, kept
// to http(s) addresses and known types, and clicked per short code by players' opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebServiceTestSupport.h"
#include "devserver/webservice/HouseAdBook.h"

namespace {

using wstest::ErrorCode;
using wstest::Event;
using wstest::Json;

// Works on the ad list from two sides: a signed-in player's requests through the web service, and
// adding, editing and deleting made straight on the server's store. Book makes a new HouseAdBook
// over that store at each call, so a change reaches the next call through the store. The tests
// name the shipped ads, three BIG and one SMALL, and count on their order, so a change to the
// shipped file has to be followed here.
class HouseAdBookTest : public wstest::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        me = Connect();
        ASSERT_FALSE(me->DeviceLogin("ads-device").value("userId", std::string()).empty());
    }

    devserver::HouseAdBook Book() { return devserver::HouseAdBook(server->Store()); }

    // The list's order is kept, so comparing codes checks the order as well as the content.
    static std::vector<std::string> Codes(const Json& ads) {
        std::vector<std::string> codes;
        for (const Json& ad : ads)
            codes.push_back(ad["shortCode"]);
        return codes;
    }
    // An ad that passes the checks, with an https link and an http picture so that both accepted
    // schemes are used. The refusal cases spoil one field of it at a time.
    static Json Ad(const std::string& code, const std::string& type = "BIG") {
        return Json{{"shortCode", code},
                    {"name", "Promo " + code},
                    {"link", "https://krvo.example/" + code},
                    {"imageLink", "http://krvo.example/" + code + ".png"},
                    {"type", type}};
    }
    int64_t Clicks(const std::string& code) {
        for (const Json& ad : Book().List())
            if (ad["shortCode"] == code)
                return ad["clicked"];
        // Tells a missing ad from one with no clicks, which gives 0.
        return -1;
    }

    std::unique_ptr<wstest::Client> me;
};

TEST_F(HouseAdBookTest, TheShippedAdsAreListedBySizeClassInTheClientsKeyOrder) {
    Json big = me->Call(Event("ads_all", {{"type", "BIG"}}));
    ASSERT_EQ(ErrorCode(big), "") << big.dump();
    const Json& ads = big["scriptData"]["allAds"];
    EXPECT_EQ(Codes(ads),
              (std::vector<std::string>{"krvo_tournament", "krvo_baucua", "krvo_lottery"}));
    // Checks the order in which the keys are written: sorted by name, "clicked" would come first
    // instead of last.
    std::vector<std::string> keys;
    for (auto& [key, value] : ads[0].items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"shortCode", "name", "link", "imageLink", "type",
                                              "clicked"}));
    EXPECT_EQ(ads[0]["clicked"], 0);

    Json small = me->Call(Event("ads_all", {{"type", "SMALL"}}));
    EXPECT_EQ(Codes(small["scriptData"]["allAds"]), (std::vector<std::string>{"krvo_fanpage"}));
    // An unknown size class is an error, not an empty list.
    EXPECT_EQ(ErrorCode(me->Call(Event("ads_all", {{"type", "HUGE"}}))), "invalid_type");
    // Three BIG and one SMALL make up the whole list, so no shipped ad is out of reach of the two
    // classes.
    EXPECT_EQ(Book().List().size(), 4u);
}

TEST_F(HouseAdBookTest, ClicksAreCountedPerShortCodeAndAnUnknownCodeCountsNothing) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ErrorCode(me->Call(Event("ads_open", {{"shortCode", "krvo_baucua"}}))), "");
    EXPECT_EQ(ErrorCode(me->Call(Event("ads_open", {{"shortCode", "krvo_lottery"}}))), "");
    EXPECT_EQ(ErrorCode(me->Call(Event("ads_open", {{"shortCode", "no_such_ad"}}))),
              "ads_not_found");
    // An empty code is refused for its form, before the question whether such an ad exists.
    EXPECT_EQ(ErrorCode(me->Call(Event("ads_open", {{"shortCode", ""}}))), "invalid_shortCode");
    EXPECT_EQ(Clicks("krvo_baucua"), 3);
    EXPECT_EQ(Clicks("krvo_lottery"), 1);
    EXPECT_EQ(Clicks("krvo_tournament"), 0);

    Json listed = me->Call(Event("ads_all", {{"type", "BIG"}}));
    // Index 1 is still krvo_baucua: clicks raise the count the players see but do not reorder the
    // list.
    EXPECT_EQ(listed["scriptData"]["allAds"][1]["clicked"], 3);
}

TEST_F(HouseAdBookTest, AddEditAndDeleteKeepTheClicksAndFollowTheList) {
    Json added = Book().Add(Json{{"shortCode", "spring"},
                                 {"name", "Spring"},
                                 {"link", "https://krvo.example/spring"},
                                 {"imageLink", "https://krvo.example/spring.png"},
                                 {"type", "SMALL"},
                                 {"clicked", 999}});
    EXPECT_EQ(added["clicked"], 0) << "only players' opens count";
    // One click gives the edit below a count other than zero to keep.
    me->Call(Event("ads_open", {{"shortCode", "spring"}}));

    // The edit carries no "clicked", yet the whole record compared below has 1: the other fields
    // are replaced and the count stays. The type goes from SMALL to BIG, so the ad also changes
    // lists.
    Json edited = Book().Edit(Json{{"shortCode", "spring"},
                                   {"name", "Spring sale"},
                                   {"link", "https://krvo.example/sale"},
                                   {"imageLink", "https://krvo.example/sale.png"},
                                   {"type", "BIG"}});
    EXPECT_EQ(edited, (Json{{"shortCode", "spring"},
                            {"name", "Spring sale"},
                            {"link", "https://krvo.example/sale"},
                            {"imageLink", "https://krvo.example/sale.png"},
                            {"type", "BIG"},
                            {"clicked", 1}}));
    // The edited ad stands behind the three shipped BIG ones, and SMALL is back to its single
    // shipped ad.
    EXPECT_EQ(Codes(Book().List("BIG")).back(), "spring");
    EXPECT_EQ(Book().List("SMALL").size(), 1u);

    Book().Delete("spring");
    EXPECT_EQ(Book().List().size(), 4u);
    EXPECT_EQ(ErrorCode(me->Call(Event("ads_open", {{"shortCode", "spring"}}))), "ads_not_found");
}

TEST_F(HouseAdBookTest, ABadAdIsRefusedWithItsCodeAndChangesNothing) {
    struct Case {
        const char* what;
        Json ad;
        const char* code;
    };
    // Spoils a single field of a good ad, so the expected code can come from that field alone.
    auto with = [](const char* key, Json value) {
        Json ad = Ad("fresh");
        ad[key] = std::move(value);
        return ad;
    };
    // Lengths of 65 for a short code and 201 for a name are already too long. The taken short code
    // is the one well-formed ad here, refused just because the list has it.
    const std::vector<Case> cases = {
        {"no short code", with("shortCode", ""), "invalid_shortCode"},
        {"short code not a text", with("shortCode", 12), "invalid_shortCode"},
        {"short code too long", with("shortCode", std::string(65, 'x')), "invalid_shortCode"},
        {"taken short code", with("shortCode", "krvo_baucua"), "ads_exists"},
        {"unknown type", with("type", "MEDIUM"), "invalid_type"},
        {"lower-case type", with("type", "big"), "invalid_type"},
        {"script link", with("link", "javascript:alert(1)"), "invalid_link"},
        {"file link", with("link", "file:///etc/passwd"), "invalid_link"},
        {"link without host", with("link", "https:///path"), "invalid_link"},
        {"link with a blank", with("link", "https://krvo.example/a b"), "invalid_link"},
        {"app link", with("link", "fb://page/1"), "invalid_link"},
        {"empty picture", with("imageLink", ""), "invalid_imageLink"},
        {"ftp picture", with("imageLink", "ftp://krvo.example/a.png"), "invalid_imageLink"},
        {"name too long", with("name", std::string(201, 'n')), "invalid_name"},
        {"name not a text", with("name", Json::array()), "invalid_name"},
    };
    // Whole records, click counts included, to show at the end that no refused call left a trace.
    const Json before = Book().List();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Book().Add(c.ad);
            ADD_FAILURE() << "added";
        } catch (const devserver::RequestError& e) {
            EXPECT_EQ(e.Code(), c.code);
        }
        // For an edit, a code that is in the list is the normal case: this ad would be accepted
        // and change the list.
        if (std::string(c.code) == "ads_exists")
            continue;
        Json edit = c.ad;
        if (edit["shortCode"] == "fresh")
            edit["shortCode"] = "krvo_lottery";
        try {
            Book().Edit(edit);
            ADD_FAILURE() << "edited";
        } catch (const devserver::RequestError& e) {
            EXPECT_EQ(e.Code(), c.code);
        }
    }
    EXPECT_EQ(Book().List(), before);

    // The plus turns each lambda into a plain function pointer, which gives the three a common
    // type for the list.
    for (auto call : {+[](devserver::HouseAdBook& b) { b.Edit(Ad("nobody")); },
                      +[](devserver::HouseAdBook& b) { b.Delete("nobody"); },
                      +[](devserver::HouseAdBook& b) {
                          b.CountClick("nobody");
                      }}) {
        devserver::HouseAdBook book = Book();
        try {
            call(book);
            ADD_FAILURE() << "an unknown short code passed";
        } catch (const devserver::RequestError& e) {
            EXPECT_EQ(e.Code(), "ads_not_found");
        }
    }
    EXPECT_EQ(Book().List(), before);
}

TEST_F(HouseAdBookTest, TheSeedComesOnceSoDeletedAdsStayDeletedAfterARestart) {
    // Codes has copied the short codes before the first delete, so the loop does not walk a list
    // that is changing.
    for (const std::string& code : Codes(Book().List()))
        Book().Delete(code);
    // Shows that the restarted server opened the same data: a new folder would list the four
    // shipped ads.
    Book().Add(Ad("kept"));
    me.reset();
    // The old server is gone before the new one starts on its data.
    server.reset();
    StartServer();
    EXPECT_EQ(Codes(Book().List()), (std::vector<std::string>{"kept"}));
}

}  // namespace
