#include <curl/curl.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>

#include "HttpExchange.h"
#include "ScriptedServer.h"
#include "WebUrl.h"
#include "base/Cp1252.h"
#include "base/Errors.h"
#include "dayfile/DayFileName.h"

using lumetra::test::ScriptedServer;

namespace lumetra {
namespace {

const std::string kAccept = "Accept: text/html, */*\r\n";
const std::string kAgent = "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n";

struct Fetch {
    bool ok = false;
    std::string error;
    std::string body;
};

Fetch fetch(HttpExchange& http, const std::string& url) {
    Fetch f;
    try {
        http.get(url, [&](std::string_view bytes) { f.body.append(bytes); });
        f.ok = true;
    } catch (const LumetraError& e) {
        f.error = e.what();
    }
    return f;
}

std::string host(const ScriptedServer& s) { return "Host: 127.0.0.1:" + std::to_string(s.port()) + "\r\n"; }

TEST(HttpExchange, SendsTheFixedRequestForTheDayFile) {
    ScriptedServer server;
    server.reply(ScriptedServer::ok("x"));
    HttpExchange http;
    const Fetch f = fetch(http, dayFileUrl(server.baseUrl(), DayFileName("15.07.2008", "00")));
    ASSERT_TRUE(f.ok) << f.error;
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0],
              "GET /pvdaten/08071500.suo HTTP/1.1\r\n" + host(server) + kAccept + kAgent + "\r\n");
}

TEST(HttpExchange, KeepsADoubledSlashOfABaseUrlEndingInSlash) {
    ScriptedServer server;
    server.reply(ScriptedServer::ok(""));
    HttpExchange http;
    fetch(http, dayFileUrl(server.baseUrl("/pvdaten/"), "08071500.suo"));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].substr(0, 41), "GET /pvdaten//08071500.suo HTTP/1.1\r\nHost");
}

TEST(HttpExchange, LeavesPort80OutOfHost) {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 80)) GTEST_SKIP() << "port 80 is not free here";
    probe.close();
    ScriptedServer server(80);
    server.reply(ScriptedServer::ok(""));
    HttpExchange http;
    const Fetch f = fetch(http, "http://127.0.0.1:80/pvdaten\\08071500.suo");
    ASSERT_TRUE(f.ok) << f.error;
    EXPECT_EQ(server.requests().at(0),
              "GET /pvdaten/08071500.suo HTTP/1.1\r\nHost: 127.0.0.1\r\n" + kAccept + kAgent + "\r\n");
}

TEST(HttpExchange, SendsCookiesBackAsTheLastHeader) {
    ScriptedServer server;
    server.reply(
        ScriptedServer::ok("", "Set-Cookie: sid=abc; Path=/\r\nSet-Cookie2: v=\"1\"; Version=1\r\n"));
    server.reply(ScriptedServer::ok(""));
    server.reply(ScriptedServer::ok(""));
    HttpExchange http;
    fetch(http, server.baseUrl() + "/a.suo");
    fetch(http, server.baseUrl() + "/b.suo");
    fetch(http, server.baseUrl("/anderswo") + "/c.suo");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].find("Cookie"), std::string::npos);
    EXPECT_EQ(requests[1], "GET /pvdaten/b.suo HTTP/1.1\r\n" + host(server) + kAccept + kAgent +
                               "Cookie: v=1; sid=abc\r\n\r\n");  // longer path first
    // v was set for /pvdaten only.
    EXPECT_NE(requests[2].find("Cookie: sid=abc\r\n"), std::string::npos);
}

TEST(HttpExchange, ACookieWithALineBreakInsideIsNotSentBack) {
    ScriptedServer server;
    server.reply(ScriptedServer::ok(
        "", "Set-Cookie: sid=abc\rX-Eingeschleust: 1; Path=/\r\nSet-Cookie: ok=1; Path=/\r\n"));
    server.reply(ScriptedServer::ok(""));
    HttpExchange http;
    fetch(http, server.baseUrl() + "/a.suo");
    fetch(http, server.baseUrl() + "/b.suo");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1],
              "GET /pvdaten/b.suo HTTP/1.1\r\n" + host(server) + kAccept + kAgent + "Cookie: ok=1\r\n\r\n");
}

TEST(HttpExchange, ReusesTheConnectionUntilTheServerClosesIt) {
    ScriptedServer server;
    server.reply(ScriptedServer::ok("1"));
    server.reply(ScriptedServer::ok("2", "Connection: CLOSE\r\n"));
    server.reply(ScriptedServer::ok("3"));
    HttpExchange http;
    EXPECT_EQ(fetch(http, server.baseUrl() + "/x").body, "1");
    EXPECT_EQ(fetch(http, server.baseUrl() + "/x").body, "2");
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(fetch(http, server.baseUrl() + "/x").body, "3");
    EXPECT_EQ(server.connections(), 2);
}

struct ResponseCase {
    const char* name;
    std::string response;
    bool ok;
    std::string bodyOrError;
};

class HttpResponses : public testing::TestWithParam<ResponseCase> {};

TEST_P(HttpResponses, AreJudgedAndWritten) {
    const ResponseCase& c = GetParam();
    ScriptedServer server;
    server.reply(ScriptedServer::Reply{c.response, true});
    HttpExchange http;
    const Fetch f = fetch(http, server.baseUrl() + "/08071500.suo");
    EXPECT_EQ(f.ok, c.ok) << f.error;
    if (c.ok) {
        EXPECT_EQ(f.body, c.bodyOrError);
    } else {
        EXPECT_EQ(f.error, c.bodyOrError);
        EXPECT_EQ(f.body, "");  // a failing response's body never reaches the file
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wire, HttpResponses,
    testing::Values(
        ResponseCase{"NotFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here!", false,
                     "HTTP/1.1 404 Not Found"},
        ResponseCase{
            "RedirectNotFollowed",
            "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/elsewhere\r\nContent-Length: 0\r\n\r\n",
            false, "HTTP/1.1 302 Found"},
        ResponseCase{"SuccessWithLocation",
                     "HTTP/1.1 201 Created\r\nLocation: /neu\r\nContent-Length: 2\r\n\r\nab", false,
                     "HTTP/1.1 201 Created"},
        ResponseCase{
            "AuthenticationNotAnswered",
            "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"pv\"\r\nContent-Length: 0\r\n\r\n",
            false, "HTTP/1.1 401 Unauthorized"},
        ResponseCase{"StatusLineKeptAsReceived",
                     "HTTP/1.1 500  Interner   Fehler\r\nContent-Length: 0\r\n\r\n", false,
                     "HTTP/1.1 500  Interner   Fehler"},
        ResponseCase{"OverlongStatusCode", "HTTP/\x19 2222222222\n", false, "HTTP/\x19 2222222222"},
        ResponseCase{"NoContent", "HTTP/1.1 204 No Content\r\n\r\n", true, ""},
        ResponseCase{"EmptyBody", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true, ""},
        ResponseCase{
            "Chunked",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nZeile\r\n3\r\n;1\n\r\n0\r\n\r\n", true,
            "Zeile;1\n"},
        ResponseCase{"ContinueThenOk",
                     "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", true,
                     "abc"},
        ResponseCase{"UntilClose", "HTTP/1.1 200 OK\r\n\r\nbis zum Ende", true, "bis zum Ende"},
        // Replies the library rejects are told in German, not in its own words.
        ResponseCase{"NoHttpAtAll", "SSH-2.0-OpenSSH_9.2\r\n\r\n", false,
                     "Die Antwort des Servers ist keine HTTP-Antwort"},
        ResponseCase{"UnknownHttpVersion", "HTTP/3.0 200 OK\r\nContent-Length: 1\r\n\r\nx", false,
                     "Die Antwort des Servers ist keine HTTP-Antwort"},
        ResponseCase{"BadContentLength", "HTTP/1.1 200 OK\r\nContent-Length: abc\r\n\r\nxyz", false,
                     "Die Antwort des Servers ist fehlerhaft"},
        ResponseCase{"BrokenChunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab", false,
                     cp1252FromUtf8("Fehler beim Empfangen der Daten vom Server")},
        ResponseCase{"HugeHeaderLine",
                     "HTTP/1.1 200 OK\r\nX-Gross: " + std::string(10 * 1024 * 1024, 'a') + "\r\n\r\n", false,
                     cp1252FromUtf8("Eine Kopfzeile der Antwort des Servers ist zu lang")}),
    [](const testing::TestParamInfo<ResponseCase>& info) { return std::string(info.param.name); });

TEST(HttpExchange, ReportsABodyCutShortButKeepsWhatArrived) {
    for (const char* cut : {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nnur ein Teil",
                            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n20\r\nnur ein Teil"}) {
        ScriptedServer server;
        server.reply(ScriptedServer::Reply{cut, true});
        HttpExchange http;
        const Fetch f = fetch(http, server.baseUrl() + "/x");
        EXPECT_FALSE(f.ok) << cut;
        EXPECT_EQ(f.error, msg::ClosedEarly) << cut;
        EXPECT_EQ(f.body, "nur ein Teil") << cut;
    }
}

TEST(HttpExchange, StopsABodyOverTheCap) {
    ScriptedServer server;
    server.reply(ScriptedServer::ok(std::string(5000, 'x')));
    HttpLimits limits;
    limits.maxBodyBytes = 1000;
    HttpExchange http(limits);
    const Fetch f = fetch(http, server.baseUrl() + "/x");
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(f.error, cp1252FromUtf8(msg::BodyTooLarge));
    EXPECT_EQ(f.body.size(), 1000u);
}

// Every other limit is an hour away, far past the test run's own timeout: only the stall timer
// can end this fetch, so a stall timer that never fires hangs the test instead of passing.
TEST(HttpExchange, GivesUpOnAServerThatNeverAnswers) {
    ScriptedServer server;
    server.reply(ScriptedServer::Reply{"", false, true});
    HttpLimits limits;
    limits.stallTimeoutMs = 1000;
    limits.lowSpeedTimeSeconds = 3600;
    limits.wholeFetchTimeoutMs = 3600 * 1000;
    HttpExchange http(limits);
    const Fetch f = fetch(http, server.baseUrl() + "/x");
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(f.error, msg::ReadTimedOut);
}

// Headers at once, then a byte now and then: the stall timer never fires, so the low-speed
// limit ends the fetch, and a trickle just above that limit ends at the whole fetch's limit.
// Either limit failing lets the whole body through, which the body's size shows.
TEST(HttpExchange, GivesUpOnAServerThatTricklesTheBody) {
    const struct {
        const char* name;
        int msPerByte;
        long lowSpeedBytesPerSecond, wholeFetchTimeoutMs;
    } cases[] = {
        {"below the low-speed limit", 200, 100, 60000},  // 20 s for the whole body
        {"just above it", 100, 1, 1500},                 // 10 s for the whole body
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server;
        ScriptedServer::Reply r{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"};
        r.trickle = std::string(100, 'x');
        r.trickleMs = c.msPerByte;
        server.reply(r);
        HttpLimits limits;
        limits.lowSpeedBytesPerSecond = c.lowSpeedBytesPerSecond;
        limits.lowSpeedTimeSeconds = 1;
        limits.wholeFetchTimeoutMs = c.wholeFetchTimeoutMs;
        HttpExchange http(limits);
        const Fetch f = fetch(http, server.baseUrl() + "/x");
        EXPECT_EQ(f.error, msg::ReadTimedOut);
        EXPECT_LT(f.body.size(), 100u);

        // The next refresh gets through.
        server.reply(ScriptedServer::ok("frisch"));
        EXPECT_EQ(fetch(http, server.baseUrl() + "/x").body, "frisch");
    }
}

TEST(HttpExchange, ReportsARefusedConnectionAsSocketError) {
    quint16 port;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    HttpExchange http;
    const Fetch f = fetch(http, "http://127.0.0.1:" + std::to_string(port) + "/pvdaten/x");
    EXPECT_EQ(f.error, "Socket Error # 111\nConnection refused.");
}

TEST(HttpExchange, RefusesAddressesItCannotServeWithoutARequest) {
    ScriptedServer server;
    HttpExchange http;
    const std::string hostPart = "127.0.0.1:" + std::to_string(server.port());
    EXPECT_EQ(fetch(http, "https://" + hostPart + "/pvdaten/x").error, "IOHandler value is not valid");
    EXPECT_EQ(fetch(http, "HTTPS://" + hostPart + "/pvdaten/x").error, "IOHandler value is not valid");
    for (const std::string& bad :
         {"ftp://" + hostPart + "/x", std::string("pvdaten/x"), std::string("http:///pvdaten/x"),
          std::string("http://127.0.0.1:99999/x"), std::string("")}) {
        const Fetch f = fetch(http, bad);
        EXPECT_FALSE(f.ok) << bad;
        EXPECT_NE(f.error.find(cp1252FromUtf8("ist keine gültige http-Adresse")), std::string::npos) << bad;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpExchange, TellsTheLibrarysFailuresInGerman) {
    struct Case {
        CURLcode code;
        const char* text;
    } cases[] = {
        {CURLE_UNSUPPORTED_PROTOCOL, "Die Antwort des Servers ist keine HTTP-Antwort"},
        {CURLE_WEIRD_SERVER_REPLY, "Die Antwort des Servers ist fehlerhaft"},
        {CURLE_RECV_ERROR, "Fehler beim Empfangen der Daten vom Server"},
        {CURLE_SEND_ERROR, "Fehler beim Senden der Anfrage an den Server"},
        {CURLE_OUT_OF_MEMORY, "Eine Kopfzeile der Antwort des Servers ist zu lang"},
        {CURLE_BAD_CONTENT_ENCODING, "Die Antwort des Servers ist fehlerhaft kodiert"},
        {CURLE_URL_MALFORMAT, "Die Adresse ist ungültig"},
        {CURLE_FAILED_INIT, "Die HTTP-Verbindung kann nicht hergestellt werden"},
        {CURLE_SSL_CONNECT_ERROR, "Fehler bei der HTTP-Übertragung (35)"},
    };
    for (const Case& c : cases) EXPECT_EQ(transferErrorText(c.code), cp1252FromUtf8(c.text)) << c.code;
}

struct UrlCase {
    std::string base;
    std::string host;
    int port;
    std::string path;
};

TEST(WebUrl, TakesTheDayFileUrlApart) {
    const UrlCase cases[] = {
        {"http://127.0.0.1:8095/pvdaten", "127.0.0.1", 8095, "/pvdaten/08071500.suo"},
        {"http://solar.example\\pvdaten", "solar.example", 80, "/pvdaten/08071500.suo"},
        {"HTTP://nutzer:geheim@solar.example:80/pv/", "solar.example", 80, "/pv//08071500.suo"},
        {"http://solar.example", "solar.example", 80, "/08071500.suo"},
    };
    for (const auto& c : cases) {
        const WebUrl u = parseWebUrl(dayFileUrl(c.base, "08071500.suo"));
        EXPECT_EQ(u.host, c.host) << c.base;
        EXPECT_EQ(u.port, c.port) << c.base;
        EXPECT_EQ(u.path, c.path) << c.base;
    }
}

}  // namespace
}  // namespace lumetra
