#pragma once
// Settings of this edition that are not progress: where the store page is, the support mail
// domain, the ad service's game id. Each is a store key with a default, so a build or a player
// can change them without touching code.
#include <string>

namespace brondix {

struct GameSettings {
    static constexpr const char* kStorePageKey = "StorePageUrl";
    static constexpr const char* kSupportMailDomainKey = "SupportMailDomain";
    static constexpr const char* kAdServiceIdKey = "AdServiceGameId";

    static constexpr const char* kDefaultStorePage = "https://brondix.example.org/store";
    static constexpr const char* kDefaultSupportMailDomain = "@brondix.example.org";
    static constexpr const char* kDefaultAdServiceId = "brondix-desktop";

    static std::string StorePageUrl();
    static std::string SupportMailDomain();
    static std::string AdServiceGameId();
};

}  // namespace brondix
