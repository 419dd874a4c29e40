// Default Vietnamese texts under the names of their localisation keys. The app shows the
// localisation table's texts (LanguageManager); these stay equal to its Vietnamese column.
// Compile-time constants; any thread.
#pragma once

namespace krvo {

// Each member is a pointer to a string literal, usable without an instance. LanguageManager fills
// its table from LanguageTable and not from here, so a text changed only in this struct does not
// change what Text() returns. Words in square brackets, such as [CHIP], are slots inside the
// literal: they show up as written unless replaced. Odd spellings in the names belong to the keys
// and must match them.
struct LanguageConfig2 {
    static constexpr const char* CHIP = "Chip";
    static constexpr const char* ID_COPY_TO_CLIPBOARD = "Đã sao chép ID vào bộ nhớ.";
    static constexpr const char* MESSAGE_POPUP_TITLE_ERROR = "Thông báo lỗi!!!";
    // Configuration loading failed; the player is asked to check the network. The repair message
    // below is for a failed reset and points to the developer instead.
    static constexpr const char* MESSAGE_POPUP_CONTENT_CONFIG_ERROR =
        "Tải cấu hình thất bại vui lòng kiểm tra lại mạng.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_REPAIR_CONFIG_ERROR =
        "Thiết lập lại cấu hình thất bại, vui lòng liên hệ nhà phát triển.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_LOGIN_ERROR =
        "Đăng nhập thất bại vui lòng thử lại.";
    // Tells the player that the connection was lost and that a new login is needed, not just a
    // retry.
    static constexpr const char* MESSAGE_POPUP_CONTENT_DISCONECT =
        "Bạn bị mất kết nối, vui lòng đăng nhập lại.";
    // Plain "not enough Chip" notice without a slot; the next text is the one that names an
    // amount.
    static constexpr const char* MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY = "Bạn không đủ Chip!!!";
    // [CHIP] is the amount needed to join the room: with 500 filled in, the sentence asks for 500
    // Chip.
    static constexpr const char* MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY_JOIN_TABLE =
        "Bạn cần phải có đủ [CHIP] Chip để tham gia phòng này!!!.";
    // Says that no table is free and suggests another channel. The two texts after it concern one
    // particular table: it is full, or it no longer exists.
    static constexpr const char* MESSAGE_POPUP_CONTENT_NOT_ENOUGH_TABLE =
        "Không còn bàn trống vui lòng chọn kênh khác.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_TABLE_FULL = "Bàn chơi đã đầy.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_TABLE_NOT_FOUND =
        "Bàn chơi không còn tồn tại.";
    // Explains a forced exit from the table after a long time without playing a card.
    static constexpr const char* MESSAGE_POPUP_CONTENT_TABLE_INACTIVE =
        "Bạn bị buộc rời khỏi bàn chơi do không đánh bài trong thời gian dài.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_UNKNOWN = "Lỗi không xác định.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_SHOP_FAIL =
        "Gặp vấn đề về việc mua hàng, vui lòng thử lại hoặc liên hệ với nhà phát triển.";
    // Reports a data problem but gives the same advice as the shop text above: try again or
    // contact the developer.
    static constexpr const char* MESSAGE_POPUP_CONTENT_INIT_SERVICE_FAIL =
        "Gặp vấn đề về dữ liệu, vui lòng thử lại hoặc liên hệ với nhà phát triển.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_LOGIN_FACEBOOK_FAIL =
        "Gặp vấn đề về khi đăng nhập Facebook.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_GET_BONUS_FACEBOOK_FAIL =
        "Nhận quà liên kết Facebook không thành công.";
    // Despite the name, the text says that the player is not logged in; network trouble has its
    // own text, MESSAGE_POPUP_CONTENT_INTERNET_ERROR.
    static constexpr const char* MESSAGE_POPUP_CONTENT_OFFLINE = "Bạn chưa đăng nhập vào hệ thống";
    static constexpr const char* MESSAGE_POPUP_CONTENT_VIEW_PROFILE_ERROR =
        "Gặp xự cố khi xem thông tin người dùng này.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_FEATURE_DEVELOP =
        "Tính năng đang được phát triển.";
    // Membership is the only way in here, and the text points to the shop. The level text below
    // offers a choice: reach [LEVEL] or become VIP.
    static constexpr const char* MESSAGE_POPUP_CONTENT_ERROR_JOIN_VIP =
        "Bạn phải là thành viên VIP mới được vào phòng chơi này, gói VIP đang được bán tại shop.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_ERROR_LEVEL =
        "Bạn phải đạt cấp độ [LEVEL] để tham gia phòng này hoặc trở thành thành viên VIP.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_ERROR_GIFT_VIP =
        "Vật phẩm này chỉ dành cho thành viên VIP.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_LOAD_REWARD_ADS =
        "Hệ thống đang tải quảng cáo vui lòng chờ.";
    // One text covers two cases, a failed ad and an ad closed before its end, so it does not tell
    // the player which one happened.
    static constexpr const char* MESSAGE_POPUP_CONTENT_ERROR_REWARD_ADS =
        "Xem quảng cáo không thành công hoặc bạn chưa xem hết quảng cáo, vui lòng thử lại.";
    // Adjacent literals are joined with nothing between them, so the space that ends the first
    // piece is needed to keep "chơi" and "game" apart.
    static constexpr const char* MESSAGE_POPUP_CONTENT_RECEIVE_REVIEW =
        "Cám ơn bạn, chúng tôi đã tiếp nhận đánh giá của bạn để phục vụ tốt hơn, chúc bạn chơi "
        "game vui vẻ!";
    // Announces a configuration reset after several failed connection attempts;
    // MESSAGE_POPUP_CONTENT_REPAIR_CONFIG_ERROR is the matching text for a reset that fails. The
    // trailing spaces join the three pieces.
    static constexpr const char* MESSAGE_POPUP_CONTENT_REPAIR =
        "Bạn đã thử kết nối nhiều lần, có vẻ như việc kết nối tới hệ thống gặp vấn đề, chúng tôi "
        "sẽ tiến hành thiết lập lại cấu hình, nếu không giải quyết được bạn vui lòng liên hệ nhà "
        "phát triển cám ơn.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_INTERNET_ERROR =
        "Bạn vui lòng kiểm tra lại đường truyền mạng.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_MAINTENANCE =
        "Hệ thống đang được bảo trì vui lòng quay lại game sau.";
    static constexpr const char* MESSAGE_POPUP_CONTENT_NOT_ACCEPT_POLICY =
        "Bạn phải chấp nhận điều khoản mới được tham gia trò chơi.";
    static constexpr const char* MESSAGE_POPUP_TITLE_MESSAGE = "Thông báo!!!";
    // Also tells the player that this is a trial version still in development, so the wording
    // depends on the state of the release.
    static constexpr const char* MESSAGE_POPUP_CONTENT_WELCOME =
        "Cám ơn bạn đã tham gia trò chơi, đây là phiên bản thử nghiệm chúng tôi vẫn đang phát "
        "triển nó, xin lỗi vì sự bất tiện này.";
    static constexpr const char* CONFIRM_POPUP_TITLE = "Xác nhận";
    static constexpr const char* CONFIRM_POPUP_CONTENT_SUPORT =
        "Bạn cần hỗ trợ? Chúng tôi sẽ mở trang fan page của trò chơi.";
    // [TIME] takes the joining date or time as ready text; the label itself sets no format.
    static constexpr const char* PROFILE_POPUP_CREATE_TIME = "Tham gia: [TIME]";
    static constexpr const char* PROFILE_POPUP_LEVEL = "Cấp: [LEVEL]";
    static constexpr const char* PROFILE_POPUP_ID = "Id: [ID]";
    // Waits for the room's owner to start the game, whereas the next text waits for more players
    // to come in.
    static constexpr const char* WAITING_POPUP_CONTENT_WAITING_KEY =
        "Xin đợi chủ phòng bắt đầu chơi.";
    static constexpr const char* WAITING_POPUP_CONTENT_WAITING_PLAYER =
        "Xin đợi người khác vào chơi...!";
    static constexpr const char* WAITING_POPUP_CONTENT_AUTO_START =
        "Trận đấu sẽ được tự động bắt đầu.";
    static constexpr const char* GET_BONUS_POPUP_CONTENT_FACEBOOK = "Quà liên kết Facebook";
    static constexpr const char* GET_BONUS_POPUP_CONTENT_DAILY = "Quà đăng nhập hàng ngày";
    static constexpr const char* GET_BONUS_POPUP_CONTENT_FIRST = "Quà chào mừng người chơi mới";
    static constexpr const char* GAME_MENU_STATUS_CONNECTING = "Đang kết nối...";
    static constexpr const char* GAME_MENU_STATUS_CONNECT_NONE = "Offline.";
    static constexpr const char* GAME_MENU_STATUS_CONNECT_MAINTENANCE =
        "Hệ thống đang được bảo trì.";
    // With 100 and 5000 filled in, this reads "100 chip - 5000 chip". The opening bracket is part
    // of each slot, so replacing "[BET]" leaves "[MAX_BET]" untouched.
    static constexpr const char* GAME_MENU_BET_STATUS = "[BET] chip - [MAX_BET] chip";
    static constexpr const char* GAME_MENU_TRAIN = "Luyện tập";
    // Confirms a request to leave the room, not the exit itself; the next text confirms that the
    // request was withdrawn.
    static constexpr const char* INGAME_REGISTER_OUT_TABLE = "Đã đăng ký rời khỏi phòng.";
    static constexpr const char* INGAME_CANCEL_REGISTER_OUT_TABLE = "Hủy đăng ký rời khỏi phòng.";
    static constexpr const char* INGAME_PASS = "Bỏ lượt!";
    static constexpr const char* INGAME_WIN = "VỀ NHẤT!";
    static constexpr const char* INGAME_LOSE = "THUA RỒI!";
    static constexpr const char* INGAME_WHITE_WIN = "TỚI TRẮNG LUÔN!!!";
    static constexpr const char* INGAME_SUFFOCATE = "NGỦM BÀI!!!";
    static constexpr const char* INGAME_NOT_AVAILABLE_TAKE = "Không đánh được.";
    static constexpr const char* CONFIG_LOAD = "Đang tải cấu hình ...";
    static constexpr const char* CONFIG_ERROR = "Tải cấu hình không thành công.";
    // [VERSION] is the version of the update being announced.
    static constexpr const char* UPDATE_POPUP_TITILE = "BẢN CẬP NHẬT [VERSION]";
    static constexpr const char* HELPER_BOX_CHECKING = "Đang kiểm tra...";
    static constexpr const char* HELPER_BOX_NO_HELPER = "Hiện không có hỗ trợ.";
    static constexpr const char* REPORT_MESSAGE = "Cám ơn bạn đã báo cáo, chúng tôi sẽ xem xét.";
    // [NAME] is the player who has been blocked.
    static constexpr const char* MUTE_MESSAGE = "Bạn đã chặn [NAME].";
    static constexpr const char* LOCAL_NOTIFICATION_DAILY_BONUS_TITLE = "Nhận thưởng hàng ngày";
    // Uses the same [CHIP] slot as the join-table text, here for the size of the daily reward.
    static constexpr const char* LOCAL_NOTIFICATION_DAILY_BONUS_CONTENT =
        "Nhận ngay [CHIP] Chip nào !!!";
    // The four variant names count from 1, not from 0, and mean roughly casual, professional, high
    // roller and VIP.
    static constexpr const char* VARIANT_1 = "Chơi Vui";
    static constexpr const char* VARIANT_2 = "Chuyên Nghiệp";
    static constexpr const char* VARIANT_3 = "Đại Gia";
    static constexpr const char* VARIANT_4 = "Vip";
};

}  // namespace krvo
