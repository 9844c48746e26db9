#include "platform/Url.h"

#include <gtest/gtest.h>

#include <random>

namespace fernhop {

namespace {

std::string parsed(std::string_view text) {
    const auto url = Url::parse(text);
    return url ? url->absoluteString() : "nothing";
}

} // namespace

TEST(UrlParsing, KeepsAValidUri) {
    for (const std::string_view text : {
             "https://docs.example/team/issue/1",
             "HTTPS://DOCS.example/%C3%a4?x=1#y",
             "https://docs.example",
             "https://user:password@docs.example:8080/",
             "http://[2001:db8::1]:80/x",
             "http://192.0.2.1/",
             "http://docs.example:/",
             "http:///path",
             "mailto:someone@docs.example",
             "https:",
             "file:///tmp/a%20b",
             "https://docs.example/%F0%c3$name$(x)'!*,;:@&=+~",
             "https://docs.example/a//b/../c/./",
             "https://docs.example/?a/b?c#d/e?f",
             "x-test+a.1:y",
         })
        EXPECT_EQ(parsed(text), text);
}

TEST(UrlParsing, EncodesCharactersNotAllowedInUris) {
    EXPECT_EQ(parsed("https://docs.example/a b"), "https://docs.example/a%20b");
    EXPECT_EQ(parsed("https://docs.example/ä€😀"), "https://docs.example/%C3%A4%E2%82%AC%F0%9F%98%80");
    EXPECT_EQ(parsed("https://bücher.example/"), "https://b%C3%BCcher.example/");
    EXPECT_EQ(parsed("https://docs.example/\"<>\\^`{|}"), "https://docs.example/%22%3C%3E%5C%5E%60%7B%7C%7D");
    EXPECT_EQ(parsed("https://docs.example/a\nb\tc\x7F"), "https://docs.example/a%0Ab%09c%7F");
    EXPECT_EQ(parsed(std::string_view("https://docs.example/\0", 22)), "https://docs.example/%00");
    EXPECT_EQ(parsed("https://docs.example/ "), "https://docs.example/%20");
    EXPECT_EQ(parsed("https://us er@docs.example/"), "https://us%20er@docs.example/");
}

TEST(UrlParsing, EncodesAPercentSignThatDoesNotStartAnEscape) {
    EXPECT_EQ(parsed("https://docs.example/100%"), "https://docs.example/100%25");
    EXPECT_EQ(parsed("https://docs.example/%zz%F0%4"), "https://docs.example/%25zz%F0%254");
    EXPECT_EQ(parsed("https://docs.example/%%41"), "https://docs.example/%25%41");
}

TEST(UrlParsing, KeepsExistingEscapesWhenEncoding) {
    EXPECT_EQ(parsed("https://docs.example/%20 %c3"), "https://docs.example/%20%20%c3");
}

TEST(UrlParsing, EncodesCharactersThatAreNotDelimitersInTheirPlace) {
    EXPECT_EQ(parsed("https://docs.example/a[1]"), "https://docs.example/a%5B1%5D");
    EXPECT_EQ(parsed("https://docs.example/?a[]=1"), "https://docs.example/?a%5B%5D=1");
    EXPECT_EQ(parsed("https://docs.example/#a#b"), "https://docs.example/#a%23b");
    EXPECT_EQ(parsed("https://a@b@docs.example/"), "https://a%40b@docs.example/");
    EXPECT_EQ(parsed("http://[2001:db8::1]/a b"), "http://[2001:db8::1]/a%20b");
}

TEST(UrlParsing, EncodesInvalidBytesOneByOne) {
    EXPECT_EQ(parsed("https://docs.example/\xFF\xC3"), "https://docs.example/%FF%C3");
}

TEST(UrlParsing, RejectsTextThatIsNotAUriWhenEncoded) {
    using namespace std::string_view_literals;
    for (const std::string_view text : {""sv,
                                        " "sv,
                                        "docs"sv,
                                        "docs.example/x"sv,
                                        "/tmp/x"sv,
                                        "//docs.example/"sv,
                                        "not a url"sv,
                                        "?a"sv,
                                        "#b"sv,
                                        ":"sv,
                                        "://x"sv,
                                        "1http://docs.example"sv,
                                        "ht tp://docs.example"sv,
                                        " https://docs.example"sv,
                                        "https://docs.example:port/"sv,
                                        "https://a:b:c/"sv,
                                        "http://[::1"sv,
                                        "http://[x]/"sv,
                                        "http://[::1]x/"sv,
                                        "-https://docs.example"sv,
                                        "\xFF:x"sv,
                                        "ä:x"sv,
                                        "\0:x"sv})
        EXPECT_EQ(parsed(text), "nothing") << text;
}

TEST(UrlParsing, IsIdempotent) {
    std::mt19937 random(11);
    constexpr std::string_view characters = "ab1:/?#[]@!$%&'()*+,;=-._~ \"<>\\^`{|}\n\x7F\xC3\xA4\xFF";
    int parsedTexts = 0;
    for (int round = 0; round < 50000; ++round) {
        std::string text = "h:";
        for (auto length = random() % 20; length > 0; --length)
            text += characters[random() % characters.size()];
        const auto once = Url::parse(text);
        if (!once)
            continue;
        ++parsedTexts;
        EXPECT_EQ(Url::parse(once->absoluteString()), once);
    }
    EXPECT_GT(parsedTexts, 10000);
}

TEST(UrlParsing, AcceptsTextOfAnyLength) {
    const std::string path(8 << 20, 'a');
    EXPECT_EQ(parsed("https://docs.example/" + path), "https://docs.example/" + path);
    EXPECT_TRUE(Url::parse("https://docs.example/" + std::string(1 << 20, ' ')));
    EXPECT_TRUE(Url::parse("https://docs.example" + std::string(1 << 20, '/')));
    EXPECT_TRUE(Url::parse("https://docs.example/?" + path + "#" + path));
    EXPECT_TRUE(Url::parse("https://" + path + "@" + path));
    EXPECT_TRUE(Url::parse(path + ":x"));
    EXPECT_FALSE(Url::parse("https://docs.example:" + path));
}

TEST(FileUrl, ReturnsThePath) {
    std::string everyByte = "/";
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    for (const std::string &path : {std::string("/usr/share/applications/a.desktop"), std::string("/"),
                                    std::string("/a b/%41/ä?#[]"), std::string("//a"), everyByte}) {
        const Url url = Url::fileUrl(path);
        EXPECT_EQ(url.path(), path);
        EXPECT_TRUE(url.isFileUrl());
        EXPECT_EQ(Url::parse(url.absoluteString()), url);
    }
}

TEST(FileUrl, EncodesOnlyCharactersNotAllowedInPaths) {
    EXPECT_EQ(Url::fileUrl("/a b/ä.desktop").absoluteString(), "file:///a%20b/%C3%A4.desktop");
    EXPECT_EQ(Url::fileUrl("/100%25").absoluteString(), "file:///100%2525");
    EXPECT_EQ(Url::fileUrl("/a:b@c,d=e").absoluteString(), "file:///a:b@c,d=e");
}

TEST(UrlPath, IsDecodedWithoutTrailingSlashes) {
    EXPECT_EQ(Url::parse("file:///a%20b/c/")->path(), "/a b/c");
    EXPECT_EQ(Url::parse("file:///a//")->path(), "/a");
    EXPECT_EQ(Url::parse("file:///")->path(), "/");
    EXPECT_EQ(Url::parse("file://host/a?b#c")->path(), "/a");
    EXPECT_EQ(Url::parse("https://docs.example")->path(), "");
    EXPECT_EQ(Url::parse("https://docs.example?x=/y")->path(), "");
    EXPECT_EQ(Url::parse("file:/a")->path(), "/a");
}

TEST(UrlKind, IsFileInAnyLetterCase) {
    EXPECT_TRUE(Url::parse("FILE:///a")->isFileUrl());
    EXPECT_FALSE(Url::parse("files:///a")->isFileUrl());
    EXPECT_FALSE(Url::parse("https://file/")->isFileUrl());
}

TEST(UrlEquality, IsEqualityOfTheText) {
    EXPECT_EQ(Url::parse("https://docs.example/"), Url::parse("https://docs.example/"));
    EXPECT_NE(Url::parse("https://docs.example/"), Url::parse("https://docs.example"));
    EXPECT_NE(Url::parse("https://docs.example/"), Url::parse("https://DOCS.example/"));
}

} // namespace fernhop
