/*
 * Runs WebAddress::IsHttp over addresses it must accept and addresses it must refuse, including
 * both sides of the length limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/WebAddress.h"

namespace {

using platform::WebAddress::IsHttp;

TEST(WebAddressTest, OnlyAbsoluteHttpAndHttpsAddressesWithAHostPass) {
    for (const char* good : {"https://www.instagram.com/pelmora.game/", "http://127.0.0.1:8080/x?y=1#z",
                             "HTTPS://Example.org", "https://user@host/"})
        EXPECT_TRUE(IsHttp(good)) << good;
    const std::string longest = "https://x.test/" + std::string(platform::WebAddress::kMaxLength - 15, 'a');
    EXPECT_TRUE(IsHttp(longest));
    // The last entry passes its length, 15 + 1 = 16, to keep the trailing nul in the string.
    for (const std::string& bad :
         {std::string(), std::string("https://x.test/; rm -rf ~"), std::string("file:///etc/passwd"),
          std::string("javascript:alert(1)"), std::string("https://"), std::string("http:///path"),
          std::string("https://@/"), std::string("https://:80/"), std::string("//x.test/"),
          std::string(" https://x.test"), std::string("https://x.test/\n"), std::string("https://x.test/\x7f"),
          std::string("https:\\\\x.test"), std::string("-https://x.test"), std::string("https://x.test/\xc3\xa9"),
          longest + "a", "https://x.test/" + std::string(100 * 1024, 'a'), std::string("https://x.test/\0", 16)})
        EXPECT_FALSE(IsHttp(bad)) << bad.substr(0, 40);
}

}  // namespace
