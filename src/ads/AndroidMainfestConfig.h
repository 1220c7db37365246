#pragma once

#include <string_view>

namespace ws {

// What the Android host build's manifest says about the game: orientation, company, product,
// application identifier and analytics key, the last three also for the Chinese edition. The
// manifest tooling reads these; the running game never does. The analytics key comes from the
// build (WINDSOCK_UMENT_KEY) and is never logged or shown, so it is not in any dump either.
class AndroidMainfestConfig {
  public:
    AndroidMainfestConfig() = default;

    static constexpr bool islandscape = true;
    static constexpr std::string_view companeName = "aaaaaaaaaaa";
    static constexpr std::string_view productName = "aaaaaaaaaaa";
    static constexpr std::string_view packageName = "aaaaaaaaaaa";
    static const std::string_view umentKey;
    static constexpr std::string_view chinese_productName = "aaaaaaaaaaa";
    static constexpr std::string_view chinese_packageName = "com.aaaaaaaaaaa.cn";
    static constexpr std::string_view chinese_umentKey = "aaaaaaaaaaa";
};

}  // namespace ws
