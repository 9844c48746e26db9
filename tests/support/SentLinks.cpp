#include "support/SentLinks.h"

#include "support/ChildProcess.h"
#include "support/TemporaryHome.h"

#include <fstream>
#include <random>
#include <sstream>
#include <string_view>

namespace fernhop::support {
namespace {

constexpr std::string_view hostsProgram = R"(
const host = text => { try { return new URL(text).host } catch { return '' } };
const texts = require('fs').readFileSync(process.argv[1]).toString('latin1').split('\0');
texts.pop();
for (const text of texts) console.log(host(Buffer.from(text, 'latin1').toString('utf8')));
)";

const std::vector<std::string> &knownLinks() {
    static const std::vector<std::string> links = {
        "https://good.example\\@evil.example/",
        "https://good.example\\\\@evil.example/",
        "https:\\\\good.example\\@evil.example/",
        "https:/\\good.example\\@evil.example",
        "https://good.example\\.evil.example/",
        "https://good.example\\:x@evil.example/",
        "https://good.example/\\@evil.example/",
        "https://good.example?\\@evil.example/",
        "https://good.example#\\@evil.example/",
        "https://good.example\t@evil.example/",
        "https://good.example\n/@evil.example/",
        "https://good.\nexample/",
        "https:/\n/good.example/",
        "ht\ttps://good.example/",
        " https://good.example/",
        "\x01\x1F https://good.example/ \x02\t\n",
        "https://good.example \\@evil.example/",
        "https://good.example%5C@evil.example/",
        "https://good.example%\t5C@evil.example/",
        "https://good.example%\\@evil.example/",
        "https:good.example/",
        "https:/good.example/",
        "https:///good.example/",
        "https:////good.example\\@evil.example",
        "https:user@[::1]/",
        "https:/[::1]/",
        "https:///[::1]:80/ ",
        "https://user@[::1]\\@evil.example/",
        "https://[::1]\\@evil.example/",
        "https://[::1]@evil.example/",
        "https://good[.example@evil.example/",
        "https://good.example[::1]/",
        "https://good@example@evil.example/",
        "https://good.example:80\\@evil.example/",
        "https://good.example:\\@evil.example/",
        "https://good.example|@evil.example/",
        "https://good.example<evil.example/",
        "https://good\"example/",
        "https://100%/",
        "https://%67ood.example/",
        "https://b\xC3\xBC"
        "cher.example/",
        "https://good.example\xE3\x80\x82"
        "evil.example/",
        "https://good.example\xEF\xBC\x8F@evil.example/",
        "https://good.example\xEF\xBC\xBC@evil.example/",
        "https://\xEF\xBB\xBFgood.example/",
        "\xEF\xBB\xBFhttps://good.example/",
        "https://good.example\xFF/",
        "https://\xC2\xA0good.example/",
        "https://good.example\x7F/",
        "https://good.example/\x7F\\..\\",
        "https://0x7f.1/",
        "https://1\\.1@2/",
        "HTTPS://GOOD.example\\@evil.example/",
        "HtTp:\\\\good.example",
        "https\\://good.example/",
        "\\\\good.example\\@evil.example/",
        "https://\\/good.example/",
        "https://@\\evil.example/",
        "https://:@good.example\\@/",
        "https:// good.example/",
        "http://[::1%25eth0]\\@evil.example/",
        "http://[v1.x]\\@evil.example/",
        "http://good.example:99999\\@evil.example/",
    };
    return links;
}

template <typename Choice, std::size_t count>
const Choice &oneOf(const Choice (&choices)[count], std::mt19937 &random) {
    return choices[random() % count];
}

std::string madeLink(std::mt19937 &random) {
    static constexpr std::string_view beginnings[] = {
        "https://", "http://", "https:\\\\", "https:", "HTTPS:/\\", "http:///", " https://", "ht\ntps://"};
    static constexpr std::string_view hosts[] = {"good.example", "evil.example", "a", "1", "[::1]"};
    static constexpr std::string_view pieces[] = {"@",
                                                  "@",
                                                  "@/",
                                                  "/",
                                                  "/",
                                                  "\\/",
                                                  "\\",
                                                  "\\",
                                                  "/",
                                                  ":",
                                                  ":80",
                                                  "?",
                                                  "#",
                                                  " ",
                                                  "\t",
                                                  "\n",
                                                  "\r",
                                                  "[",
                                                  "]",
                                                  "[::1]",
                                                  "%",
                                                  "%5C",
                                                  "%40",
                                                  "%2F",
                                                  "%zz",
                                                  "..",
                                                  "\x01",
                                                  "\x7F",
                                                  "<",
                                                  ">",
                                                  "^",
                                                  "|",
                                                  "`",
                                                  "{",
                                                  "}",
                                                  "\"",
                                                  "\xC3\xBC",
                                                  "\xE3\x80\x82",
                                                  "\xFF",
                                                  "a",
                                                  "1",
                                                  "&;",
                                                  "\xEF\xBC\x8F",
                                                  "=",
                                                  "%20"};
    std::string link(oneOf(beginnings, random));
    const bool beginsWithHost = random() % 4 != 0;
    if (beginsWithHost)
        link += oneOf(hosts, random);
    for (auto left = random() % 5; left > 0; --left) {
        link += oneOf(pieces, random);
        if (random() % 2 != 0)
            link += oneOf(hosts, random);
    }
    return link;
}

} // namespace

std::vector<std::string> misleadingLinks(std::size_t count) {
    auto links = knownLinks();
    std::mt19937 random(1);
    while (links.size() < count)
        links.push_back(madeLink(random));
    links.resize(count);
    return links;
}

std::vector<std::string> hostsByNode(const std::vector<std::string> &texts) {
    if (!isInstalled("node"))
        return {};
    const TemporaryHome home;
    const auto input = home.root() + "/texts";
    const auto output = home.root() + "/hosts";
    std::string joined;
    for (const auto &text : texts)
        joined += text + '\0';
    home.write(input, joined);
    const Command command{{"node", "-e", std::string(hostsProgram), input}, home.environment(), output};
    ChildProcess(command).wait();
    std::ifstream hosts(output);
    std::vector<std::string> result;
    for (std::string host; std::getline(hosts, host);)
        result.push_back(host);
    return result;
}

} // namespace fernhop::support
